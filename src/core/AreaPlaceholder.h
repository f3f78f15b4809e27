#pragma once
// What an opener shows while its window is not built yet: an honest notice in place
// of the window, titled with the window's name.
#include <QString>

namespace vx {

inline const QString kNotBuiltYet = QStringLiteral("此功能尚在建设中，敬请期待。");

void showAreaPlaceholder(const QString& windowName);

} // namespace vx
