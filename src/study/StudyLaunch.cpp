#include "study/StudyLaunch.h"

#include "core/AppState.h"
#include "core/StatementRunners.h"
#include "platform/notify/Notifier.h"
#include "study/FrmKuanPing.h"
#include "study/StudyPlan.h"
#include "study/StudyStatement.h"

#include <QApplication>
#include <QCursor>

namespace vx {

void startStudy(StudyOrder order)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    prepareStudy(order);
    // The key column alone counts the same rows as the full statement, at a fraction
    // of the reading.
    const int rows = JiLuShu(studyKeysStatement(app().XueXi_Sql), app().XueXi_SqlValues);
    QApplication::restoreOverrideCursor();
    if (rows < 1) {
        msgBox(kNoStudyRowsMessage);
        return;
    }
    runStudyScreen();
}

} // namespace vx
