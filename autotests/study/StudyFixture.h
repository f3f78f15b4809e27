/*
 * Supplies the rows that the study tests work on. A test takes a Question with usable defaults,
 * directly or through question(), changes the fields its case depends on, and hands it to
 * addQuestion(), which stores it with one insert. Nothing is added to 试卷库, so a test that needs
 * the paper's name has to insert that row itself.
 */
#pragma once
// Questions for the study tests: rows of 总题库 in a fresh local database.
#include "support/TempLocalDb.h"

#include <QString>
#include <QVariant>

namespace vx::test {

struct Question {
    // Has no default, so a test must set it; the tests look rows up by this value.
    QString id;
    QString paper = QStringLiteral("P1");
    int order = 0;
    QString type = QStringLiteral("2");
    QString answer = QStringLiteral("A");
    QString question = QStringLiteral("问题");
    QString options[5] = {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁"),
                          QStringLiteral("戊")};
    QString explanation;
    QString owner = QStringLiteral("单机用户");
    // The three codes follow the order of the insert's columns. A test that searches by 类别 has to
    // move away from 0101, or the default rows match as well.
    QString codes[3] = {QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("0101")}; // 难度, 阶段, 类别
    // page is stored in the column 下载数.
    int right = 0, answered = 0, page = 0;
};

inline bool addQuestion(const TempLocalDb& db, const Question& q)
{
    // The values are bound by position: 19 columns, 19 question marks and 19 values. A new field
    // has to go into the same place in all three, or later values land in the wrong columns.
    return db.exec(QStringLiteral("Insert Into 总题库 (发表号, 试卷号, 排序, 性质, 答案, 问题, 选A, 选B, 选C, 选D, 选E, 解答, "
                                  "用户号, 难度, 阶段, 类别, 答对数, 答题数, 下载数) "
                                  "Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {q.id, q.paper, q.order, q.type, q.answer, q.question, q.options[0], q.options[1], q.options[2],
                    q.options[3], q.options[4], q.explanation, q.owner, q.codes[0], q.codes[1], q.codes[2], q.right,
                    q.answered, q.page});
}

inline Question question(const QString& id, int order, const QString& type = QStringLiteral("2"),
                         const QString& answer = QStringLiteral("A"))
{
    Question q;
    q.id = id;
    q.order = order;
    q.type = type;
    q.answer = answer;
    return q;
}

} // namespace vx::test
