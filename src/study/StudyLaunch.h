#pragma once
// The main window's three study buttons: build the study statement and caption for
// the chosen order, refuse an empty scope, and open the study screen.
#include "core/QuestionScope.h"

namespace vx {

// Runs from the button's handler; returns when the study screen has closed (or was refused).
void startStudy(StudyOrder order);

} // namespace vx
