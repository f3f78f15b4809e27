#pragma once
// The busy pointer (arrow with hourglass) for the length of a scope, back to the
// normal pointer on every way out.
#include <QApplication>

namespace vx {

class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace vx
