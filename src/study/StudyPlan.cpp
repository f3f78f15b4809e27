/*
 * Fills the shared application state with the statement, its values and the caption for a chosen
 * study order. The scope condition is fetched once and serves both the statement and the random
 * keys, so the two cover the same questions. The caption names the user's paper when there is one,
 * otherwise the stage and category.
 */
#include "study/StudyPlan.h"

#include "core/AppState.h"
#include "core/CurrentPaper.h"
#include "core/MekLieBiao5ID.h"
#include "core/QuestionScope.h"
#include "study/StudyStatement.h"
#include "core/RandomKeys.h"

namespace vx {
namespace {

QString modeWord(StudyOrder order)
{
    // There is no default case, so a compiler can warn when a new order is not handled here.
    switch (order) {
    case StudyOrder::Sequential: return QStringLiteral("顺序");
    case StudyOrder::DifficultFirst: return QStringLiteral("难点");
    case StudyOrder::Random: return QStringLiteral("随机");
    }
    return {};
}

QString captionPrefix(StudyOrder order)
{
    switch (order) {
    case StudyOrder::Sequential: return QStringLiteral("顺序学习  ---  ");
    case StudyOrder::DifficultFirst: return QStringLiteral("难点学习  ---  ");
    case StudyOrder::Random: return QStringLiteral("随机学习  ---  ");
    }
    return {};
}

// A code missing from its list (index -1) gives an empty name.
QString nameAt(const LookupList& list, int index)
{
    return index >= 0 && index < list.names.size() ? list.names.at(index) : QString();
}

QString codesBody(StudyOrder order)
{
    const UserInfo& user = app().MyUserInfo;
    const QString stage = trimBlanks(user.阶段);
    const QString category = trimBlanks(user.类别);
    QString stagePart;
    // Sequential study uses a fixed wording without the stage's name; the other orders look the
    // name up by its code.
    if (scopeTextPresent(stage)) {
        stagePart = order == StudyOrder::Sequential
                        ? QStringLiteral("按设定的｛学习阶段｝学习")
                        : QStringLiteral("学习阶段为：[") + nameAt(app().LieJieDuan, SuoYin_JieDuanBianHao(stage))
                              + QLatin1Char(']');
    }
    QString categoryPart;
    if (scopeTextPresent(category))
        categoryPart = QStringLiteral("专业类别为：[") + nameAt(app().LieLeiBie, SuoYin_LeiBieBianHao(category))
                       + QLatin1Char(']');
    if (!stagePart.isEmpty() && !categoryPart.isEmpty())
        return stagePart + QStringLiteral(" + ") + categoryPart;
    // At most one part is filled at this point, so joining them needs no separator.
    if (!stagePart.isEmpty() || !categoryPart.isEmpty())
        return stagePart + categoryPart;
    return QStringLiteral("综合学习本地数据库中的相关试题");
}

} // namespace

QString studyCaption(StudyOrder order)
{
    QString body;
    const QString paperId = app().MyUserInfo.试卷号;
    // A paper takes precedence over stage and category. It has to be loaded before its name is
    // read from the application state, and it stays loaded there afterwards.
    if (scopeTextPresent(paperId))
        body = DuRu_DangQianShiJuan(paperId) ? app().DangQianShiJuan.名称 : QString();
    else
        body = codesBody(order);
    return captionPrefix(order) + body;
}

void prepareStudy(StudyOrder order)
{
    const SqlCondition where = XueXi_Where();
    app().XueXi_Sql = studyStatement(where.text, XueXi_OrderBy(modeWord(order)));
    // The values belong to the condition inside the statement, so both must be replaced together;
    // startStudy passes them on as a pair.
    app().XueXi_SqlValues = where.values;
    // The keys are renewed before startStudy goes on to count the rows and open the screen.
    if (order == StudyOrder::Random)
        ChongZhi_SuiJiShu(where.text, where.values);
    app().XueXi_BiaoTi = studyCaption(order);
}

} // namespace vx
