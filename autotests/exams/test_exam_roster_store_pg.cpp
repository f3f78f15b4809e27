// The roster's server side on the real server: adding an examinee with the new-examinee
// values, the deletion of a category's sets with the reset of its examinees, the three
// views, the grid's batch, and the refusal of anyone but the exam administrators.
#include "remote_core/ExamServerFixture.h"

#include "core/MekSqlKaoShiRoster.h"
#include "exams/PendingRowsModel.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QThread>

#include <atomic>
#include <thread>

using namespace vx;
using test::ExamServerTest;

// Drives the roster's store functions against the real server and then reads the tables back with
// SQL of its own, so that the rows are checked as well as the result. Adds are tried singly and
// from two connections at once. Grid edits take the path of the real grid: rows are read, loaded
// into a PendingRowsModel, changed there, and saved as one JSON batch of its pending changes;
// other batches are built by hand. Refusals are checked by comparing a digest of the exam data
// taken before with one taken after.
TEST_F(ExamServerTest, RosterAddsAnExamineeOnceWithTheNewExamineeValues)
{
    const QString a = category(QStringLiteral("A")), b = category(QStringLiteral("B"));
    EXPECT_EQ(addExamRosterExaminee(a, QStringLiteral("K1")), 0);
    // The results match the number of rows found before the add: 0 for a new examinee, 1 here, and
    // 2 below once addExaminee has put in a second row directly. Had this call added a row too,
    // the last one would find three.
    EXPECT_EQ(addExamRosterExaminee(a, QStringLiteral("K1")), 1);
    // The same name in another category is a new examinee: category and name together decide.
    EXPECT_EQ(addExamRosterExaminee(b, QStringLiteral("K1")), 0);
    ASSERT_GT(addExaminee(a, QStringLiteral("K1")), 0);
    EXPECT_EQ(addExamRosterExaminee(a, QStringLiteral("K1")), 2);
    // concat_ws drops Nulls but keeps empty strings, so the two leading bars show that 密码 and 姓名
    // are stored empty, not Null. The rest are the starting values: valid for 20 days, 90 minutes,
    // rank 990000 and 70 questions.
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT concat_ws('|', 密码, 姓名, 设置日, 考试日, 有效日, 考毕否, 百分分, 总题分,"
                                                " 登录次数, 考试分钟, 已用分钟, 考类排名, 总题数, 总对数) FROM 考生表"
                                                " WHERE 考类 = ? ORDER BY 主键 LIMIT 1"),
                                 {b})
                  .toString(),
              QStringLiteral("||2026-03-04 10:20:30|2000-01-01 00:00:00|2026-03-24 10:20:30|f|0|0|0|90|0|990000|70|0"));
    EXPECT_TRUE(notes.messages.isEmpty());
}

