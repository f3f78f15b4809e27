#pragma once
// Where the exam login hands over to the exam screen: the screen is made and loaded for
// this opening and then runs modally until it closes; the examinee session of the login
// ends then.
#include <functional>

namespace vx {

class FrmKsKaoShi;

void openExamScreen();

// How the loaded screen runs (exec() by default). Tests put a function here that drives
// the window offscreen and closes it, so no modal loop waits for a person. Returns the
// previous one.
using ExamScreenRun = std::function<void(FrmKsKaoShi&)>;
ExamScreenRun setExamScreenRun(ExamScreenRun run);

} // namespace vx
