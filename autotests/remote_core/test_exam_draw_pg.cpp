// The draw of an examinee's question set on the real server: which questions, in which
// order, with which points; the examinee's statistics reset; a failure at any step,
// a bad condition or a refused caller leaves the previous set and statistics.
#include "ExamServerFixture.h"

#include "core/MekSqlKaoShi.h"
#include "core/RemoteSession.h"
#include "core/ServerCall.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <tuple>

using namespace vx;
using test::ExamServerTest;

namespace {

// A bank with every type: more than a category at the reset values asks for of the
// drawable types, and questions of the types that are never drawn.
const std::map<int, int> kRichBank{{0, 3},  {1, 45},  {2, 11},  {3, 11},  {4, 11}, {5, 11},
                                   {6, 5},  {7, 5},   {8, 8},   {9, 8},   {10, 8}, {11, 8},
                                   {12, 5}, {13, 5},  {14, 12}, {15, 8}};

// Field 2, counted from 0, of a row from examRows is the 性质 code; the fields before it are 顺序号 and
// 发表号, and the points follow. toInt() gives 0 for a missing or non-numeric field, and 0 is itself
// a type code, so a malformed row would look like type 0.
int typeOf(const QString& row) { return row.section(QLatin1Char('|'), 2, 2).toInt(); }

// Gives each test a filled bank, one category over it and the examinee "s1" with no set drawn yet.
// The draw works from the category last loaded into app().KaoLeiInfo, so a test that adds its own
// category must call ReadKaoLei for it before drawing.
class ExamDrawTest : public ExamServerTest {
protected:
    void SetUp() override
    {
        ExamServerTest::SetUp();
        ASSERT_TRUE(addBank(kRichBank));
        ASSERT_TRUE(addCategory(category(), paperCondition()));
        ASSERT_GT(addExaminee(category(), QStringLiteral("s1")), 0);
        ASSERT_EQ(ReadKaoLei(category()), 1);
    }
};

} // namespace

