#pragma once
// The arrow with hourglass while a maintenance window works; the normal pointer comes
// back when the scope ends, whichever way it ends.
#include <QApplication>

namespace vx {

class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace vx
