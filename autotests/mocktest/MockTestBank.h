/*
 * Writes papers and questions straight into the local database with SQL and reads rows back, so a
 * test starts from known data and can check what the application stored. Building the bank also
 * makes the standalone user the current one and loads the lookup lists. The writers pass on the
 * database's success flag for the test to assert.
 */
#pragma once
// A small question bank for the simulated-test tests: papers and questions in a fresh
// local database with the base data (the standalone user's row, the lookup lists).
#include "core/AppState.h"
#include "core/MekLieBiao5ID.h"
#include "support/TempLocalDb.h"

#include <QString>
#include <QVariant>

namespace vx::test {

struct BankQuestion {
    QString id;
    QString paper = QStringLiteral("P1");
    int type = 2;
    QString answer = QStringLiteral("A");
    double points = 1;
    int seconds = 60;
    QString codes[3] = {QStringLiteral("03"), QStringLiteral("02"), QStringLiteral("0201")}; // 难度, 阶段, 类别
    QString picture;
    double key = 0.5; // 随机数
};

class MockTestBank {
public:
    MockTestBank()
    {
        app().MyUserInfo.用户号 = QStringLiteral("单机用户");
        loadAllLookupLists();
    }
    bool ok() const { return db.ok(); }

    bool addPaper(const QString& id, const QString& name, const QString& category = QStringLiteral("0201"),
                  int storedTotal = 0) const
    {
        // 排序 is the number of papers already stored, so the first gets 0 and the second 1. 总题数 is
        // taken as given, not counted from the questions.
        return db.exec(QStringLiteral("Insert Into 试卷库 (编号, 名称, 排序, 难度, 阶段, 类别, 总题数) "
                                      "Values (?, ?, (Select count(*) From 试卷库), '03', '02', ?, ?)"),
                       {id, name, category, storedTotal});
    }
    bool add(const BankQuestion& q) const
    {
        // Both counters start above zero, at 7 answers with 3 right, so a rise in either shows
        // against a known value.
        return db.exec(QStringLiteral("Insert Into 总题库 (发表号, 试卷号, 性质, 答案, 得分数, 答题秒数, 难度, 阶段, 类别, "
                                      "图片, 随机数, 答题数, 答对数) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 7, 3)"),
                       {q.id, q.paper, QString::number(q.type), q.answer, q.points, q.seconds, q.codes[0], q.codes[1],
                        q.codes[2], q.picture, q.key});
    }
    // count questions of one type in a paper, IDs prefix + number, random keys rising
    // with the number.
    bool addMany(const QString& prefix, int count, int type, const QString& paper = QStringLiteral("P1"),
                 double points = 1) const
    {
        // With count 3 and prefix E this gives E0, E1, E2 with keys 0.25, 0.5, 0.75, strictly
        // between 0 and 1. The row for i = 0 comes unconditionally, so count must be at least 1.
        return db.exec(QStringLiteral("With Recursive n(i) As (Select 0 Union All Select i + 1 From n Where i + 1 < ?) "
                                      "Insert Into 总题库 (发表号, 试卷号, 性质, 答案, 得分数, 答题秒数, 难度, 阶段, 类别, "
                                      "随机数, 答题数, 答对数) Select ? || i, ?, ?, 'A', ?, 60, '03', '02', '0201', "
                                      "(i + 1.0) / (? + 1), 7, 3 From n"),
                       {count, prefix, paper, QString::number(type), points, count});
    }
    int rows(const QString& where = QStringLiteral("1 = 1"), const QVariantList& values = {}) const
    {
        // The condition becomes part of the SQL text; values fill its ? marks in order.
        return db.scalar(QStringLiteral("Select count(*) From 考题库 Where ") + where, values).toInt();
    }
    QVariant user(const QString& column) const
    {
        return db.scalar(QStringLiteral("Select ") + column + QStringLiteral(" From 用户表 Where 用户号 = '单机用户'"));
    }
    bool setUser(const QString& assignments, const QVariantList& values = {}) const
    {
        // Writes the stored row only; app().MyUserInfo is not touched here.
        return db.exec(QStringLiteral("Update 用户表 Set ") + assignments + QStringLiteral(" Where 用户号 = '单机用户'"),
                       values);
    }

    TempLocalDb db;
};

} // namespace vx::test
