/*
 * Reads a user's test settings from the local 用户表, brings them into range and writes them back.
 * The read hands over the stored numbers unlimited; applyLoadLimits is a separate step for the
 * caller, and it uses BalanceKindCounts to make the four kinds add up to the total. The write does
 * no limiting either, so the struct goes into the row with the numbers it holds. Reading and
 * writing open a connection of their own and tell a failure from a missing row through the
 * optional fault pointer.
 */
#include "mocktest/TestSettings.h"

#include "core/AppState.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "platform/text/Blanks.h"

namespace vx {

ScoreSource scoreSourceOf(qint32 stored)
{
    if (stored == 1)
        return ScoreSource::Page;
    if (stored == 2)
        return ScoreSource::Defaults;
    return ScoreSource::QuestionBank;
}

std::optional<UserTestSettings> readUserTestSettings(const QString& userId, db::LocalFileFault* fault)
{
    // Reset first: a missing row and a failure both return no value, and only the fault tells them
    // apart.
    if (fault)
        *fault = db::LocalFileFault::None;
    db::DbConnection conn(app().CnnLocal);
    bool failed = !conn.open();
    const auto row = failed ? std::nullopt
                            : db::firstRow(conn,
                                           QStringLiteral("Select 难度, 阶段, 类别, 试卷号, 考题数, 考试分钟, 单选题数, "
                                                          "多选题数, 填空题数, 解答题数, 单选得分, 多选得分, 填空得分, "
                                                          "解答得分, 得分来源, 得分选项 From 用户表 Where ( 用户号 = ? )"),
                                           {userId}, &failed);
    if (!row) {
        if (failed && fault)
            *fault = db::failureCauseOf(conn.lastSqlError());
        return std::nullopt;
    }
    // Columns are taken by their place in the Select list: 0 to 3 texts, 4 and 5 total and
    // minutes, 6 to 9 kind counts, 10 to 13 points, 14 and 15 source and partial credit. A column
    // added in the middle shifts those after it.
    auto col = [&](int i) { return row->value(i); };
    UserTestSettings s;
    s.难度 = trimBlanks(db::textOr(col(0)));
    s.阶段 = trimBlanks(db::textOr(col(1)));
    s.类别 = trimBlanks(db::textOr(col(2)));
    s.试卷号 = trimBlanks(db::textOr(col(3)));
    // A number that is not one, or does not fit its field, fails the whole read.
    bool fits = true;
    // A bad value clears fits and the conversion goes on with the fallback. The one check at the
    // end then discards the struct, so a fallback that stood in for a bad number never reaches the
    // caller.
    const auto whole = [&](int i, qint32 fallback) {
        const auto n = db::strictInt32(col(i), fallback);
        fits = fits && n.has_value();
        return n.value_or(fallback);
    };
    const auto single = [&](int i, float fallback) {
        const auto n = db::strictReal32(col(i), fallback);
        fits = fits && n.has_value();
        return n.value_or(fallback);
    };
    s.考题数 = whole(4, s.考题数);
    s.考试分钟 = whole(5, s.考试分钟);
    // Kind k has its count in column 6 + k and its points in column 10 + k: k = 2 reads columns 8
    // and 12, the fill-in pair.
    for (int k = 0; k < kKindCount; ++k) {
        s.kindCounts[k] = whole(6 + k, s.kindCounts[k]);
        s.points[k] = single(10 + k, s.points[k]);
    }
    s.得分来源 = whole(14, s.得分来源);
    s.得分选项 = single(15, s.得分选项);
    if (!fits) {
        if (fault)
            *fault = db::LocalFileFault::Other;
        return std::nullopt;
    }
    return s;
}

void applyLoadLimits(UserTestSettings& s)
{
    if (s.考题数 < 5)
        s.考题数 = 100;
    else if (s.考题数 > kMaxTestQuestions)
        s.考题数 = kMaxTestQuestions;
    if (s.考试分钟 < 5)
        s.考试分钟 = 90;
    else if (s.考试分钟 > 240)
        s.考试分钟 = 240;
    // Runs after the total is in range, since the kinds are fitted to it. A total of 100 with
    // 50/20/0/0 becomes 80/20/0/0, because single choice takes the missing 30.
    const auto balanced =
        BalanceKindCounts({s.考题数, s.kindCounts[0], s.kindCounts[1], s.kindCounts[2], s.kindCounts[3]}, 0);
    for (int k = 0; k < kKindCount; ++k)
        s.kindCounts[k] = balanced[k + 1];
    if (s.得分选项 > s.points[1])
        s.得分选项 = s.points[1];
}

bool writeUserTestSettings(const QString& userId, const UserTestSettings& s, db::LocalFileFault* fault)
{
    const auto real = [](float f) { return QVariant(static_cast<double>(f)); };
    db::DbConnection conn(app().CnnLocal);
    // The values follow the order of the question marks, not of the struct: 试卷号 comes after 考试分钟.
    // 判断题数 and 判断得分 are fixed in the text and take no value.
    const auto changed = !conn.open() ? std::nullopt : db::changedRows(
        conn,
        QStringLiteral("Update 用户表 Set 难度 = ?, 阶段 = ?, 类别 = ?, 考题数 = ?, 考试分钟 = ?, 试卷号 = ?, 判断题数 = 0, "
                       "判断得分 = 1, 单选题数 = ?, 多选题数 = ?, 填空题数 = ?, 解答题数 = ?, 单选得分 = ?, 多选得分 = ?, "
                       "填空得分 = ?, 解答得分 = ?, 得分来源 = ?, 得分选项 = ? Where ( 用户号 = ? )"),
        {trimBlanks(s.难度), trimBlanks(s.阶段), trimBlanks(s.类别), s.考题数, s.考试分钟, s.试卷号, s.kindCounts[0],
         s.kindCounts[1], s.kindCounts[2], s.kindCounts[3], real(s.points[0]), real(s.points[1]), real(s.points[2]),
         real(s.points[3]), s.得分来源, real(s.得分选项), userId});
    // No value means the statement or the connection failed; 0 means it ran but matched no row.
    if (fault && !changed)
        *fault = db::failureCauseOf(conn.lastSqlError());
    else if (fault)
        *fault = changed.value_or(0) > 0 ? db::LocalFileFault::None : db::LocalFileFault::Other; // Other: no row of the user
    return changed.value_or(0) > 0;
}

std::array<int, kKindCount + 1> BalanceKindCounts(std::array<int, kKindCount + 1> counts, int changed)
{
    int& total = counts[0];
    if (total < 5)
        total = 100;
    else if (total > kMaxTestQuestions)
        total = kMaxTestQuestions;
    for (int k = 1; k <= kKindCount; ++k)
        counts[k] = std::max(counts[k], 0);

    // Kinds are 1..4; the total's change is carried by single choice.
    const int first = changed == 0 ? 1 : changed;
    // The kind after the changed one, wrapping round: 2 gives 3 and 4 gives 1. When the total
    // changed, single choice is both first and taker, so its own count is recomputed at the end.
    const int taker = changed == 0 ? 1 : changed % kKindCount + 1;
    if (counts[first] >= total) {
        for (int k = 1; k <= kKindCount; ++k)
            counts[k] = k == first ? total : 0;
        return counts;
    }
    // With total 100, kinds 50/30/0/0 and changed = 2, left starts at 70, single choice keeps 50,
    // and fill-in as the taker gets 100 - 80 = 20.
    int left = total - counts[first];
    for (int k = 1; k <= kKindCount; ++k) {
        if (k == first)
            continue;
        counts[k] = std::min(counts[k], left);
        left -= counts[k];
    }
    int others = 0;
    for (int k = 1; k <= kKindCount; ++k)
        if (k != taker)
            others += counts[k];
    // Cannot go negative: the kinds were cut to what was left of the total, so the others together
    // never exceed it.
    counts[taker] = total - others;
    return counts;
}

} // namespace vx
