// Scoring an examinee and ranking a category on the real server.
#include "ExamServerFixture.h"

#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKaoShiLogin.h"
#include "core/MekSqlKaoShiSet.h"

using namespace vx;
using test::ExamServerTest;

namespace {

// One row for 考题库 as a test wants it. The right counts follow from comparing `answer` with
// `correct`, while the reported points are the sum of `earned`, so the two are set independently:
// a wrong answer may still carry part of its points.
struct Row {
    int type;
    float points;
    QVariant answer;  // 考试回答
    QVariant correct; // 正确答案
    float earned;
};

// Puts exam rows straight into the server's table instead of drawing them from a question bank, so
// a test picks every type, answer and score itself, then reads back what scoring wrote into the
// examinee's row.
class ExamScoringTest : public ExamServerTest {
protected:
    // Stops at the first insert that fails and leaves the earlier rows in place. The examinee
    // needs no row of its own, which a later test uses for a name that is not on the roster.
    bool addRows(const QString& examinee, const std::vector<Row>& rows)
    {
        // The braced list is evaluated left to right, so the 发表号 takes `order` before the
        // increment and 顺序号 takes it after: the first row is q0 with 顺序号 1.
        int order = 0;
        for (const Row& r : rows)
            if (!test::serverExec(QStringLiteral("INSERT INTO 考题库 (考类, 考试人, 发表号, 性质, 得分数, 考试回答, 正确答案, 考试得分, 顺序号)"
                                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                  {category(), examinee, QStringLiteral("q%1").arg(order), QString::number(r.type), r.points,
                                   r.answer, r.correct, r.earned, ++order}))
                return false;
        return true;
    }
    // Reads total and right count in pairs, overall and then per kind, followed by percentage,
    // total points, the handed-in flag and the minutes. concat_ws leaves out a Null instead of
    // keeping its place, so a Null column would shorten the list and fail the comparison.
    QString stats(const QString& examinee)
    {
        return examineeValue(category(), examinee,
                             QStringLiteral("concat_ws(',', 总题数, 总对数, 知识题数, 知识对数, 判断题数, 判断对数, 单选题数,"
                                            " 单选对数, 多选题数, 多选对数, 填空题数, 填空对数, 解答题数, 解答对数, 百分分, 总题分,"
                                            " 考毕否, 已用分钟)"))
            .toString();
    }
};

// The report separates its fields with ideographic spaces (U+3000), not ASCII blanks; the expected
// texts must use the same character and the same number of them.
const QString kGap2 = QString(2, QChar(0x3000));
const QString kGap3 = QString(3, QChar(0x3000));
const QString kGap5 = QString(5, QChar(0x3000));

} // namespace

TEST_F(ExamScoringTest, AnExamineeWithoutRowsScoresZero)
{
    // The row starts with stale results (60 questions, 50 percent), so zeros afterwards prove that
    // scoring overwrote them rather than skipped an examinee without questions.
    ASSERT_GT(addExaminee(category(), QStringLiteral("z1"), {{QStringLiteral("总题数"), 60}, {QStringLiteral("百分分"), 50},
                                                              {QStringLiteral("已用分钟"), 9}, {QStringLiteral("考毕否"), true}}),
              0);
    // With no possible points there is nothing to divide by, and the percentage is reported as
    // 0.00 instead of the call failing.
    EXPECT_EQ(TongJi_KaoShi(QStringLiteral("z1"), category()),
              QStringLiteral("[考生]：z1") + kGap5 + QStringLiteral("[考类]：") + category() + QStringLiteral("\r\n\r\n")
                  + QStringLiteral("总题数：0") + kGap2 + QStringLiteral("总对数：0") + kGap2 + QStringLiteral("总题分：0.00") + kGap2
                  + QStringLiteral("考生综合得分：0.00\r\n\r\n")
                  + QStringLiteral("知识题：0/0") + kGap3 + QStringLiteral("判断题：0/0") + kGap3 + QStringLiteral("单选题：0/0\r\n\r\n")
                  + QStringLiteral("多选题：0/0") + kGap3 + QStringLiteral("填空题：0/0") + kGap3 + QStringLiteral("解答题：0/0\r\n\r\n")
                  + QStringLiteral("折算为百分制后，[实际得分] = 0.00 分。"));
    // Only the results are reset: the handed-in flag and the 9 minutes used stay as they were.
    EXPECT_EQ(stats(QStringLiteral("z1")), QStringLiteral("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,t,9"));
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(ExamScoringTest, SixtyRowsWorthAHundredPointsWithFortyFiveRight)
{
    // Twenty rows of one point, all right: 20 of 20 points.
    std::vector<Row> rows;
    for (int i = 0; i < 20; ++i)
        rows.push_back({1, 1, QStringLiteral("A"), QStringLiteral("A"), 1});
    // Types 2 to 5 all count as single choice. Fifteen of the twenty are right, for 15 of 20
    // points.
    for (int i = 0; i < 20; ++i)
        rows.push_back({2 + i % 4, 1, QStringLiteral("B"), i < 15 ? QStringLiteral("B") : QStringLiteral("C"), i < 15 ? 1.0f : 0.0f});
    // Types 8 to 11 all count as multiple choice, at 3 points each. Ten right ones earn 30 and ten
    // wrong ones 1.55 each, 15.5 together. The whole exam thus gives 20 + 15 + 30 + 15.5 = 80.5 of
    // 100, with 20 + 15 + 10 = 45 right.
    for (int i = 0; i < 20; ++i)
        rows.push_back({8 + i % 4, 3, QStringLiteral("AB"), i < 10 ? QStringLiteral("AB") : QStringLiteral("ABC"), i < 10 ? 3.0f : 1.55f});
    ASSERT_GT(addExaminee(category(), QStringLiteral("s1"), {{QStringLiteral("密码"), QStringLiteral("135790")},
                                                              {QStringLiteral("考毕否"), true}}),
              0);
    ASSERT_TRUE(addRows(QStringLiteral("s1"), rows));

    // The examinee scores the handed-in exam with the examinee session alone.
    setRemoteSession(QString());
    setExamSession(examineeSession(category(), QStringLiteral("s1")));
    // The report has five text lines with an empty one between each two, hence nine parts with the
    // text at the even indexes.
    const QStringList lines = TongJi_KaoShi(QStringLiteral("s1"), category()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[2], QStringLiteral("总题数：60") + kGap2 + QStringLiteral("总对数：45") + kGap2 + QStringLiteral("总题分：100.00")
                            + kGap2 + QStringLiteral("考生综合得分：80.50"));
    EXPECT_EQ(lines[4], QStringLiteral("知识题：0/0") + kGap3 + QStringLiteral("判断题：20/20") + kGap3 + QStringLiteral("单选题：15/20"));
    EXPECT_EQ(lines[6], QStringLiteral("多选题：10/20") + kGap3 + QStringLiteral("填空题：0/0") + kGap3 + QStringLiteral("解答题：0/0"));
    EXPECT_EQ(lines[8], QStringLiteral("折算为百分制后，[实际得分] = 80.50 分。"));
    // The server prints the numbers without padding, so 80.5 and 100 here stand beside 80.50 and
    // 100.00 in the report.
    EXPECT_EQ(stats(QStringLiteral("s1")), QStringLiteral("60,45,0,0,20,20,20,15,20,10,0,0,0,0,80.5,100,t,0"));
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(ExamScoringTest, RightAnswersArePercentagesRoundedToTwoDecimals)
{
    // 3.5 possible and 2 earned; an empty answer (nothing answered) is wrong also against
    // an empty right answer, as is one against "AB"; "ab" is not "AB", and a Null on
    // either side is never right.
    const std::vector<Row> rows{
        {14, 1, QStringLiteral("答"), QStringLiteral("答"), 1},
        {0, 0.5f, QStringLiteral(""), QStringLiteral(""), 0},
        {15, 1, QStringLiteral("AB"), QStringLiteral("AB"), 1},
        {8, 1, QStringLiteral(""), QStringLiteral("AB"), 0},
        {9, 0, QStringLiteral("ab"), QStringLiteral("AB"), 0},
        {1, 0, QVariant(QMetaType::fromType<QString>()), QStringLiteral(""), 0},
        {1, 0, QStringLiteral(""), QVariant(QMetaType::fromType<QString>()), 0},
        {99, 0, QStringLiteral("A"), QStringLiteral("A"), 0}, // right, of no kind
    };
    ASSERT_GT(addExaminee(category(), QStringLiteral("r1")), 0);
    ASSERT_TRUE(addRows(QStringLiteral("r1"), rows));
    // 2 earned of 3.5 possible is 57.142..., reported as 57.14.
    const QString report = TongJi_KaoShi(QStringLiteral("r1"), category());
    EXPECT_TRUE(report.endsWith(QStringLiteral("[实际得分] = 57.14 分。"))) << report.toStdString();
    // The row of type 99 counts in the overall 8 questions and 3 right, but in none of the kinds:
    // their totals add up to 7 and their right counts to 2 (types 14 and 15).
    EXPECT_EQ(stats(QStringLiteral("r1")), QStringLiteral("8,3,1,0,2,0,0,0,2,0,1,1,1,1,57.14,3.5,f,0"));
}

TEST_F(ExamScoringTest, ARowWithoutPointsOrARefusedCallerChangesNothing)
{
    ASSERT_GT(addExaminee(category(), QStringLiteral("n1"), {{QStringLiteral("密码"), QStringLiteral("222222")}}), 0);
    ASSERT_TRUE(addRows(QStringLiteral("n1"), {{1, 1, QStringLiteral("A"), QStringLiteral("A"), 1}}));
    // Another examinee's session scores neither n1 nor anyone else.
    setExamSession(examineeSession(category(), QStringLiteral("n2")));
    const QString before = examDigest();
    // An empty text is how a refused scoring shows itself; a successful one returns a report even
    // for an examinee without questions.
    EXPECT_EQ(TongJi_KaoShi(QStringLiteral("n1"), category()), QString());
    EXPECT_EQ(TongJi_KaoShi(QStringLiteral("nobody"), category()), QString());

    // Without the exam session the call is no longer refused for its caller, so the next failure
    // comes from the missing points alone.
    setExamSession(QString());
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考题库 SET 考试得分 = NULL WHERE 考类 = ?"), {category()}));
    // Taken after the points were set to Null, so the comparison below sees only what the scoring
    // call itself would change.
    const QString withNull = examDigest();
    EXPECT_EQ(TongJi_KaoShi(QStringLiteral("n1"), category()), QString());
    EXPECT_EQ(examDigest(), withNull);
    // Shows that the digest notices a change in the exam rows; without this the equality above
    // would prove little.
    EXPECT_NE(before, withNull);
    // One message for each of the three failed calls: the two under n2's session and the one over
    // Null points.
    EXPECT_EQ(notes.texts(), QStringList(3, app().CuoWuXinXi));
}

TEST_F(ExamScoringTest, ExamineesRankByPercentageThenLessTimeUsed)
{
    struct Examinee {
        const char* id;
        QVariant percentage;
        int minutes;
        int seconds; // 已用余秒: the seconds the server counted beyond the minutes
        int rank;
    };
    // Percentage decides first, so c with 10 minutes still ranks behind g, h and i. At 90 percent
    // b's 25:59 beats a's 30:00, although a was added first. A Null percentage comes last, behind
    // a real 0.
    const Examinee examinees[] = {
        {"a", 90.0, 30, 0, 2}, {"b", 90.0, 25, 59, 1},
        // Equal results and minutes: the fewest seconds first, against the roster's order.
        {"g", 80.0, 20, 50, 5}, {"h", 80.0, 20, 30, 4}, {"i", 80.0, 20, 10, 3},
        {"c", 75.0, 10, 0, 6},
        {"d", 0.0, 0, 0, 7},   {"e", 0.0, 0, 0, 8}, // equal: in 主键 order
        {"f", QVariant(QMetaType::fromType<double>()), 0, 0, 9},
    };
    for (const Examinee& e : examinees)
        ASSERT_GT(addExaminee(category(), QString::fromUtf8(e.id),
                              {{QStringLiteral("百分分"), e.percentage}, {QStringLiteral("已用分钟"), e.minutes},
                               {QStringLiteral("已用余秒"), e.seconds}, {QStringLiteral("考类排名"), 7}}),
                  0);
    // An examinee of the same name in another category; its rank of 7 must survive the ranking
    // below.
    ASSERT_GT(addExaminee(category(QStringLiteral("B")), QStringLiteral("a"), {{QStringLiteral("考类排名"), 7}}), 0);

    const QString zolSession = remoteSession();
    // An examinee's session in place of the administrator's must not rank: the call fails with a
    // message and the rank stays at the 7 it was given.
    setRemoteSession(examineeSession(category(), QStringLiteral("a")));
    EXPECT_FALSE(PaiMing_KaoLei(category()));
    EXPECT_EQ(notes.texts(), QStringList{app().CuoWuXinXi});
    EXPECT_EQ(examineeValue(category(), QStringLiteral("a"), QStringLiteral("考类排名")).toInt(), 7);

    setRemoteSession(zolSession);
    EXPECT_TRUE(PaiMing_KaoLei(category()));
    for (const Examinee& e : examinees)
        EXPECT_EQ(examineeValue(category(), QString::fromUtf8(e.id), QStringLiteral("考类排名")).toInt(), e.rank) << e.id;
    EXPECT_EQ(examineeValue(category(QStringLiteral("B")), QStringLiteral("a"), QStringLiteral("考类排名")).toInt(), 7);
    // Still the one message from the refused call; the successful ranking adds none.
    EXPECT_EQ(notes.messages.size(), 1);
}

TEST_F(ExamScoringTest, ACategoryScoredInOneRunGivesEveryExamineeWhatScoringThemOneByOneGives)
{
    // The thirds count as 0.33: 1.83 earned of 3.33 possible gives 54.95 percent, where unrounded
    // thirds would give 55.00.
    const std::vector<Row> rowsA{{1, 1, QStringLiteral("A"), QStringLiteral("A"), 1},
                                {9, 2, QStringLiteral("AB"), QStringLiteral("ABD"), 0.5f},
                                {15, 1.0f / 3.0f, QStringLiteral("x"), QStringLiteral("x"), 1.0f / 3.0f}};
    const std::vector<Row> rowsB{{14, 2, QStringLiteral("y"), QStringLiteral("z"), 0},
                                {2, 1, QStringLiteral("C"), QStringLiteral("C"), 1}};
    // All three start with stale results. c gets no rows, so the run must bring it to zero rather
    // than pass it over.
    for (const char* e : {"a", "b", "c"})
        ASSERT_GT(addExaminee(category(), QString::fromUtf8(e), {{QStringLiteral("百分分"), 11}, {QStringLiteral("总题数"), 70}}), 0);
    ASSERT_GT(addExaminee(category(QStringLiteral("B")), QStringLiteral("a"), {{QStringLiteral("总题数"), 70}}), 0);
    ASSERT_TRUE(addRows(QStringLiteral("a"), rowsA));
    ASSERT_TRUE(addRows(QStringLiteral("b"), rowsB));
    ASSERT_TRUE(addRows(QStringLiteral("nobody"), rowsB)); // rows without an examinee row

    const QString before = examDigest();
    const QString zolSession = remoteSession();
    ASSERT_TRUE(expire(zolSession));
    // A failed run returns -1, which keeps it apart from a count of examinees, and changes no row.
    EXPECT_EQ(TongJi_KaoLei(category()), -1);
    EXPECT_EQ(examDigest(), before);
    EXPECT_EQ(notes.texts(), QStringList{app().CuoWuXinXi});

    signIn(QStringLiteral("Zol"));
    // Counts the examinees on the roster of this category: c is included without questions,
    // "nobody" is not despite having some.
    EXPECT_EQ(TongJi_KaoLei(category()), 3);
    const QStringList batch{stats(QStringLiteral("a")), stats(QStringLiteral("b")), stats(QStringLiteral("c"))};
    EXPECT_EQ(batch[0], QStringLiteral("3,2,0,0,1,1,0,0,1,0,0,0,1,1,54.95,3.33,f,0"));
    EXPECT_EQ(batch[2], QStringLiteral("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,f,0"));
    for (const char* e : {"a", "b", "c"})
        EXPECT_FALSE(TongJi_KaoShi(QString::fromUtf8(e), category()).isEmpty());
    // Scoring each one alone rewrites the same columns, so equal rows mean that both ways agree,
    // rounding included.
    EXPECT_EQ((QStringList{stats(QStringLiteral("a")), stats(QStringLiteral("b")), stats(QStringLiteral("c"))}), batch);
    EXPECT_EQ(examineeValue(category(QStringLiteral("B")), QStringLiteral("a"), QStringLiteral("总题数")).toInt(), 70);
    EXPECT_EQ(notes.messages.size(), 1);
}

TEST_F(ExamScoringTest, TheRosterRightIsDecidedFromTheCallersServerRowAtEachCall)
{
    // Gly's own level comes back after the test.
    const QVariant glyLevel = test::serverScalar(QStringLiteral("SELECT 信誉度 FROM 用户表 WHERE 用户号 = 'Gly'"));
    ASSERT_GT(addExaminee(category(), QStringLiteral("a")), 0);
    struct Case {
        const char* user;
        int level;
        bool allowed;
    };
    // One session per user: a level changed on the server counts at the session's next call.
    for (const Case c : {Case{"Zol", 8, true}, Case{"Zol", 7, false}, Case{"Zol", 8, true}, Case{"Gly", 8, true},
                         Case{"Gly", 7, false}, Case{"zol", 9, false}}) {
        SCOPED_TRACE(std::string(c.user) + ' ' + std::to_string(c.level));
        ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 信誉度 = ? WHERE 用户号 = ?"), {c.level, QString::fromUtf8(c.user)}));
        // Signs in only when the user changes. Zol's 8, 7, 8 therefore run in one session, which
        // shows that the level is read at each call and not kept from the sign-in.
        if (app().MyUserInfo.用户号 != QString::fromUtf8(c.user))
            signIn(QString::fromUtf8(c.user));
        notes.clear();
        EXPECT_EQ(PaiMing_KaoLei(category()), c.allowed);
        EXPECT_EQ(notes.messages.size(), c.allowed ? 0 : 1);
    }
    test::serverExec(QStringLiteral("UPDATE 用户表 SET 信誉度 = ? WHERE 用户号 = 'Gly'"), {glyLevel});
}

// A knowledge card whose right answer is empty, in a real exam: left unanswered by one
// examinee and answered with nothing by another (a client calling by hand), it earns
// nothing and counts wrong for both; the counts and the points of the hand-in agree.
TEST_F(ExamScoringTest, AnUnansweredKnowledgeCardCountsWrongAndEarnsNothing)
{
    const QString password = QStringLiteral("357913");
    // Each pair is a type and a number of questions: one knowledge card and two true/false
    // questions, matching the counts of the category below.
    ASSERT_TRUE(addBank({{0, 1}, {1, 2}}));
    // Must come before the draw, so that the exam's own row already carries the empty right
    // answer.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 总题库 SET 答案 = '' WHERE 试卷号 = ? AND 性质 = '0'"), {paper()}));
    // The exam is worth 0.5 + 2 × 1 = 2.5 points. With only the two true/false questions right,
    // that makes 2 of 2.5, or 80 percent.
    ASSERT_TRUE(addCategory(category(), paperCondition(),
                            {{QStringLiteral("总题数"), 3}, {QStringLiteral("知识题数"), 1}, {QStringLiteral("判断题数"), 2},
                             {QStringLiteral("单选题数"), 0}, {QStringLiteral("多选题数"), 0}, {QStringLiteral("填空题数"), 0},
                             {QStringLiteral("解答题数"), 0}, {QStringLiteral("知识题分"), 0.5}, {QStringLiteral("判断题分"), 1}}));
    const QString examinees[] = {QStringLiteral("u1"), QStringLiteral("u2")};
    for (const QString& who : examinees) {
        ASSERT_GT(addExaminee(category(), who, {{QStringLiteral("密码"), password}}), 0);
        ASSERT_EQ(ReadKaoLei(category()), 1);
        ASSERT_EQ(ShengCheng_KaoTi(who, category()), 3);
    }
    ASSERT_TRUE(keepOpen(category()));
    // The same text serves both examinees, with %1 filled in by the name: nothing answered and an
    // empty answer must give the same report.
    const QString expectedReport = QStringLiteral("[考生]：%1") + kGap5 + QStringLiteral("[考类]：") + category()
        + QStringLiteral("\r\n\r\n") + QStringLiteral("总题数：3") + kGap2 + QStringLiteral("总对数：2") + kGap2
        + QStringLiteral("总题分：2.50") + kGap2 + QStringLiteral("考生综合得分：2.00\r\n\r\n") + QStringLiteral("知识题：0/1") + kGap3
        + QStringLiteral("判断题：2/2") + kGap3 + QStringLiteral("单选题：0/0\r\n\r\n") + QStringLiteral("多选题：0/0") + kGap3
        + QStringLiteral("填空题：0/0") + kGap3 + QStringLiteral("解答题：0/0\r\n\r\n")
        + QStringLiteral("折算为百分制后，[实际得分] = 80.00 分。");
    for (const QString& who : examinees) {
        SCOPED_TRACE(who.toStdString());
        ASSERT_EQ(ReadKaoSheng(category(), who), 1);
        ASSERT_EQ(recordExamLogin(category(), who, password, QStringLiteral("张三"), QString(), QString()), 1);
        auto set = KaoShi_KaoTi(3);
        ASSERT_TRUE(set && set->size() == 3u);
        // The set in draw order: the knowledge card first, then the two true/false questions.
        ASSERT_TRUE(HuiDa_KaoTi((*set)[1], QStringLiteral("A")));
        ASSERT_TRUE(HuiDa_KaoTi((*set)[2], QStringLiteral("A")));
        // Only u2 stores an empty answer; u1 leaves the card untouched. The statement hands back
        // the answer, marker and time just read from the card, and a result of 1 means the answer
        // was accepted.
        if (who == examinees[1]) {
            test::ClientSession client;
            ASSERT_TRUE(client.isOpen());
            EXPECT_EQ(client.scalar(QStringLiteral("SELECT h.结果 FROM KaoShi_KaoTi('%1', 1) k, HuiDa_KaoTi('%1', k.主键, k.考试回答,"
                                                   " k.标记人, k.考试时间, '') h")
                                        .arg(examSession()))
                          .toInt(),
                      1);
        }
        // concat_ws drops a Null together with its separator, so the three bars in a row show that
        // right answer and answer are both empty strings, for u1's untouched card too.
        const QString card = test::serverScalar(QStringLiteral("SELECT concat_ws('|', 性质, 正确答案, 考试回答, 得分数, 考试得分) FROM 考题库"
                                                               " WHERE 考类 = ? AND 考试人 = ? AND 顺序号 = 1"),
                                                {category(), who})
                                 .toString();
        EXPECT_EQ(card, QStringLiteral("0|||0.5|0")); // type, right answer, answer, points, earned
        const auto handIn = FinishKaoShi();
        ASSERT_TRUE(handIn.has_value());
        EXPECT_FLOAT_EQ(handIn->percentage, 80.0f);
        // Scoring again after the hand-in must arrive at the same 80 percent that the hand-in
        // returned.
        EXPECT_EQ(TongJi_KaoShi(who, category()), expectedReport.arg(who));
        EXPECT_EQ(stats(who), QStringLiteral("3,2,1,0,2,2,0,0,0,0,0,0,0,0,80,2.5,t,0"));
        // Ends this examinee's session before the next one logs in.
        endExamSession();
    }
    EXPECT_TRUE(notes.messages.isEmpty()) << notes.texts().join(QLatin1Char('|')).toStdString();
}
