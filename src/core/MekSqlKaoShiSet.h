#pragma once
// The exam screen's question set on the server: the examinee's exam rows with their
// questions, read at once as a snapshot, and one answer written back under the condition
// that the row still holds what the snapshot read. The client role reads no exam row
// itself: both go through checked server functions that take the examinee session of
// the exam login (core/RemoteSession.h), which names the examinee and the category.
#include <QDateTime>
#include <QSqlRecord>
#include <QString>
#include <optional>
#include <vector>

namespace vx {

enum class ExamState;

// One exam row as read: the 考题库 columns 主键, 考类, 顺序号, 考试人, 考试回答, 考试得分,
// 考试时间, 标记人, 附加, 得分数 and the 总题库 columns 发表号, 用户号, 表情号, 信誉度, 位置,
// 阶段, 类别, 性质, 难度, 试卷号, 问题, 答题秒数, 选A .. 选E, 图片, 答案, 解答, 图片2,
// 虚拟金, 答对数, 答题数, by name. A row whose question is gone holds Nulls in the latter.
struct ExamRow {
    QSqlRecord columns;

    QVariant value(const QString& column) const;
    QString text(const QString& column) const; // "" for Null
    qint64 key() const;
    // The question is still in 总题库.
    bool questionPresent() const;
};

// The first `count` rows of the session's examinee's set, in 顺序号 order (none for a
// count of 0 or less). Until the hand-in the server leaves 答案, 解答 and 考试得分 Null.
// No value on a failure or a refusal, after CuoWuXinXi was shown
// once.
std::optional<std::vector<ExamRow>> KaoShi_KaoTi(int count);

// Writes an answer into the row: 考试回答 and an emptied 标记人, in one statement, only
// while the exam is open and the row, of the session's examinee, still holds the 考试回答,
// 标记人 and 考试时间 of `read`; the server scores the answer by its rule and stamps its own
// time. True when written. No message: a row
// changed since, a row of another examinee, a refusal and a lost link all take the
// screen's one path for an answer not stored. On success `read` takes the new values.
// `state` (when given) gets what the server said of the exam: anything but Open means
// the server found the exam closed (and handed it in) and took no answer.
bool HuiDa_KaoTi(ExamRow& read, const QString& answer, ExamState* state = nullptr);

} // namespace vx
