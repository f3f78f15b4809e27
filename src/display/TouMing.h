#pragma once
// Lets what lies behind a question or option box show through it: the study screen's
// answer animation sits beneath these boxes. Only the painting changes; the box still
// takes the pointer and the keyboard, so ticking an option works as before.
#include <QWidget>

namespace vx {

// Makes the box's background unpainted (for scroll areas such as the rich boxes, the
// viewport's too). Calling it again on the same box changes nothing.
void SetTouMing(QWidget& control);

// Whether SetTouMing has been applied to the box.
bool isTouMing(const QWidget& control);

} // namespace vx
