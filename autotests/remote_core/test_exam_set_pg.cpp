// The exam screen's question set on the real server: the snapshot read through the
// checked function, and one answer written only while the row still holds what was read.
#include "ExamServerFixture.h"

#include "core/MekSqlKaoShiSet.h"
#include "core/MekSqlKaoShi.h"
#include "core/ServerCall.h"
#include "platform/db/SqlValues.h"

using namespace vx;
using test::ExamServerTest;

namespace {

const QString kPassword = QStringLiteral("246810");

class ExamSetTest : public ExamServerTest {
protected:
    void SetUp() override
    {
        ExamServerTest::SetUp();
        // Five questions: true/false 1, 1; single choice 2, 2; multiple choice 8.
        ASSERT_TRUE(addBank({{1, 2}, {2, 2}, {8, 1}}));
        ASSERT_TRUE(addCategory(category(), paperCondition(),
                                {{QStringLiteral("总题数"), 5}, {QStringLiteral("判断题数"), 2},
                                 {QStringLiteral("单选题数"), 2}, {QStringLiteral("多选题数"), 1},
                                 {QStringLiteral("填空题数"), 0}, {QStringLiteral("解答题数"), 0}}));
        for (const QString& who : {QStringLiteral("K001"), QStringLiteral("K002")}) {
            ASSERT_GT(addExaminee(category(), who, {{QStringLiteral("密码"), kPassword}}), 0);
            ASSERT_EQ(ReadKaoLei(category()), 1);
            ASSERT_EQ(ShengCheng_KaoTi(who, category()), 5);
        }
        ASSERT_TRUE(keepOpen(category()));
        setExamSession(examineeSession(category(), QStringLiteral("K001")));
    }

    // The set as the examinee reads it (K001 by default) through the examinee's session.
    std::vector<ExamRow> readSet(const QString& who = QStringLiteral("K001"), int count = 5)
    {
        const QString own = examSession();
        if (who != QStringLiteral("K001"))
            setExamSession(examineeSession(category(), who));
        auto rows = KaoShi_KaoTi(count);
        setExamSession(own);
        EXPECT_TRUE(rows.has_value());
        return rows.value_or(std::vector<ExamRow>());
    }

    QString stored(qint64 key) const
    {
        return adminTexts(QStringLiteral("SELECT concat_ws('|', coalesce(考试回答, '<null>'), coalesce(标记人, '<null>'),"
                                         " 考试得分, 考试时间) FROM 考题库 WHERE 主键 = ?"),
                          {key})
            .join(QLatin1Char('#'));
    }
};

} // namespace

TEST_F(ExamSetTest, TheSetIsReadInOrderWithItsQuestionsUpToTheCount)
{
    const std::vector<ExamRow> rows = readSet();
    ASSERT_EQ(rows.size(), 5u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].value(QStringLiteral("顺序号")).toInt(), static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].text(QStringLiteral("考试人")), QStringLiteral("K001"));
        // While the exam runs the server sends neither answers nor points earned.
        EXPECT_TRUE(rows[i].value(QStringLiteral("答案")).isNull());
        EXPECT_TRUE(rows[i].value(QStringLiteral("解答")).isNull());
        EXPECT_TRUE(rows[i].value(QStringLiteral("考试得分")).isNull());
        EXPECT_TRUE(rows[i].questionPresent());
        EXPECT_EQ(rows[i].columns.count(), 34);
    }
    EXPECT_EQ(rows[4].text(QStringLiteral("性质")), QStringLiteral("8"));
    EXPECT_EQ(readSet(QStringLiteral("K001"), 3).size(), 3u);
    EXPECT_TRUE(readSet(QStringLiteral("K001"), 0).empty());
    EXPECT_TRUE(notes.messages.isEmpty());

    // After the hand-in the review shows them.
    app().KaoShengInfo.已用分钟 = 1;
    ASSERT_TRUE(FinishKaoShi().has_value());
    for (const ExamRow& r : readSet()) {
        EXPECT_EQ(r.text(QStringLiteral("答案")), QStringLiteral("A"));
        EXPECT_FALSE(r.value(QStringLiteral("考试得分")).isNull());
    }

    // A question gone from the bank leaves its exam row with Null question columns.
    ASSERT_TRUE(test::serverExec(QStringLiteral("DELETE FROM 总题库 WHERE 发表号 = ?"),
                                 {rows[0].text(QStringLiteral("发表号"))}));
    const std::vector<ExamRow> after = readSet();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_FALSE(after[0].questionPresent());
    EXPECT_TRUE(after[0].value(QStringLiteral("答案")).isNull());
    EXPECT_EQ(after[0].key(), rows[0].key());
}

TEST_F(ExamSetTest, ASessionThatIsNotLiveReadsNothingAndShowsTheFailure)
{
    app().CuoWuXinXi = QStringLiteral("网络连接失败");
    setExamSession(QString(64, QLatin1Char('0')));
    EXPECT_FALSE(KaoShi_KaoTi(5).has_value());
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("网络连接失败"));
}

