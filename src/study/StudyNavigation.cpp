/*
 * Works out which row next and previous lead to and whether to beep, leaving the move itself to
 * the caller.
 */
#include "study/StudyNavigation.h"

#include "study/StudyAnswer.h"

namespace vx::study {

NavStep nextStep(int current, int count, const QString& typedTarget)
{
    int target = leadingInt(typedTarget);
    if (target > count)
        target = count;
    if (target < 1)
        target = 1;
    NavStep step;
    // At row 10 of 10, a typed "99" is clamped to 10, equals the current row and so wraps to 1.
    step.position = target == current ? current + 1 : target;
    if (step.position > count) {
        step.beep = step.endMessage = count > 0;
        step.position = 1;
    }
    return step;
}

NavStep previousStep(int current, int count)
{
    NavStep step;
    step.position = current - 1;
    if (step.position < 1) {
        step.beep = count > 0;
        step.position = 1;
    }
    return step;
}

} // namespace vx::study