// Adds of one examinee from two administrators at once are decided one after another:
// the second waits for the first and, once it commits, finds the examinee there. An add
// without a category or an examinee names no one (the key of its turn would be Null,
// and no later add could find its row): refused at once, adding nothing, also two at once.
TEST_F(ExamServerTest, AddsOfOneExamineeAtOnceAreDecidedOneAfterAnother)
{
    const QString a = category(QStringLiteral("A"));
    const QString nameless = category(QStringLiteral("N")); // an examinee name no other test uses
    // Runs the add on the given connection, so it belongs to whatever transaction is open there. A
    // null QString becomes SQL NULL, not an empty text; other values are put between quotes as
    // they are, so they must hold no apostrophe.
    const auto add = [&](test::ClientSession& c, const QString& cat, const QString& examinee) {
        const auto text = [](const QString& v) { return v.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(v); };
        return c.scalar(QStringLiteral("SELECT 结果 FROM KaoSheng_TianJia('%1', %2, %3, now()::timestamp)")
                            .arg(remoteSession(), text(cat), text(examinee)));
    };
    // first and second are the results expected from the two adds: the real examinee is added and
    // then found, while a missing category or examinee gives -1 both times.
    const struct {
        QString category, examinee;
        int first, second;
    } cases[] = {{a, QStringLiteral("K7"), 0, 1}, {QString(), nameless, -1, -1}, {a, QString(), -1, -1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.examinee.toStdString());
        test::ClientSession first;
        ASSERT_TRUE(first.isOpen());
        // The transaction stays open over the second add, so the first one's row is not yet
        // visible to others and its turn is not yet given back.
        ASSERT_EQ(first.run(QStringLiteral("BEGIN")), QString());
        EXPECT_EQ(add(first, k.category, k.examinee).toInt(), k.first);
        QVariant second;
        // Tells the polling loop that the second add has returned. It is set after second is
        // written, and second itself is read only after the join.
        std::atomic<bool> answered{false};
        QElapsedTimer took;
        took.start();
        // The second add needs a thread and a connection of its own, because the call blocks until
        // the first transaction ends.
        std::thread other([&] {
            test::ClientSession c;
            second = add(c, k.category, k.examinee);
            answered = true;
        });
        // The second add waits for the first's turn (a lock not granted) or is answered.
        while (test::serverScalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE NOT granted AND locktype = 'advisory'")).toInt() == 0
               && !answered && took.elapsed() < 2500)
            QThread::msleep(10);
        // Must be taken before the COMMIT: that lets the second add finish, and answered would
        // then soon be true in the waiting case as well.
        const bool waited = !answered;
        // The commit has to come before the join. With K7 the other thread waits for this
        // transaction, so joining first would never return.
        EXPECT_EQ(first.run(QStringLiteral("COMMIT")), QString());
        other.join();
        EXPECT_EQ(waited, k.first == 0) << "only a real examinee's adds wait for each other";
        EXPECT_EQ(second.toInt(), k.second);
    }
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM 考生表 WHERE 考类 = ? AND 考试人 = 'K7'"), {a}).toInt(), 1);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM 考生表 WHERE (考类 IS NULL AND 考试人 = ?) OR (考类 = ? AND 考试人 IS NULL)"),
                                 {nameless, a})
                  .toInt(),
              0);
    // Such a row has no category to be found by, so it is deleted by its name. The checks above do
    // not stop the test, so this runs even when one of them fails.
    test::serverExec(QStringLiteral("DELETE FROM 考生表 WHERE 考类 IS NULL AND 考试人 = ?"), {nameless});
}

// The same examinee with the same values stands in two categories and only one category's sets are
// deleted, so the other shows whether the reset reaches too far.
TEST_F(ExamServerTest, DeletingACategorysSetsResetsItsExamineesAndKeepsTheRest)
{
    const QString a = category(QStringLiteral("A")), b = category(QStringLiteral("B"));
    // The values differ from those the reset leaves, except the password, the name and 总题数, which
    // are expected to read the same afterwards.
    const std::map<QString, QVariant> sat{{QStringLiteral("密码"), QStringLiteral("123456")},
                                          {QStringLiteral("姓名"), QStringLiteral("张三")},
                                          {QStringLiteral("登录次数"), 3},
                                          {QStringLiteral("考试分钟"), 90},
                                          {QStringLiteral("已用分钟"), 40},
                                          {QStringLiteral("考类排名"), 1},
                                          {QStringLiteral("总题数"), 60},
                                          {QStringLiteral("单选题数"), 20},
                                          {QStringLiteral("考毕否"), true},
                                          {QStringLiteral("百分分"), 88.5},
                                          {QStringLiteral("考试日"), app().SqlNow}};
    ASSERT_GT(addExaminee(a, QStringLiteral("K1"), sat), 0);
    ASSERT_GT(addExaminee(b, QStringLiteral("K1"), sat), 0);
    ASSERT_TRUE(test::serverExec(QStringLiteral("INSERT INTO 考题库 (考类, 考试人, 发表号, 顺序号) VALUES (?, 'K1', 'X1', 1),"
                                                " (?, 'K1', 'X1', 1)"),
                                 {a, b}));
    EXPECT_TRUE(deleteCategorySets(a));
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM 考题库 WHERE 考类 = ?"), {a}).toInt(), 0);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM 考题库 WHERE 考类 = ?"), {b}).toInt(), 1);
    const QString columns = QStringLiteral("密码, 姓名, 设置日, 考试日, 有效日, 考毕否, 百分分, 登录次数, 考试分钟, 已用分钟, 考类排名,"
                                           " 总题数, 单选题数");
    // An SQL expression is passed where other calls give a column name, which reads the whole row
    // at once. Password, name and the 60 of 总题数 still stand; the three dates go to 2010-01-01, the
    // rank to 990000, and the counts, minutes and score to 0.
    EXPECT_EQ(examineeValue(a, QStringLiteral("K1"), QStringLiteral("concat_ws('|', %1)").arg(columns)).toString(),
              QStringLiteral("123456|张三|2010-01-01 00:00:00|2010-01-01 00:00:00|2010-01-01 00:00:00|f|0|0|0|0|990000|60|0"));
    EXPECT_EQ(examineeValue(b, QStringLiteral("K1"), QStringLiteral("登录次数")).toInt(), 3);
}

