/*
 * Decides from the user's level and name which paper-wide operations are offered or allowed, runs
 * the update that sets one code on all questions of a paper, and words the hand-over report.
 * Offering and acting are separate tests, so a caller needs both.
 */
#include "papers/PaperOperations.h"

#include "core/MekUser.h"
#include "core/Rights.h"
#include "platform/db/Queries.h"

namespace vx::papers {

bool mayOfferNormalise(const UserInfo& user)
{
    return user.用户号 == QStringLiteral("Mek") || user.信誉度 >= kMakerRightsLevel;
}

// The level from which a user may set a code on all questions of a paper at once.
constexpr int kNormaliseLevel = 6;

bool mayNormalise(const UserInfo& user) { return user.信誉度 >= kNormaliseLevel; }

QString normaliseColumn(int index)
{
    static const char* const columns[kNormaliseCount] = {"位置", "阶段", "类别", "性质", "难度"};
    // Buttons count from 1 and the array from 0: index 5 gives 难度, while 0 or 6 gives "".
    return index >= 1 && index <= kNormaliseCount ? QString::fromUtf8(columns[index - 1]) : QString();
}

int normaliseQuestions(int index, const QString& value, const QString& paperId)
{
    const QString column = normaliseColumn(index);
    if (column.isEmpty())
        return -1;
    // A column name cannot be bound as a parameter, so it is inserted from the fixed list above,
    // while value and paper ID are bound. A result of 0 means that no question matched; -1 means
    // failure.
    return db::changedRows(app().CnnLocal, QStringLiteral("Update 总题库 Set %1 = ? Where ( 试卷号 = ? )").arg(column),
                           {value, paperId})
        .value_or(-1);
}

bool mayOfferHandOver(const UserInfo& user, int standalonePapers, int standaloneQuestions)
{
    return user.用户号 != kStandaloneUser && (standalonePapers > 0 || standaloneQuestions > 0);
}

QString handOverReport(int papers, int questions, const GuiShuJieGuo& result)
{
    const bool ok = result.committed;
    // After a rollback the step flags describe changes that were undone, so each is reported as
    // False.
    const auto word = [ok](bool b) { return ok && b ? QStringLiteral("True") : QStringLiteral("False"); };
    const int b = ok ? result.shiJuanBianHao : -1;
    const int d = ok ? result.shiTiShiJuanHao : -1;
    return QStringLiteral("单机用户的试卷数为：%1 套；　　试题数为：%2 道\n\n改变试卷权属：%3 -- %4 ；　改变试题权属：%5 -- %6")
        .arg(papers)
        .arg(questions)
        .arg(b)
        .arg(word(result.shiJuanYongHu))
        .arg(d)
        .arg(word(result.shiTiYongHu));
}

} // namespace vx::papers
