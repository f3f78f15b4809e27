#pragma once
// The local file's wait sign (platform/db/LocalWaitSign.h) as the busy pointer: the
// arrow with hourglass over the program's windows from the moment a statement finds
// another program's lock until that statement is over, so that a window frozen by the
// wait does not look hung. It shows for waits on the main (GUI) thread only. Installed
// for its life; the sign it replaced comes back when it goes.
#include "platform/db/LocalWaitSign.h"
#include "platform/ui/BusyPointer.h"

#include <optional>

namespace vx::ui {

class LocalWaitPointer final : public db::LocalWaitSign {
public:
    LocalWaitPointer();
    ~LocalWaitPointer() override;
    LocalWaitPointer(const LocalWaitPointer&) = delete;
    LocalWaitPointer& operator=(const LocalWaitPointer&) = delete;

    void waitBegins() override;
    void waitEnds() override;

private:
    db::LocalWaitSign* m_previous = nullptr;
    std::optional<BusyPointer> m_pointer;
};

} // namespace vx::ui