TEST_F(ExamServerTest, RosterViewsOrderAndShowThePasswordToAdministrators)
{
    const QString a = category(QStringLiteral("A")), b = category(QStringLiteral("B"));
    // The rows go in as K2, K1, K3, K4, an order that no view is expected to return, so insertion
    // order cannot pass for sorting.
    ASSERT_GT(addExaminee(b, QStringLiteral("K2"), {{QStringLiteral("考类排名"), 1}, {QStringLiteral("已用分钟"), 50}}), 0);
    ASSERT_GT(addExaminee(b, QStringLiteral("K1"), {{QStringLiteral("考类排名"), 2}, {QStringLiteral("已用分钟"), 10}}), 0);
    ASSERT_GT(addExaminee(b, QStringLiteral("K3"), {{QStringLiteral("考类排名"), 1}, {QStringLiteral("已用分钟"), 20},
                                                    {QStringLiteral("已用余秒"), 40}, {QStringLiteral("密码"), QStringLiteral("777777")}}),
              0);
    // The same rank and minutes: the fewer seconds first, as the ranking orders them.
    ASSERT_GT(addExaminee(b, QStringLiteral("K4"), {{QStringLiteral("考类排名"), 1}, {QStringLiteral("已用分钟"), 20},
                                                    {QStringLiteral("已用余秒"), 5}}),
              0);
    ASSERT_GT(addExaminee(a, QStringLiteral("K9")), 0);
    // Reads a view and shortens each row to the category's last letter, the examinee and the
    // password, as in BK3777777. Rows of other categories on the server are left out by comparing
    // the category name without its last letter, which keeps both A and B.
    const auto names = [&](RosterView view, const QString& cat) {
        QString error;
        QStringList out;
        const auto rows = readExamRosterRows(view, cat, &error);
        EXPECT_TRUE(rows) << error.toStdString();
        for (const QStringList& r : rows.value_or(QList<QStringList>{}))
            if (r.at(kRosterCategoryColumn).contains(cat.left(cat.size() - 1)))
                out << r.at(kRosterCategoryColumn).right(1) + r.at(kRosterExamineeColumn) + r.at(3);
        return out;
    };
    // The category passed is A, yet B's rows are expected too: this view is not limited to the
    // category and sorts by category, then examinee.
    EXPECT_EQ(names(RosterView::All, a), (QStringList{QStringLiteral("AK9"), QStringLiteral("BK1"), QStringLiteral("BK2"),
                                                       QStringLiteral("BK3777777"), QStringLiteral("BK4")}));
    EXPECT_EQ(names(RosterView::Category, b),
              (QStringList{QStringLiteral("BK1"), QStringLiteral("BK2"), QStringLiteral("BK3777777"), QStringLiteral("BK4")}));
    // Rank decides first, then minutes, then seconds: K4 (1, 20, 5), K3 (1, 20, 40), K2 (1, 50),
    // and K1 last with rank 2 although its 10 minutes are the fewest.
    EXPECT_EQ(names(RosterView::Ranking, b), (QStringList{QStringLiteral("BK4"), QStringLiteral("BK3777777"),
                                                           QStringLiteral("BK2"), QStringLiteral("BK1")}));
}