TEST_F(ExamDrawTest, ASetIsNumberedByTypeCodeThenIdWithTheCategorysPointsAndResetsTheExaminee)
{
    // Statistics of a finished exam are put in first, so that the checks below see a reset and not
    // merely the values a new examinee row starts with.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考生表 SET 考毕否 = true, 百分分 = 88, 登录次数 = 4, 已用分钟 = 70,"
                                                " 考类排名 = 2, 考试日 = '2026-01-01' WHERE 考类 = ?"),
                                 {category()}));
    // 60 is the sum of the group counts checked below: 10 + 20 + 15 + 10 + 5.
    EXPECT_EQ(ShengCheng_KaoTi(QStringLiteral("s1"), category()), 60);
    EXPECT_TRUE(notes.messages.isEmpty());

    const QStringList rows = examRows(category(), QStringLiteral("s1"));
    ASSERT_EQ(rows.size(), 60);
    // 顺序号 1..60; true/false first, then single choice 2-5, multiple choice 8-11 in
    // numeric order, fill-in, essays; within a type by 发表号.
    std::map<int, int> perType;
    QStringList sorted;
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList f = rows[i].split(QLatin1Char('|'));
        EXPECT_EQ(f[0].toInt(), i + 1);
        ++perType[f[2].toInt()];
        if (i > 0) {
            const QStringList p = rows[i - 1].split(QLatin1Char('|'));
            // Types are compared as numbers, since as text "10" would sort before "2". Within a
            // type the comparison of 发表号 is strict, so a question drawn twice would fail here too.
            EXPECT_TRUE(p[2].toInt() < f[2].toInt() || (p[2] == f[2] && p[1] < f[1])) << rows[i].toStdString();
        }
        const float points = f[3].toFloat();
        const int kind = typeOf(rows[i]);
        // Types 1 to 5 carry 1 point, 8 to 11 and 14 carry 2, and 15 carries 5. The ranges also
        // take in codes 0, 6 and 7, which the next loop shows to be absent.
        EXPECT_EQ(points, kind == 1 ? 1.0f : kind <= 5 ? 1.0f : kind <= 11 ? 2.0f : kind == 14 ? 2.0f : 5.0f);
    }
    // The bank holds questions of all these codes, so their absence comes from the draw and not
    // from a lack of rows. count() is used because operator[] would insert an entry for the
    // missing code.
    for (int never : {0, 6, 7, 12, 13})
        EXPECT_EQ(perType.count(never), 0u) << never;
    EXPECT_EQ(perType[1], 10);
    // The category sets one count for the whole group, and how it splits over the codes is left to
    // chance, so only the sum can be checked. With 11 questions of each code in the bank, the 20
    // must come from at least two codes.
    EXPECT_EQ(perType[2] + perType[3] + perType[4] + perType[5], 20);
    EXPECT_EQ(perType[8] + perType[9] + perType[10] + perType[11], 15);
    EXPECT_EQ(perType[14], 10);
    EXPECT_EQ(perType[15], 5);
    // One distinct row means that all 60 questions start with the same values: no answer, score 0
    // and the default date.
    EXPECT_EQ(distinctRows(category(), QStringLiteral("s1"), QStringLiteral("考试回答, 标记人, 附加, 考试得分, 考试时间, 答题秒数, 正确答案")),
              QStringList{QStringLiteral("|||0|2010-01-01 00:00:00|30|A")});

    // Takes any SQL expression over the examinee's row, not just a column name, so several columns
    // can be compared in one read.
    const auto value = [&](const char* column) { return examineeValue(category(), QStringLiteral("s1"), QString::fromUtf8(column)); };
    // The numbers come in pairs of asked and right: 60 asked in all and 0 right, then the same for
    // each group.
    EXPECT_EQ(value("concat_ws(',', 总题数, 总对数, 知识题数, 知识对数, 判断题数, 判断对数, 单选题数, 单选对数, 多选题数, 多选对数,"
                    " 填空题数, 填空对数, 解答题数, 解答对数)").toString(),
              QStringLiteral("60,0,0,0,10,0,20,0,15,0,10,0,5,0"));
    // The sum is 105: 10 + 20 + 30 + 20 + 25.
    EXPECT_EQ(value("总题分").toFloat(), 10 * 1 + 20 * 1 + 15 * 2 + 10 * 2 + 5 * 5);
    // PostgreSQL writes false as "f" here. The 88 percent, 4 logins and 70 used minutes set above
    // must all be back to 0.
    EXPECT_EQ(value("concat_ws(',', 考毕否, 百分分, 登录次数, 考试分钟, 已用分钟, 考类排名)").toString(),
              QStringLiteral("f,0,0,90,0,990000"));
    // 有效日 lies 20 days after 设置日, and the 考试日 set above has gone back to the default date.
    EXPECT_EQ(value("concat_ws(',', 设置日, 考试日, 有效日)").toString(),
              QStringLiteral("2026-03-04 10:20:30,2010-01-01 00:00:00,2026-03-24 10:20:30"));

    // Drawing again gives a new random set and deletes the answers of the old one.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考题库 SET 考试回答 = 'B', 考试得分 = 1 WHERE 考类 = ?"), {category()}));
    EXPECT_EQ(ShengCheng_KaoTi(QStringLiteral("s1"), category()), 60);
    // A row surviving from the old set would add a second distinct row, "B|1".
    EXPECT_EQ(distinctRows(category(), QStringLiteral("s1"), QStringLiteral("考试回答, 考试得分")), QStringList{QStringLiteral("|0")});
}

