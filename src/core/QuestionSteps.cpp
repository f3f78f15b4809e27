/*
 * Pure functions that turn a position or a key press into the next action and leave carrying it
 * out to the caller.
 */
#include "core/QuestionSteps.h"

namespace vx {

TestStep nextTestStep(int current, int count)
{
    // With 5 rows, 4 gives 5, and 5 wraps to 1. A count of 0 also gives position 1, so check for
    // rows before showing it.
    if (current + 1 > count)
        return {1, true, true};
    return {current + 1, false, false};
}

TestStep previousTestStep(int current, int count)
{
    if (current - 1 < 1 || count < 1)
        return {1, true, false};
    return {current - 1, false, false};
}

ScreenKey timedScreenKey(int key, Qt::KeyboardModifiers mods)
{
    // Other modifier bits, such as the keypad's, are masked out; Ctrl with Shift or Alt pages
    // normally.
    const bool ctrlOnly = (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Escape:
        return ScreenKey::PictureNormal;
    case Qt::Key_F12:
        return ScreenKey::PictureBig;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return ScreenKey::Enter;
    case Qt::Key_End:
        return ScreenKey::Last;
    case Qt::Key_Home:
        return ScreenKey::First;
    case Qt::Key_PageUp:
        return ctrlOnly ? ScreenKey::First : ScreenKey::Previous;
    case Qt::Key_PageDown:
        return ctrlOnly ? ScreenKey::Last : ScreenKey::Next;
    default:
        return ScreenKey::None;
    }
}

} // namespace vx
