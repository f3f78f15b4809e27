// The category editor's writes on the real server: one batch of additions, edits and
// deletions in one transaction, refused for anyone but "Zol" or "Mek" at level 8 or
// more, undone whole when one change fails, and refused with its reason for a row the
// exam cannot run with.
#include "remote_core/ExamServerFixture.h"

#include "core/ExamLimits.h"
#include "core/MekSqlKaoShiCategory.h"
#include "exams/PendingRowsModel.h"

#include <QJsonArray>

using namespace vx;
using test::ExamServerTest;

namespace {

// Finds a row by its key text, because the server's table may hold other categories and a row's
// position cannot be assumed. The first match wins.
int rowOf(const PendingRowsModel& m, const QString& category)
{
    for (int r = 0; r < m.rowCount(); ++r)
        if (m.text(r, kCategoryKeyColumn) == category)
            return r;
    // No row can have this index, so a caller can tell a missing category from row 0.
    return -1;
}

} // namespace

// Runs the editor's whole path: rows read from the server, loaded into the model, changed there,
// and sent back as the one set of pending changes. The results are then read from the tables
// directly, not through the model.
TEST_F(ExamServerTest, CategoryBatchAddsEditsAndDeletesInOneCall)
{
    ASSERT_TRUE(addCategory(category(QStringLiteral("A")), QStringLiteral("1=1")));
    ASSERT_TRUE(addCategory(category(QStringLiteral("B")), QStringLiteral("1=1")));
    // B gets an examinee so that the last check can show that deleting a category leaves its 考生表
    // rows in place.
    ASSERT_GT(addExaminee(category(QStringLiteral("B")), QStringLiteral("K1")), 0);
    QString error;
    const auto rows = readExamCategoryRows(&error);
    // Stops here if the read failed, since rows is dereferenced below.
    ASSERT_TRUE(rows) << error.toStdString();

    PendingRowsModel m(examCategoryColumns(), kCategoryKeyColumn);
    m.load(*rows);
    const int a = rowOf(m, category(QStringLiteral("A")));
    // A missing row would give -1, which must not reach the cell reads and edits that follow.
    ASSERT_GE(a, 0);
    EXPECT_EQ(m.text(a, kCategoryConditionColumn), QStringLiteral("1=1"));
    EXPECT_EQ(m.text(a, 9), QStringLiteral("90"));
    m.setData(m.index(a, kCategoryConditionColumn), QStringLiteral("性质 = '3'"), Qt::EditRole);
    // Cells are addressed by position: 2 is 有效日, 7 is 现用否, 9 is 总分钟数 and 17 is 总题数, as the queries
    // after the save show. A change in the column order of examCategoryColumns() must be followed
    // here.
    m.setData(m.index(a, 2), QStringLiteral("2026-05-06 07:08:09"), Qt::EditRole);
    m.setData(m.index(a, 7), QStringLiteral("true"), Qt::EditRole);
    const int c = m.appendEmptyRow();
    m.setData(m.index(c, kCategoryKeyColumn), category(QStringLiteral("C")), Qt::EditRole);
    m.setData(m.index(c, 17), QStringLiteral("70"), Qt::EditRole);
    // B is looked up only now, after the append, and neither a nor c is used once the row is
    // removed.
    m.removeRowAt(rowOf(m, category(QStringLiteral("B"))));

    ASSERT_TRUE(saveExamCategoryChanges(m.pendingChanges(), &error)) << error.toStdString();
    // The text "true" comes back as t, so it was stored as a boolean. 总分钟数 was not edited and
    // keeps its 90.
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT concat_ws('|', 条件串, 有效日, 现用否, 总分钟数) FROM 考类表 WHERE 考类 = ?"),
                           {category(QStringLiteral("A"))})
                  .toString(),
              QStringLiteral("性质 = '3'|2026-05-06 07:08:09|t|90"));
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT 总题数 FROM 考类表 WHERE 考类 = ?"), {category(QStringLiteral("C"))}).toInt(),
              70);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM 考类表 WHERE 考类 = ?"), {category(QStringLiteral("B"))}).toInt(),
              0);
    // The category's examinees stay.
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM 考生表 WHERE 考类 = ?"), {category(QStringLiteral("B"))}).toInt(),
              1);
}

