#pragma once
// What a study button hands to the study screen: the statement with its values and
// the caption, in the hand-over globals XueXi_Sql, XueXi_SqlValues and XueXi_BiaoTi.
#include "study/StudyLaunch.h"

#include <QString>

namespace vx {

// The caption body and prefix for the order; loads the current paper for its name
// when the user has one (a paper that cannot be read gives an empty body).
QString studyCaption(StudyOrder order);

// Stores statement, values and caption for the order; the random study first gives
// the scope fresh random keys.
void prepareStudy(StudyOrder order);

inline const QString kNoStudyRowsMessage =
    QStringLiteral("按你当前设定的选择条件，本地数据库中无对应记录，请重新设置你的选择条件！");

} // namespace vx
