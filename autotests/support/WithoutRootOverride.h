#pragma once
// Root passes every permission check; a test of refused access drops that power for
// its own thread while it runs. active() is false where it cannot be dropped.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vx::test {

class WithoutRootOverride {
public:
    WithoutRootOverride()
    {
        if (geteuid() != 0) {
            m_active = true;
            return;
        }
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_dropped = m_active = syscall(SYS_capset, &header, reduced) == 0;
    }
    ~WithoutRootOverride()
    {
        if (m_dropped) {
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            syscall(SYS_capset, &header, m_saved);
        }
    }
    bool active() const { return m_active; }

private:
    __user_cap_data_struct m_saved[2] = {};
    bool m_dropped = false;
    bool m_active = false;
};

} // namespace vx::test
