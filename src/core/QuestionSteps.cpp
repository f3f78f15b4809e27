#include "core/QuestionSteps.h"

namespace vx {

TestStep nextTestStep(int current, int count)
{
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

} // namespace vx
