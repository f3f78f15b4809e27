#include "exams/ExamScreenSeam.h"

#include "core/RemoteSession.h"
#include "exams/FrmKsKaoShi.h"

#include <QApplication>
#include <utility>

namespace vx {
namespace {

ExamScreenRun& screenRun()
{
    static ExamScreenRun run;
    return run;
}

} // namespace

ExamScreenRun setExamScreenRun(ExamScreenRun run)
{
    return std::exchange(screenRun(), std::move(run));
}

void openExamScreen()
{
    FrmKsKaoShi screen(QApplication::activeWindow());
    screen.load();
    if (screenRun())
        screenRun()(screen);
    else
        screen.exec();
    // The exam is over for this login: its examinee session ends with the screen.
    endExamSession();
}

} // namespace vx
