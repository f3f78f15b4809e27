#pragma once
// The values a new question starts with. InitDiYiTi fills the first question of a paper
// from the current paper; InitXiaYiTi fills a question added after others and keeps the
// type, codes, seconds, points and option texts of the question on screen. Both give
// the bound and unbound boxes txtFields(i) as (index, text) pairs in the order they are
// written; the window writes them and does the rest (answer, pictures, rich boxes).
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>

namespace vx::editor {

inline const QString kNewQuestionStem = QStringLiteral(" 新试题 -- 请从.Txt文件复制试题内容！");
// The seconds of a first question (the add command writes them too).
inline const QString kNewQuestionSeconds = QStringLiteral("90");
// Questions of a paper are numbered in steps of 10.
inline constexpr int kOrderStep = 10;

using FieldValues = QList<std::pair<int, QString>>;

// What both fillers take from the current user, the paper and the clock.
struct NewQuestion {
    QString userId;
    int userLevel = 0;
    QString paperId;
    QString questionId;
    QDate today;
};

// The question level of a new question: the user's level, at most 6.
int newQuestionLevel(int userLevel);

// InitDiYiTi: paperCodes are the current paper's 位置, 阶段, 类别, 性质, 难度. The points are
// the default of the paper's type, "0" for a type outside 0 to 15 (the rest is still
// filled: a paper of an unknown type must not leave the review and coin fields unset).
FieldValues firstQuestionFields(const NewQuestion& q, const std::array<QString, 5>& paperCodes,
                                const std::array<float, 16>& defaultPoints);
// InitXiaYiTi: positionText is the position box, which shows the appended row's
// position; the order is its leading number times 10. Codes, seconds and points are
// left as they are.
FieldValues nextQuestionFields(const NewQuestion& q, const QString& positionText);

} // namespace vx::editor
