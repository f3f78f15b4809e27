#pragma once
// Where the exam login hands over to the exam screen (modal, the one shared instance).
// Until that screen is part of the program it shows the honest "not built yet" notice.
namespace vx {

void openExamScreen();

} // namespace vx
