#pragma once
// Processor time of the calling thread, for tests that guard against a slow (quadratic)
// path: unlike wall time it does not grow when the machine is busy with other work.
#include <ctime>

namespace vx::test {

class CpuTimer {
public:
    CpuTimer() { m_start = now(); }
    // Milliseconds of processor time this thread has used since construction.
    long long elapsed() const { return (now() - m_start) / 1000000; }

private:
    static long long now()
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
    }
    long long m_start = 0;
};

} // namespace vx::test
