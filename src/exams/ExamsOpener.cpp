/*
 * Loads the exam login, then runs it as a modal dialog.
 */
#include "exams/ExamsOpener.h"

#include "exams/FrmKsDengLu.h"

namespace vx {

void openExamLogin()
{
    FrmKsDengLu login;
    login.load();
    login.exec();
}

} // namespace vx