TEST_F(ExamSetTest, AnAnswerIsWrittenOnceAndAgainFromTheUpdatedSnapshot)
{
    std::vector<ExamRow> rows = readSet();
    ExamRow& row = rows[2];
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考题库 SET 标记人 = 'K001' WHERE 主键 = ?"), {row.key()}));
    row = readSet()[2];
    // The answer, the points the server's rule gives it (single choice, 1 point, answer
    // "A") and the server's own time.
    const auto stamped = [](qint64 key) {
        return test::serverScalar(QStringLiteral("SELECT abs(extract(epoch FROM localtimestamp(0) - 考试时间)) < 60"
                                                 " FROM 考题库 WHERE 主键 = ?"),
                                  {key})
            .toBool();
    };

    ASSERT_TRUE(HuiDa_KaoTi(row, QStringLiteral("B")));
    EXPECT_TRUE(stored(row.key()).startsWith(QStringLiteral("B||0|")));
    EXPECT_TRUE(stamped(row.key()));
    EXPECT_EQ(row.text(QStringLiteral("考试回答")), QStringLiteral("B"));
    EXPECT_EQ(row.text(QStringLiteral("标记人")), QString());

    // The snapshot row took the written values: a second answer needs no fresh read.
    ASSERT_TRUE(HuiDa_KaoTi(row, QStringLiteral("A")));
    EXPECT_TRUE(stored(row.key()).startsWith(QStringLiteral("A||1|")));

    // A row never touched since the draw (Null answer, mark and time).
    ASSERT_TRUE(HuiDa_KaoTi(rows[3], QString()));
    EXPECT_TRUE(stored(rows[3].key()).startsWith(QStringLiteral("||0|")));
    EXPECT_TRUE(stamped(rows[3].key()));
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(ExamSetTest, AStaleRowAnotherExamineesRowOrAnEndedSessionWriteNothing)
{
    std::vector<ExamRow> mine = readSet();
    std::vector<ExamRow> theirs = readSet(QStringLiteral("K002"));
    const QString before = examDigest();

    // Changed by another connection since it was read.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考题库 SET 考试回答 = 'C' WHERE 主键 = ?"), {mine[0].key()}));
    const QString changed = examDigest();
    EXPECT_NE(changed, before);
    EXPECT_FALSE(HuiDa_KaoTi(mine[0], QStringLiteral("A")));
    EXPECT_EQ(mine[0].text(QStringLiteral("考试回答")), QString()); // the snapshot keeps what it read

    // Another examinee's row, through this examinee's session.
    EXPECT_FALSE(HuiDa_KaoTi(theirs[0], QStringLiteral("A")));
    // An answer longer than the screen stores (20 characters).
    EXPECT_FALSE(HuiDa_KaoTi(mine[1], QString(21, QLatin1Char('A'))));
    // The examinee's own row through a session that has ended.
    const QString ended = examSession();
    endExamSession();
    setExamSession(ended);
    EXPECT_FALSE(HuiDa_KaoTi(mine[1], QStringLiteral("A")));
    EXPECT_EQ(examDigest(), changed);
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(ExamSetTest, BadInputIsARefusalAndAStaleRowIsNotWritten)
{
    std::vector<ExamRow> mine = readSet();
    const std::vector<ExamRow> theirs = readSet(QStringLiteral("K002"));
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考题库 SET 考试回答 = 'C' WHERE 主键 = ?"), {mine[0].key()}));
    const qint64 unknownKey =
        test::serverScalar(QStringLiteral("SELECT max(主键) + 1000 FROM 考题库")).toLongLong();
    const QString before = examDigest();
    // The server's answer as the client reads it, for a row as the screen read it.
    const auto answer = [&](const ExamRow& r, qint64 key, const QVariant& given) {
        const QDateTime time = db::toDateTime(r.value(QStringLiteral("考试时间")));
        return callServer(QStringLiteral("SELECT * FROM HuiDa_KaoTi(?, ?, ?, ?, ?::timestamp, ?)"),
                          {examSession(), key, r.value(QStringLiteral("考试回答")), r.value(QStringLiteral("标记人")),
                           time.isValid() ? QVariant(db::dateTimeText(time)) : QVariant(QMetaType(QMetaType::QString)),
                           given});
    };
    const struct {
        const char* what;
        const ExamRow& row;
        qint64 key;
        QVariant given;
        bool refused;
    } cases[] = {
        {"another examinee's row", theirs[0], theirs[0].key(), QStringLiteral("A"), true},
        {"an answer of 21 characters", mine[1], mine[1].key(), QString(21, QLatin1Char('A')), true},
        {"a Null answer", mine[1], mine[1].key(), QVariant(QMetaType(QMetaType::QString)), true},
        {"a row that is not there", mine[1], unknownKey, QStringLiteral("A"), true},
        {"a row changed since it was read", mine[0], mine[0].key(), QStringLiteral("A"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ServerOutcome out = answer(c.row, c.key, c.given);
        ASSERT_FALSE(out.failed());
        if (c.refused) {
            EXPECT_TRUE(out.refused());
        } else {
            ASSERT_TRUE(out.hasValue());
            EXPECT_EQ(out.value, 0);
            EXPECT_EQ(db::intOr(db::field(out.row, QStringLiteral("状态")), -1), 0); // the exam is open
        }
        EXPECT_EQ(examDigest(), before);
    }
    // The row the refusals named is still written by a right answer.
    ASSERT_TRUE(HuiDa_KaoTi(mine[1], QStringLiteral("A")));
    EXPECT_NE(examDigest(), before);
    EXPECT_TRUE(notes.messages.isEmpty());
}