// Each case pairs an account with a batch and expects three things: a false return, some reason
// text, and exam tables equal to their state before the loop.
TEST_F(ExamServerTest, CategoryBatchIsRefusedOrUndoneWholeAndNamesTheReason)
{
    ASSERT_TRUE(addCategory(category(QStringLiteral("A")), QStringLiteral("1=1")));
    // This batch would be valid for an allowed account, so the two cases using it can fail only
    // because of who sends it.
    const QJsonObject deleteA{{QStringLiteral("delete"), QJsonArray{category(QStringLiteral("A"))}}};
    // The delete is good and the insert is not, as 七十 is no number to the database. A must still
    // be there afterwards, which the unchanged digest proves.
    const QJsonObject badBatch{
        {QStringLiteral("delete"), QJsonArray{category(QStringLiteral("A"))}},
        {QStringLiteral("insert"), QJsonArray{QJsonObject{{QStringLiteral("考类"), category(QStringLiteral("D"))},
                                                          {QStringLiteral("总题数"), QStringLiteral("七十")}}}}};
    const QJsonObject duplicate{
        {QStringLiteral("insert"), QJsonArray{QJsonObject{{QStringLiteral("考类"), category(QStringLiteral("A"))}}}}};
    // An update is a pair of the row's key and its new values. Category X was never added, so the
    // update finds no row to change.
    const QJsonObject vanished{
        {QStringLiteral("update"),
         QJsonArray{QJsonArray{category(QStringLiteral("X")), QJsonObject{{QStringLiteral("考类"), category(QStringLiteral("X"))}}}}}};

    struct Case {
        const char* name;
        const char* user;
        int level;
        QJsonObject changes;
    };
    const Case cases[] = {
        {"Gly at 9", "Gly", 9, deleteA}, {"Mek at 7", "Mek", 7, deleteA},   {"bad number", "Zol", 9, badBatch},
        {"duplicate", "Zol", 9, duplicate}, {"vanished row", "Zol", 9, vanished},
    };
    // Gly at level 9 for this test; its own level comes back after.
    const QVariant glyLevel = test::serverScalar(QStringLiteral("SELECT 信誉度 FROM 用户表 WHERE 用户号 = 'Gly'"));
    // With the level raised to 9, only the user's name is left as a ground for refusing Gly.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 信誉度 = 9 WHERE 用户号 = 'Gly'")));
    // The exam tables only: the accounts' rows are rewritten by the level changes.
    const auto examTables = [this] { return examDigest().section(QLatin1Char('#'), 0, 2); };
    const QString before = examTables();
    for (const Case& c : cases) {
        test::MakerAccounts accounts(test::kExamAdminPassword);
        // Gly's level was already set by the direct UPDATE above, so only the other accounts take
        // theirs from the case.
        if (QString::fromUtf8(c.user) != QStringLiteral("Gly")) {
            ASSERT_TRUE(accounts.setLevel(QString::fromUtf8(c.user), c.level));
        }
        signIn(QString::fromUtf8(c.user));
        QString error;
        EXPECT_FALSE(saveExamCategoryChanges(c.changes, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        EXPECT_EQ(examTables(), before) << c.name;
    }
    test::serverExec(QStringLiteral("UPDATE 用户表 SET 信誉度 = ? WHERE 用户号 = 'Gly'"), {glyLevel});
}

// A row that asks for more questions than the exam screen shows (a Null count asks for
// the new category's default) or gives no minutes is refused by the server with the
// reason the window would give, whoever sends it; 120 questions are written.
TEST_F(ExamServerTest, CategoryRowsTheExamCannotRunWithAreRefusedWithTheirReason)
{
    const QString a = category(QStringLiteral("A"));
    ASSERT_TRUE(addCategory(a, QStringLiteral("1=1"))); // 0, 10, 20, 15, 10, 5
    const QString d = category(QStringLiteral("D"));
    const auto insert = [](const QJsonObject& row) { return QJsonObject{{QStringLiteral("insert"), QJsonArray{row}}}; };
    const auto update = [&](const QJsonObject& row) {
        // The row carries just the changed columns; the counts left out keep the values stored for
        // A.
        return QJsonObject{{QStringLiteral("update"), QJsonArray{QJsonArray{a, row}}}};
    };
    struct Case {
        const char* name;
        QJsonObject changes;
        QString reason;
    };
    // The first three cases all come to 121, one over the limit. New row: 71 + 20 + 15 + 10 + 5.
    // Edited count: 10 + 81 + 15 + 10 + 5. Negative count: -100 counts as 0, so 91 + 15 + 10 + 5;
    // added as it stands, it would pull the sum down to 21 and let the row through.
    const Case cases[] = {
        {"new row, Null counts at their defaults",
         insert({{QStringLiteral("考类"), d}, {QStringLiteral("判断题数"), QStringLiteral("71")}}),
         examSetTooLargeMessage(d, 121)},
        {"edited count", update({{QStringLiteral("单选题数"), QStringLiteral("81")}}), examSetTooLargeMessage(a, 121)},
        {"a count below 0 asks for none",
         update({{QStringLiteral("单选题数"), QStringLiteral("-100")}, {QStringLiteral("判断题数"), QStringLiteral("91")}}),
         examSetTooLargeMessage(a, 121)},
        {"no minutes", update({{QStringLiteral("总分钟数"), QStringLiteral("0")}}), categoryMinutesMessage(a)},
        {"minutes below 0", insert({{QStringLiteral("考类"), d}, {QStringLiteral("总分钟数"), QStringLiteral("-90")}}),
         categoryMinutesMessage(d)},
    };
    const auto examTables = [this] { return examDigest().section(QLatin1Char('#'), 0, 2); };
    const QString before = examTables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(saveExamCategoryChanges(c.changes, &error));
        // The whole message is compared, so the category's name and the total of 121 must match
        // too.
        EXPECT_EQ(error, c.reason);
        EXPECT_EQ(examTables(), before);
    }
    QString error;
    // One question fewer than the refused edit: 10 + 80 + 15 + 10 + 5 = 120, exactly the limit.
    EXPECT_TRUE(saveExamCategoryChanges(update({{QStringLiteral("单选题数"), QStringLiteral("80")}}), &error))
        << error.toStdString();
    // Both limits are met at once: 70 + 20 + 15 + 10 + 5 = 120 questions, and 1 minute is the
    // smallest whole number above the refused 0.
    EXPECT_TRUE(saveExamCategoryChanges(insert({{QStringLiteral("考类"), d}, {QStringLiteral("判断题数"), QStringLiteral("70")},
                                                {QStringLiteral("总分钟数"), QStringLiteral("1")}}),
                                        &error))
        << error.toStdString();
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT concat_ws('|', 单选题数, 总分钟数) FROM 考类表 WHERE 考类 = ?"), {a}).toString(),
              QStringLiteral("80|90"));
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT concat_ws('|', 判断题数, 总分钟数) FROM 考类表 WHERE 考类 = ?"), {d}).toString(),
              QStringLiteral("70|1"));
}
