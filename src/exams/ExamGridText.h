#pragma once
// Server values as the administrators' grids show and send them back: dates with their
// time, yes/no as true/false, Null as a null text.
#include <QString>
#include <QVariant>

namespace vx {

QString gridText(const QVariant& value);

} // namespace vx
