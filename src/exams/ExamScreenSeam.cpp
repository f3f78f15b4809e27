#include "exams/ExamScreenSeam.h"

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
}

} // namespace vx
