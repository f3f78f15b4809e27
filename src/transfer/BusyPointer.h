#pragma once
// The busy mouse pointer of a long step of the import or export: shown while the guard
// lives, so every way out of the step puts the arrow back.
#include <QCursor>
#include <QGuiApplication>

namespace vx {

class BusyPointer {
public:
    BusyPointer() { QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor)); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace vx