TEST_F(ExamServerTest, RosterBatchEditsAndDeletesByKeyAndIsRefusedForOthers)
{
    const QString a = category(QStringLiteral("A"));
    const qint64 k1 = addExaminee(a, QStringLiteral("K1"));
    const qint64 k2 = addExaminee(a, QStringLiteral("K2"));
    ASSERT_GT(k2, 0);
    QString error;
    const auto rows = readExamRosterRows(RosterView::Category, a, &error);
    ASSERT_TRUE(rows);
    PendingRowsModel m(examRosterColumns(), kRosterKeyColumn, {kRosterKeyColumn});
    m.load(*rows);
    // The category view sorts by examinee, so row 0 is K1 and row 1 is K2. Column 3 is the
    // password and column 13 the exam minutes, as the query after the save confirms.
    m.setData(m.index(0, 3), QStringLiteral("135790"), Qt::EditRole);
    m.setData(m.index(0, 13), QStringLiteral("120"), Qt::EditRole);
    m.removeRowAt(1);
    // Both edits and the deletion go to the server in one batch, which finds its rows by key and
    // not by their place in the grid.
    ASSERT_TRUE(saveExamRosterChanges(m.pendingChanges(), &error)) << error.toStdString();
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT concat_ws('|', 密码, 考试分钟) FROM 考生表 WHERE 主键 = ?"), {k1}).toString(),
              QStringLiteral("135790|120"));
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM 考生表 WHERE 主键 = ?"), {k2}).toInt(), 0);

    // Refused for Zol below 8: nothing read, added, reset or written.
    test::MakerAccounts accounts(test::kExamAdminPassword);
    ASSERT_TRUE(accounts.setLevel(QStringLiteral("Zol"), 7));
    // Only the first three parts of the digest, split at '#', are compared.
    const QString before = examDigest().section(QLatin1Char('#'), 0, 2);
    EXPECT_FALSE(readExamRosterRows(RosterView::All, a, &error));
    EXPECT_EQ(addExamRosterExaminee(a, QStringLiteral("K5")), -1);
    EXPECT_FALSE(deleteCategorySets(a));
    // K1's row is still there, so this deletion would have something to remove if it were let
    // through.
    EXPECT_FALSE(saveExamRosterChanges(QJsonObject{{QStringLiteral("delete"), QJsonArray{QString::number(k1)}}}, &error));
    EXPECT_EQ(examDigest().section(QLatin1Char('#'), 0, 2), before);
}

// Minutes no exam can run with are refused by the server with a Chinese reason, whoever
// sends them, and nothing of the batch is written; a row whose stored minutes are 0 (a
// category's sets deleted) takes edits that leave its minutes alone.
TEST_F(ExamServerTest, RosterMinutesNoExamCanRunWithAreRefusedByTheServer)
{
    const QString a = category(QStringLiteral("A"));
    const qint64 k1 = addExaminee(a, QStringLiteral("K1"), {{QStringLiteral("考试分钟"), 90}});
    const qint64 k2 = addExaminee(a, QStringLiteral("K2"), {{QStringLiteral("考试分钟"), 0}});
    ASSERT_GT(k2, 0);
    // Builds a batch of two updates, each a key with the columns to change. The harmless new name
    // for K2 comes before the minutes of K1, so a server that wrote row by row would leave the
    // name behind when it refuses the minutes.
    const auto minutes = [&](const QJsonValue& v) {
        return QJsonObject{{QStringLiteral("update"),
                            QJsonArray{QJsonArray{QString::number(k2), QJsonObject{{QStringLiteral("姓名"), QStringLiteral("李四")}}},
                                       QJsonArray{QString::number(k1), QJsonObject{{QStringLiteral("考试分钟"), v}}}}}};
    };
    const QString before = examDigest().section(QLatin1Char('#'), 0, 2);
    struct Case {
        QJsonValue typed;
        const char* shown;
    };
    // Besides zero, negative, fractional and non-numeric text, the cases cover a JSON null, which
    // the message shows as （空）, a number too large for a 32-bit integer, and 0 sent as a JSON
    // number instead of text.
    const Case cases[] = {{QStringLiteral("0"), "0"},          {QStringLiteral("-5"), "-5"},
                          {QStringLiteral("九十"), "九十"},      {QJsonValue(), "（空）"},
                          {QStringLiteral("1.5"), "1.5"},      {QStringLiteral("9999999999"), "9999999999"},
                          {0, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        QString error;
        EXPECT_FALSE(saveExamRosterChanges(minutes(c.typed), &error));
        EXPECT_EQ(error, QStringLiteral("[考试分钟]输入错误！考试分钟数必须是 1 以上的整数：") + QString::fromUtf8(c.shown));
        EXPECT_EQ(examDigest().section(QLatin1Char('#'), 0, 2), before);
    }
    QString error;
    // Blanks around the number, a plus sign and a leading zero are accepted: the text is stored as
    // 45.
    ASSERT_TRUE(saveExamRosterChanges(minutes(QStringLiteral(" +045 ")), &error)) << error.toStdString();
    // coalesce keeps K1's missing name as an empty field, which concat_ws would otherwise drop. K2
    // gets its new name while its minutes stay 0.
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT string_agg(concat_ws('|', coalesce(姓名, ''), 考试分钟), ',' ORDER BY 考试人)"
                                                " FROM 考生表 WHERE 考类 = ?"),
                                 {a})
                  .toString(),
              QStringLiteral("|45,李四|0"));
}