TEST_F(ExamDrawTest, TheSetHasTheQuestionsThatMatch)
{
    struct Case {
        const char* name;
        std::map<QString, QVariant> columns;
        int bankEssays; // essays of the bank the condition keeps
        int expected;
        int essays;
    };
    // A shortage makes the set smaller and is no failure: with 4 essays for the 5 asked, the set
    // is 10 + 20 + 15 + 10 + 4 = 59. When nothing matches, the draw returns 0, not the -1 of a
    // failure. The second case adds up to exactly 120, the largest set allowed.
    const Case cases[] = {
        {"four essays match", {}, 4, 59, 4},
        {"exactly as many as the exam screen holds",
         {{QStringLiteral("判断题数"), 45}, {QStringLiteral("单选题数"), 44}, {QStringLiteral("多选题数"), 13},
          {QStringLiteral("知识题数"), 3}}, 8, 3 + 45 + 44 + 13 + 10 + 5, 5},
        {"nothing matches", {{QStringLiteral("条件串"), QStringLiteral("1=0")}}, 8, 0, 0},
        {"Null counts take the defaults", {{QStringLiteral("判断题数"), QVariant(QMetaType::fromType<int>())}}, 8, 60, 5},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString cat = category(QString::number(++n));
        // Limits the essays by cutting off the higher numbers: 4 gives "-15-004", and essays that
        // sort after it are left out. The comparison is on text, so the number is padded to three
        // digits. arg() applies only to the last literal, not to the joined string.
        QString condition = paperCondition() + QStringLiteral(" AND NOT (性质 = '15' AND 发表号 > '") + paper()
            + QStringLiteral("-15-%1')").arg(c.bankEssays, 3, 10, QLatin1Char('0'));
        std::map<QString, QVariant> columns = c.columns;
        // A case with a condition of its own, such as "1=0", keeps it.
        if (!columns.count(QStringLiteral("条件串")))
            columns[QStringLiteral("条件串")] = condition;
        ASSERT_TRUE(addCategory(cat, condition, columns));
        ASSERT_GT(addExaminee(cat, QStringLiteral("s1")), 0);
        ASSERT_EQ(ReadKaoLei(cat), 1);
        EXPECT_EQ(ShengCheng_KaoTi(QStringLiteral("s1"), cat), c.expected);
        EXPECT_EQ(examRows(cat, QStringLiteral("s1")).size(), c.expected);
        EXPECT_EQ(examineeValue(cat, QStringLiteral("s1"), QStringLiteral("总题数")).toInt(), c.expected);
        EXPECT_EQ(examineeValue(cat, QStringLiteral("s1"), QStringLiteral("解答题数")).toInt(), c.essays);
        // An empty set still resets the statistics: no points, but the category's 90 minutes.
        if (c.expected == 0) {
            EXPECT_EQ(examineeValue(cat, QStringLiteral("s1"), QStringLiteral("concat_ws(',', 总题分, 考试分钟, 考类排名)")).toString(),
                      QStringLiteral("0,90,990000"));
        }
    }
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(ExamDrawTest, AFailureAtAnyStepLeavesThePreviousSetAndStatistics)
{
    // A set with answers and a finished exam must exist first, or a draw that deleted the old rows
    // and then failed would leave no trace in the digest.
    ASSERT_EQ(ShengCheng_KaoTi(QStringLiteral("s1"), category()), 60);
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考题库 SET 考试回答 = 'A' WHERE 考类 = ?"), {category()}));
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考生表 SET 考毕否 = true, 百分分 = 75, 已用分钟 = 12 WHERE 考类 = ?"), {category()}));
    const QString before = examDigest();

    // A server that refuses the statistics write, then one that refuses a question row
    // half-way through the set (as the owner's triggers make it do).
    struct Case {
        const char* table;
        const char* when;
        QString message;
    };
    // The first trigger refuses every write to this category's examinee rows, the second only
    // question number 30. The two steps also report differently: the statistics have a message of
    // their own, a question row gives the general failure text.
    const Case cases[] = {
        {"考生表", "true", QStringLiteral("将统计数据写入远程的[考生表]时，出现错误。无法写入！")},
        {"考题库", "NEW.顺序号 = 30", app().CuoWuXinXi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        notes.clear();
        ASSERT_TRUE(adminDdl(QStringLiteral(
            "CREATE FUNCTION vx_test_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'refused'; END; $$")));
        // The trigger leaves DELETE alone, so removing the old set can succeed before the refusal
        // and has to be undone with the rest. The WHEN clause keeps other categories out of it.
        ASSERT_TRUE(adminDdl(QStringLiteral("CREATE TRIGGER vx_test_refuse BEFORE INSERT OR UPDATE ON %1 FOR EACH ROW"
                                                    " WHEN (NEW.考类 = '%2' AND %3) EXECUTE FUNCTION vx_test_refuse()")
                                         .arg(QString::fromUtf8(c.table), category(), QString::fromUtf8(c.when))));
        // This must not be an ASSERT: leaving the test here would skip the drops below and leave
        // the trigger on the server's table.
        EXPECT_EQ(ShengCheng_KaoTi(QStringLiteral("s1"), category()), -1);
        // The trigger goes first, because PostgreSQL will not drop a function that a trigger still
        // uses.
        adminDdl(QStringLiteral("DROP TRIGGER vx_test_refuse ON %1").arg(QString::fromUtf8(c.table)));
        adminDdl(QStringLiteral("DROP FUNCTION vx_test_refuse()"));
        EXPECT_EQ(examDigest(), before);
        EXPECT_EQ(notes.texts(), QStringList{c.message});
    }
}

TEST_F(ExamDrawTest, ABlankConditionARefusedCallerOrABadConditionChangesNothing)
{
    ASSERT_EQ(ShengCheng_KaoTi(QStringLiteral("s1"), category()), 60);
    test::TempAccounts accounts; // level 9, but no exam administrator
    const QString otherUser = accounts.add(test::kExamAdminPassword, 9);
    const QString before = examDigest();

    // Only the client's loaded copy of the category is changed; the row on the server keeps its
    // condition.
    app().KaoLeiInfo.条件串 = QString();
    EXPECT_EQ(ShengCheng_KaoTi(QStringLiteral("s1"), category()), -1);
    EXPECT_TRUE(notes.messages.isEmpty()); // a blank condition has no message of its own

    for (const QString& bad : {QStringLiteral("   "), QStringLiteral("1=1; delete from 考生表"),
                               QStringLiteral("试卷号 = "), QStringLiteral("没有此列 = 1")}) {
        app().KaoLeiInfo.条件串 = bad;
        EXPECT_EQ(ShengCheng_KaoTi(QStringLiteral("s1"), category()), -1) << bad.toStdString();
    }
    // A good condition is put back, so the next two failures can only come from the caller: first
    // an expired session, then a level 9 user who is no exam administrator.
    app().KaoLeiInfo.条件串 = paperCondition();
    ASSERT_TRUE(expire(remoteSession()));
    EXPECT_EQ(ShengCheng_KaoTi(QStringLiteral("s1"), category()), -1);
    signIn(otherUser);
    EXPECT_EQ(ShengCheng_KaoTi(QStringLiteral("s1"), category()), -1);
    EXPECT_EQ(examDigest(), before);
    // The four bad conditions name the server's reason; the two refused callers do not.
    ASSERT_EQ(notes.messages.size(), 6);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(notes.messages[i].text.startsWith(QStringLiteral("条件串有错误，服务器不能执行：\n")))
            << notes.messages[i].text.toStdString();
    EXPECT_EQ(notes.texts().mid(4), QStringList(2, app().CuoWuXinXi));
}

// A category that asks for more questions than the exam screen shows (its answer sheet
// has 120 buttons), or for no minutes, is refused by the draw with its message before
// anything is chosen; the server refuses such a set from any caller. The previous set
// and statistics stand.
TEST_F(ExamDrawTest, ASetLargerThanTheExamScreenOrWithoutMinutesIsRefusedByTheDrawAndTheServer)
{
    ASSERT_EQ(ShengCheng_KaoTi(QStringLiteral("s1"), category()), 60);
    struct Case {
        const char* name;
        std::map<QString, QVariant> columns;
        QString message;
    };
    // The first case asks for 3 + 45 + 44 + 14 plus the default 10 and 5, which is 121. In the
    // second, -200 counts as 0 and does not offset the 300: 300 + 0 + 15 + 10 + 5 = 330. The bank
    // has only 45 true/false questions, so the number asked for decides, not the number that could
    // be drawn.
    const Case cases[] = {
        {"121 asked", {{QStringLiteral("判断题数"), 45}, {QStringLiteral("单选题数"), 44}, {QStringLiteral("多选题数"), 14},
                       {QStringLiteral("知识题数"), 3}},
         QStringLiteral("考类[%1]要求抽取 121 道试题，超过了考试屏幕能显示的 120 道！请减少各类题数（知识、判断、单选、多选、"
                        "填空、解答题数之和不能超过 120）。")},
        {"300 asked, fewer in the bank", {{QStringLiteral("判断题数"), 300}, {QStringLiteral("单选题数"), -200}},
         QStringLiteral("考类[%1]要求抽取 330 道试题，超过了考试屏幕能显示的 120 道！请减少各类题数（知识、判断、单选、多选、"
                        "填空、解答题数之和不能超过 120）。")},
        {"no minutes", {{QStringLiteral("总分钟数"), 0}}, QStringLiteral("考类[%1]的[总分钟数]必须是 1 以上的整数！")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString cat = category(QStringLiteral("X%1").arg(++n));
        ASSERT_TRUE(addCategory(cat, paperCondition(), c.columns));
        ASSERT_GT(addExaminee(cat, QStringLiteral("s1")), 0);
        ASSERT_EQ(ReadKaoLei(cat), 1);
        // Taken after the category and examinee are added, since the digest must differ only by
        // what the draw does.
        const QString catBefore = examDigest();
        notes.clear();
        EXPECT_EQ(ShengCheng_KaoTi(QStringLiteral("s1"), cat), -1);
        EXPECT_EQ(notes.texts(), QStringList{c.message.arg(cat)});
        EXPECT_EQ(examDigest(), catBefore);
        EXPECT_TRUE(examRows(cat, QStringLiteral("s1")).isEmpty());
    }

    // The server itself, called as the program calls it: 121 questions are refused (-4),
    // 120 are drawn; no minutes is a refusal (-1).
    const QStringList bank = adminTexts(QStringLiteral("SELECT 发表号 FROM 总题库 WHERE 试卷号 = ? AND 性质 IN"
                                                       " ('0', '1', '2', '3', '4', '5', '8', '9', '10', '11', '14', '15')"
                                                       " ORDER BY 发表号 LIMIT 121"),
                                        {paper()});
    // With fewer ids, mid(0, 121) would quietly return a shorter list and the refusal of 121 would
    // not be tested.
    ASSERT_EQ(bank.size(), 121);
    const QString sets = examDigest().section(QLatin1Char('#'), 0, 1);
    // Sends the first ids of the bank as a JSON array straight to the server function, past the
    // checks the client's draw makes.
    const auto draw = [&](int count, int minutes) {
        const QString ids = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(bank.mid(0, count))).toJson(QJsonDocument::Compact));
        return callServer(QStringLiteral("SELECT 结果 FROM ShengCheng_KaoTi(?, ?, ?, ?, 1, 1, 1, 1, 1, 1, ?, ?::timestamp)"),
                          {remoteSession(), QStringLiteral("s1"), category(), ids, minutes, QStringLiteral("2026-03-04 10:20:30")});
    };
    for (const auto& [count, minutes, expected] : {std::tuple{121, 90, -4}, std::tuple{120, 0, -1}, std::tuple{120, -5, -1}}) {
        SCOPED_TRACE(std::to_string(count) + " questions, " + std::to_string(minutes) + " minutes");
        const ServerOutcome outcome = draw(count, minutes);
        // Folds the outcome into one number. A failed call becomes -99, which no case expects, so
        // a lost connection cannot pass for a refusal; -4 arrives as an ordinary value.
        EXPECT_EQ(outcome.failed() ? -99 : outcome.refused() ? -1 : outcome.value, expected);
        EXPECT_EQ(examDigest().section(QLatin1Char('#'), 0, 1), sets);
    }
    // The limit itself is allowed, and the 120 questions replace the 60 drawn at the start.
    const ServerOutcome whole = draw(120, 90);
    ASSERT_TRUE(whole.hasValue());
    EXPECT_EQ(whole.value, 120);
    EXPECT_EQ(examRows(category(), QStringLiteral("s1")).size(), 120);
}
