#pragma once
// A user's simulated-test settings, kept in the user's own row of the local 用户表
// with the study scope they go with: reading and writing the row, the limits applied
// when they are shown, and the rule that keeps the four kind counts adding up to the
// total. No widgets: the settings window shows and edits them in its boxes.
#include "mocktest/TestKinds.h"

#include "platform/db/LocalFileFault.h"

#include <QString>
#include <array>
#include <optional>

namespace vx {

// Where the points of a new test's questions come from (得分来源).
enum class ScoreSource { Page = 1, Defaults = 2, QuestionBank = 3 };
// A stored 得分来源: 1 the page's points, 2 the defaults, every other value the bank's.
ScoreSource scoreSourceOf(qint32 stored);

struct UserTestSettings {
    QString 难度, 阶段, 类别; // scope codes, trimmed
    QString 试卷号;           // current paper, trimmed; "" for none
    qint32 考题数 = 100;
    qint32 考试分钟 = 90;
    // 单选题数 (true/false with single choice), 多选题数, 填空题数, 解答题数.
    std::array<qint32, kKindCount> kindCounts{80, 20, 0, 0};
    // 单选得分, 多选得分, 填空得分, 解答得分.
    std::array<float, kKindCount> points = kDefaultKindPoints;
    qint32 得分来源 = 1; // as stored; scoreSourceOf maps it
    float 得分选项 = 0.5f; // points per correct option of a partly right multiple choice
};

// The settings of the user's row, a Null column taking its default (100 questions,
// 90 minutes, 80/20/0/0, points 1/2/2/5, source 1, partial credit 0.5), nothing else
// changed. No value when there is no row (*fault None), on failure (*fault the cause,
// db::isFileFault for a fault of the file) or when a stored number is not one or does
// not fit its field (*fault Other).
std::optional<UserTestSettings> readUserTestSettings(const QString& userId, db::LocalFileFault* fault = nullptr);

// The limits of showing: a total below 5 becomes 100 and above 120 becomes 120;
// minutes below 5 become 90 and above 240 become 240; the kind counts are balanced for
// the total; the partial credit is at most the multiple-choice points.
void applyLoadLimits(UserTestSettings& s);

// Writes the settings into the user's row (判断题数 0 and 判断得分 1 with them, 得分来源 as
// given). False when the user has no row or on failure; nothing is written then, and
// the failure's cause is in *fault when given (Other for no row).
bool writeUserTestSettings(const QString& userId, const UserTestSettings& s, db::LocalFileFault* fault = nullptr);

// counts: the total, then the four kind counts. Makes the kinds add up to the total
// after `changed` (0 the total, 1 to 4 a kind) was set: the total within 5..120 (else
// 100 or 120), negative kinds 0, the changed kind (single choice for the total) at most
// the total, every other kind cut to what is left in the order single, multiple,
// fill-in, essay, and the kind after the changed one (single choice for the total)
// taking the remainder.
std::array<int, kKindCount + 1> BalanceKindCounts(std::array<int, kKindCount + 1> counts, int changed);

} // namespace vx
