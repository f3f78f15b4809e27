#include "exams/ExamScreenSeam.h"

#include "exams/FrmKsKaoShi.h"

#include <QApplication>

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
    ExamScreenRun previous = std::move(screenRun());
    screenRun() = std::move(run);
    return previous;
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
