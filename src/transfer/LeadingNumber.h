#pragma once
// The number a count, a share or a page reference begins with.
#include <QStringView>
#include <optional>

namespace vx {

// The decimal number a text begins with, read the way typed numbers were read: blanks,
// tabs and line feeds anywhere inside are skipped, a sign and one decimal point are
// allowed ("1 2.5元" gives 12.5, " 60%" 60). No value when the text does not begin with
// a number ("全 部").
std::optional<double> leadingDecimal(QStringView text);

} // namespace vx
