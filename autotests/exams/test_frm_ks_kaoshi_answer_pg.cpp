// The exam screen's answers, marks, minutes, sealing and hand-in, driven offscreen
// against the real server with sets drawn by the engine and the timer ticked directly.
#include "KsKaoShiFixture.h"

#include "platform/db/SqlValues.h"
#include "support/TickingNotifier.h"

using namespace vx;
using test::KsKaoShiTest;

namespace {

const QString kConflict = QStringLiteral("考试过程中，因多次修改同一道试题的数据，现需要重新提取远程数据！");
const QString kForced = QStringLiteral("考试时间已用完，已完成强制交卷！");
const QString kHandInQuestion = QStringLiteral("请确认是否【提交所有答案】，完成本次远程考试？");
const QString kFill = QStringLiteral("12345678901234567");

class KsAnswerTest : public KsKaoShiTest {
protected:
    // Single choice "s" (B, 2 points), multiple choice "m8" and "m9" (ABD, 4 points),
    // fill-in "f" (3 points): positions 1 to 4.
    void fourRows()
    {
        ASSERT_TRUE(question(QStringLiteral("s"), 2, QStringLiteral("B")));
        ASSERT_TRUE(question(QStringLiteral("m8"), 8, QStringLiteral("ABD")));
        ASSERT_TRUE(question(QStringLiteral("m9"), 9, QStringLiteral("ABD")));
        ASSERT_TRUE(question(QStringLiteral("f"), 14, kFill));
        ASSERT_EQ(drawSet({0, 0, 1, 2, 1, 0}), 4);
    }
    QString stored(int n) const { return rowValue(n, QStringLiteral("考试回答")).toString(); }
    // An answer stamps the server time of the login's link test (drawn rows hold 2010-1-1).
    // Answered just now: the server stamps its own time (a draw leaves 2010-01-01).
    bool answered(int n) const
    {
        const QDateTime when = rowValue(n, QStringLiteral("考试时间")).toDateTime();
        return when.isValid()
            && test::serverScalar(QStringLiteral("SELECT abs(extract(epoch FROM localtimestamp(0) - ?::timestamp)) < 60"),
                                  {db::dateTimeText(when)})
                   .toBool();
    }
    double score(int n) const { return rowValue(n, QStringLiteral("考试得分")).toDouble(); }
    // Ticks exactly the given letters on the shown question.
    void tickExactly(const QString& letters) const
    {
        const QString now = marks();
        for (int i = 0; i < 5; ++i) {
            const QChar l(u'A' + i);
            if ((now.at(i) == u'√') != letters.contains(l))
                click(QStringLiteral("Lab") + l);
        }
    }
    QStringList titles() const
    {
        QStringList out;
        for (const auto& m : notes.messages)
            out << m.title;
        return out;
    }
    void TearDown() override
    {
        if (m_refusing)
            refuseHandIn(false);
        KsKaoShiTest::TearDown();
    }
    // A trigger of this test's category that refuses the hand-in on the server (考毕否
    // turning true): a hand-in the server did not take.
    bool refuseHandIn(bool on)
    {
        m_refusing = on;
        if (!on)
            return adminDdl(QStringLiteral("DROP TRIGGER IF EXISTS ks_refuse ON 考生表; DROP FUNCTION IF EXISTS ks_refuse()"));
        return adminDdl(QStringLiteral("CREATE OR REPLACE FUNCTION ks_refuse() RETURNS trigger LANGUAGE plpgsql AS $$"
                                       " BEGIN IF NEW.考类 = '%1' AND NEW.考毕否 AND NOT OLD.考毕否"
                                       " THEN RAISE EXCEPTION 'refused'; END IF;"
                                       " RETURN NEW; END $$;"
                                       " CREATE TRIGGER ks_refuse BEFORE UPDATE ON 考生表 FOR EACH ROW EXECUTE FUNCTION ks_refuse()")
                            .arg(category()));
    }

private:
    bool m_refusing = false;
};

} // namespace

TEST_F(KsAnswerTest, ASingleChoiceIsStoredAtOnceAndChangedOnlyByOneTick)
{
    fourRows();
    loginAndOpen();
    click(QStringLiteral("LabB"));
    EXPECT_EQ(stored(1), QStringLiteral("B"));
    EXPECT_EQ(score(1), 2.0);
    EXPECT_TRUE(answered(1));
    EXPECT_EQ(numberColour(1), legend(1));
    EXPECT_TRUE(screen->refetchFlag(1));
    EXPECT_EQ(shownNumber(), 2);
    // Shown again (read again first): the tick on B; a second tick stores nothing.
    number(1)->click();
    EXPECT_FALSE(screen->refetchFlag(1));
    EXPECT_EQ(marks(), QStringLiteral("-√---"));
    EXPECT_EQ(text(QStringLiteral("lblLabels14")), QStringLiteral("B"));
    click(QStringLiteral("RichTextBox4")); // option C's box
    EXPECT_EQ(marks(), QStringLiteral("-√√--"));
    EXPECT_EQ(stored(1), QStringLiteral("B"));
    EXPECT_EQ(shownNumber(), 1);
    click(QStringLiteral("LabBok")); // the tick mark acts as its option
    EXPECT_EQ(stored(1), QStringLiteral("C"));
    EXPECT_EQ(score(1), 0.0);
    EXPECT_EQ(shownNumber(), 2);
    EXPECT_TRUE(notes.messages.isEmpty()); // the second answer met no conflict
}

TEST_F(KsAnswerTest, MultipleChoiceSubmitsItselfWhenEveryOptionIsTickedOrByTheButton)
{
    fourRows();
    loginAndOpen();
    number(2)->click();
    EXPECT_EQ(caption(QStringLiteral("ButHuiDa")), QStringLiteral("提交此回答"));
    EXPECT_TRUE(shown(QStringLiteral("ButHuiDa")));
    tickExactly(QStringLiteral("ABCD"));
    EXPECT_FALSE(answered(2));
    click(QStringLiteral("LabE")); // type 8: the fifth tick
    EXPECT_EQ(stored(2), QStringLiteral("ABCDE"));
    EXPECT_EQ(shownNumber(), 3);
    tickExactly(QStringLiteral("ABC"));
    EXPECT_FALSE(answered(3));
    click(QStringLiteral("LabD")); // type 9: the fourth tick
    EXPECT_EQ(stored(3), QStringLiteral("ABCD"));
    // "提交此回答" without a tick stores an empty answer worth nothing, coloured answered
    // now and unanswered at the next opening.
    number(2)->click();
    tickExactly(QString());
    key(Qt::Key_Return);
    EXPECT_TRUE(answered(2));
    EXPECT_EQ(rowValue(2, QStringLiteral("考试回答")).toString(), QString());
    EXPECT_FALSE(rowValue(2, QStringLiteral("考试回答")).isNull());
    EXPECT_EQ(score(2), 0.0);
    EXPECT_EQ(numberColour(2), legend(1));
    loginAndOpen();
    EXPECT_EQ(numberColour(2), legend(0));
}

TEST_F(KsAnswerTest, MultipleChoiceScoresPartsPerOptionUpToTheFullPoints)
{
    fourRows();
    struct Case {
        float perOption;
        const char* answer;
        double points;
    };
    const Case cases[] = {{0.5f, "AB", 1}, {0.5f, "ABD", 4}, {0.5f, "ABC", 0}, {3, "AB", 4}, {0, "AB", 0}};
    loginAndOpen();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + " at " + std::to_string(c.perOption));
        // The server scores with the category's 多选半分, whatever the screen holds.
        ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考类表 SET 多选半分 = ? WHERE 考类 = ?"), {c.perOption, category()}));
        number(2)->click();
        tickExactly(QString::fromUtf8(c.answer));
        click(QStringLiteral("ButHuiDa"));
        EXPECT_EQ(stored(2), QString::fromUtf8(c.answer));
        EXPECT_DOUBLE_EQ(score(2), c.points);
    }
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(KsAnswerTest, ATypedAnswerIsFoldedToAsciiWithoutBlanksAndComparedExactly)
{
    fourRows();
    loginAndOpen();
    number(4)->click();
    EXPECT_TRUE(shown(QStringLiteral("TextHuiDa")));
    struct Case {
        QString typed;
        QString stored;
        double points;
    };
    const Case cases[] = {
        // 20 characters, 3 of them blanks, with full-width digits: 17 stored.
        {QStringLiteral("１２３ ４５６ ７８９ 01234567"), kFill, 3},
        // More than 20 cannot be typed; the box keeps the first 20.
        {QStringLiteral("12345678901234567890XYZ"), QStringLiteral("12345678901234567890"), 0},
        {QStringLiteral("ａｂｃ"), QStringLiteral("abc"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        number(4)->click();
        child<QLineEdit>(QStringLiteral("TextHuiDa"))->setText(c.typed);
        click(QStringLiteral("ButHuiDa"));
        EXPECT_EQ(stored(4), c.stored);
        EXPECT_DOUBLE_EQ(score(4), c.points);
        EXPECT_EQ(shownNumber(), 1) << "wraps to the first";
    }
    // Shown again, the stored text is in the box.
    number(4)->click();
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("TextHuiDa"))->text(), QStringLiteral("abc"));
    // A lower-case answer against an upper-case one is wrong.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 总题库 SET 答案 = 'ABC' WHERE 发表号 = ?"), {id(QStringLiteral("f"))}));
    ASSERT_TRUE(setRow(4, QStringLiteral("考试回答 = NULL, 考试得分 = 0, 考试时间 = NULL"))); // both sides as read
    loginAndOpen();
    number(4)->click();
    child<QLineEdit>(QStringLiteral("TextHuiDa"))->setText(QStringLiteral("abc"));
    click(QStringLiteral("ButHuiDa"));
    EXPECT_EQ(stored(4), QStringLiteral("abc"));
    EXPECT_EQ(score(4), 0.0);
}

TEST_F(KsAnswerTest, ARowChangedOnTheServerIsReadAgainAndNothingIsOverwritten)
{
    fourRows();
    loginAndOpen();
    // Another connection (an administrator) writes the row after it was read.
    ASSERT_TRUE(setRow(1, QStringLiteral("考试回答 = 'D', 考试得分 = 0")));
    click(QStringLiteral("LabB"));
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text, kConflict);
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("重新提取数据"));
    EXPECT_EQ(stored(1), QStringLiteral("D"));
    // The position is shown from a fresh read: the server's answer, and the next answer
    // is written.
    EXPECT_EQ(shownNumber(), 1);
    EXPECT_EQ(text(QStringLiteral("lblLabels14")), QStringLiteral("D"));
    EXPECT_EQ(marks(), QStringLiteral("---√-"));
    tickExactly(QStringLiteral("B"));
    EXPECT_EQ(stored(1), QStringLiteral("B"));
    EXPECT_EQ(notes.messages.size(), 1);
}

TEST_F(KsAnswerTest, ARowOfAnotherExamineeOrALostServerStoresNothing)
{
    fourRows();
    loginAndOpen();
    app().KaoShengInfo.考试人 = QStringLiteral("K002");
    click(QStringLiteral("LabB"));
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("你不能回答{其它考生}的测试题！")});
    EXPECT_FALSE(answered(1));
    EXPECT_EQ(numberColour(1), legend(0));
    EXPECT_EQ(shownNumber(), 1);

    app().KaoShengInfo.考试人 = QStringLiteral("K001");
    app().CnnSql = test::unreachableString();
    app().CuoWuXinXi = QStringLiteral("网络连接失败");
    notes.clear();
    tickExactly(QStringLiteral("C"));
    ASSERT_GE(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text, kConflict);
    EXPECT_FALSE(answered(1));
    EXPECT_EQ(numberColour(1), legend(0));
    EXPECT_EQ(shownNumber(), 1);
    EXPECT_TRUE(screen->refetchFlag(1)); // read again once the server is back
    app().CnnSql = test::serverString();
    notes.clear();
    number(1)->click();
    EXPECT_FALSE(screen->refetchFlag(1));
    tickExactly(QStringLiteral("B"));
    EXPECT_EQ(stored(1), QStringLiteral("B"));
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(KsAnswerTest, AMarkColoursTheQuestionUntilAnsweredAndIsNotKept)
{
    fourRows();
    loginAndOpen();
    click(QStringLiteral("CmdBiaoJi"));
    EXPECT_EQ(numberColour(1), legend(2));
    click(QStringLiteral("LabB"));
    EXPECT_EQ(numberColour(1), legend(1));
    click(QStringLiteral("CmdBiaoJi")); // on question 2 now
    EXPECT_EQ(numberColour(2), legend(2));
    EXPECT_EQ(rowValue(2, QStringLiteral("标记人")).toString(), QString()); // the mark is the screen's only
    loginAndOpen();
    EXPECT_EQ(numberColour(2), legend(0));
    EXPECT_EQ(numberColour(1), legend(1));
}

TEST_F(KsAnswerTest, EveryMinuteIsStoredAndTheLastOneHandsInByForce)
{
    fourRows();
    ASSERT_TRUE(setExaminee(QStringLiteral("已用分钟 = 88")));
    loginAndOpen();
    click(QStringLiteral("LabB")); // 2 of 13 points
    ASSERT_TRUE(pass(60));
    ticks(59);
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("已用分钟")).toInt(), 88);
    ticks(1); // the server counts the minute by its own clock
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("已用分钟")).toInt(), 89);
    EXPECT_EQ(text(QStringLiteral("labTime1")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("labTime2")), QStringLiteral("90"));
    EXPECT_TRUE(notes.messages.isEmpty());
    ASSERT_TRUE(pass(60));
    ticks(60);
    // No question: the report, then the forced hand-in's message.
    ASSERT_EQ(notes.messages.size(), 2);
    EXPECT_FALSE(notes.messages[0].question);
    EXPECT_FALSE(notes.messages[0].text.isEmpty());
    EXPECT_EQ(notes.messages[1].text, kForced);
    EXPECT_FALSE(screen->examMode());
    EXPECT_FALSE(screen->timerActive());
    EXPECT_TRUE(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("考毕否")).toBool());
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("已用分钟")).toInt(), 90);
    EXPECT_FLOAT_EQ(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("百分分")).toFloat(), 15.38f);
    ticks(120); // view mode counts nothing
    EXPECT_EQ(notes.messages.size(), 2);
}

TEST_F(KsAnswerTest, AForcedHandInThatFailsSaysNothingOfItAndTriesAgainNextMinute)
{
    fourRows();
    ASSERT_TRUE(setExaminee(QStringLiteral("已用分钟 = 89")));
    loginAndOpen();
    ASSERT_TRUE(refuseHandIn(true));
    ASSERT_TRUE(pass(60));
    ticks(60);
    // The server did not take it: its failure, no report.
    EXPECT_EQ(notes.texts(), QStringList{app().CuoWuXinXi});
    EXPECT_TRUE(screen->examMode());
    EXPECT_TRUE(screen->timerActive());
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("已用分钟")).toInt(), 90);
    ASSERT_TRUE(refuseHandIn(false));
    notes.clear();
    ticks(60);
    EXPECT_EQ(notes.messages.size(), 2);
    EXPECT_EQ(notes.texts().value(1), kForced);
    EXPECT_FALSE(screen->examMode());
}

// The server hands in at the login an exam whose time is used up: the screen opens on
// the result.
TEST_F(KsAnswerTest, AnExamWhoseTimeIsUsedUpAtTheLoginOpensHandedIn)
{
    fourRows();
    ASSERT_TRUE(setRow(1, QStringLiteral("考试回答 = 'B', 考试得分 = 2")));
    ASSERT_TRUE(setExaminee(QStringLiteral("已用分钟 = 95, 登录次数 = 1")));
    loginAndOpen();
    EXPECT_FALSE(screen->examMode());
    EXPECT_EQ(caption(QStringLiteral("dcButTiJiao")), QStringLiteral("查看成绩"));
    EXPECT_TRUE(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("考毕否")).toBool());
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("已用分钟")).toInt(), 90);
    EXPECT_FLOAT_EQ(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("百分分")).toFloat(), 15.38f);
    EXPECT_EQ(numberColour(1), legend(3));
    EXPECT_TRUE(notes.messages.isEmpty());
}

// An answer the server refuses because the time is up or 有效日 has passed: the examinee
// sees the result of the hand-in the server made of the stored answers, then why; the
// late answer is not taken.
TEST_F(KsAnswerTest, AnAnswerTheServerRefusesAsTheExamIsOverShowsItsHandInAndWhy)
{
    struct Case {
        const char* name;
        const char* closing; // on K001's row, after the first answer
        QString reason;
    };
    const Case cases[] = {
        {"time", "计时时间 = 计时时间 - interval '130 seconds'", kForced},
        {"有效日", "有效日 = localtimestamp(0) - interval '1 second'",
         QStringLiteral("本次考试已过有效日，不能再答题，已按服务器保存的答案交卷！")},
    };
    fourRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(setExaminee(QStringLiteral("已用分钟 = 89, 已用余秒 = 0, 考毕否 = false, 有效日 = '2099-01-01'")));
        ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考题库 SET 考试回答 = '', 考试得分 = 0 WHERE 考类 = ?"), {category()}));
        notes.clear();
        loginAndOpen();
        click(QStringLiteral("LabB")); // 2 of 13 points, on question 1
        ASSERT_TRUE(setExaminee(QString::fromUtf8(c.closing)));
        click(QStringLiteral("LabA")); // question 2 (multiple choice): one tick
        click(QStringLiteral("ButHuiDa"));
        ASSERT_EQ(notes.messages.size(), 2);
        EXPECT_EQ(notes.messages[0].text, TongJi_KaoShi(QStringLiteral("K001"), category()));
        EXPECT_EQ(notes.messages[1].text, c.reason);
        EXPECT_FALSE(screen->examMode());
        EXPECT_FALSE(screen->timerActive());
        EXPECT_EQ(stored(2), QString());
        EXPECT_TRUE(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("考毕否")).toBool());
        EXPECT_FLOAT_EQ(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("百分分")).toFloat(), 15.38f);
        EXPECT_EQ(numberColour(1), legend(3));
        EXPECT_EQ(numberColour(2), legend(4));
    }
}

TEST_F(KsAnswerTest, TheTimeRunningOutBehindTheHandInQuestionHandsInOnce)
{
    fourRows();
    ASSERT_TRUE(setExaminee(QStringLiteral("已用分钟 = 89")));
    test::TickingNotifier ticking;
    loginAndOpen();
    ASSERT_TRUE(pass(60));
    ticking.screen = screen.get();
    ticking.ticksWhileUp = 60;
    click(QStringLiteral("dcButTiJiao"));
    // The question, then (once it has closed) the minute, the forced hand-in's report
    // and message; the Yes finds the exam handed in.
    ASSERT_EQ(ticking.messages.size(), 3);
    EXPECT_EQ(ticking.messages[0].text, kHandInQuestion);
    EXPECT_EQ(ticking.messages[2].text, kForced);
    EXPECT_FALSE(screen->examMode());
}

// Sealed after a minute of an exam, logged in again minutes later: the server's clock
// stood still meanwhile, so the exam resumes with the time it had left and takes answers.
TEST_F(KsAnswerTest, SealingStopsTheServersClockAndTheNextOpeningResumes)
{
    fourRows();
    ASSERT_TRUE(setExaminee(QStringLiteral("考试分钟 = 2")));
    loginAndOpen();
    click(QStringLiteral("LabB"));
    ticks(30);
    ASSERT_TRUE(pass(70));
    notes.answers = {false};
    click(QStringLiteral("dcButMyExit"));
    EXPECT_EQ(notes.messages.value(0).text, QStringLiteral("请确认，是否要封卷，有时间再来考试？"));
    EXPECT_EQ(notes.messages.value(0).title, QStringLiteral("封卷"));
    EXPECT_TRUE(screen->isVisible());
    screen->close(); // the window manager's close asks the same
    EXPECT_EQ(notes.messages.size(), 2);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("已用分钟")).toInt(), 1);
    EXPECT_TRUE(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("计时时间")).isNull());
    EXPECT_FALSE(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("考毕否")).toBool());

    // Three minutes later (the first login four minutes back).
    ASSERT_TRUE(setExaminee(QStringLiteral("考试日 = localtimestamp(0) - interval '4 minutes'")));
    notes.clear();
    loginAndOpen();
    EXPECT_TRUE(screen->examMode());
    EXPECT_EQ(text(QStringLiteral("labTime1")), QStringLiteral("1"));
    EXPECT_EQ(numberColour(1), legend(1));
    EXPECT_EQ(marks(), QStringLiteral("-√---"));
    tickExactly(QStringLiteral("C"));
    EXPECT_EQ(stored(1), QStringLiteral("C"));
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_TRUE(screen->examMode());
}

TEST_F(KsAnswerTest, HandingInStoresThePercentageShowsTheReportAndTurnsToViewMode)
{
    fourRows();
    // 60 points possible, 37.5 earned.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考题库 SET 得分数 = 15 WHERE 考类 = ?"), {category()}));
    ASSERT_TRUE(setRow(1, QStringLiteral("考试回答 = 'B', 考试得分 = 15")));
    ASSERT_TRUE(setRow(2, QStringLiteral("考试回答 = 'ABD', 考试得分 = 15")));
    ASSERT_TRUE(setRow(3, QStringLiteral("考试回答 = 'AB', 考试得分 = 7.5")));
    loginAndOpen();
    number(2)->click();
    notes.answers = {false};
    click(QStringLiteral("dcButTiJiao"));
    EXPECT_TRUE(screen->examMode());
    EXPECT_EQ(notes.messages.value(0).text, kHandInQuestion);
    EXPECT_EQ(notes.messages.value(0).title, QStringLiteral("是要交卷吗？"));
    notes.clear();
    click(QStringLiteral("dcButTiJiao"));
    ASSERT_EQ(notes.messages.size(), 2);
    const QString report = notes.messages[1].text;
    EXPECT_EQ(report, TongJi_KaoShi(QStringLiteral("K001"), category()));
    EXPECT_FALSE(report.isEmpty());
    EXPECT_FLOAT_EQ(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("百分分")).toFloat(), 62.5f);
    EXPECT_FLOAT_EQ(app().KaoShengInfo.百分分, 62.5f);
    EXPECT_TRUE(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("考毕否")).toBool());
    EXPECT_FALSE(screen->examMode());
    EXPECT_EQ(caption(QStringLiteral("dcButMyExit")), QStringLiteral("退出"));
    EXPECT_FALSE(shown(QStringLiteral("cmdNext")));
    EXPECT_FALSE(shown(QStringLiteral("CmdBiaoJi")));
    EXPECT_FALSE(screen->timerActive());
    EXPECT_EQ(shownNumber(), 2); // the remembered question, in view mode
    EXPECT_EQ(caption(QStringLiteral("ButHuiDa")), QStringLiteral("OK! ==> 下一题"));
    EXPECT_EQ(numberColour(1), legend(3));
    EXPECT_EQ(numberColour(3), legend(4));
    EXPECT_EQ(numberColour(4), legend(4));

    // The report again; then with the server gone.
    notes.clear();
    click(QStringLiteral("dcButTiJiao"));
    EXPECT_EQ(notes.texts(), QStringList{report});
    app().CnnSql = test::unreachableString();
    notes.clear();
    click(QStringLiteral("dcButTiJiao"));
    EXPECT_EQ(notes.texts().value(notes.messages.size() - 1), QStringLiteral("网络出现异常了！"));
    click(QStringLiteral("dcButMyExit"));
    EXPECT_FALSE(screen->isVisible());
}

// A hand-in the server did not take shows its failure and no report: the exam stays
// open here and on the server, and can be handed in again.
TEST_F(KsAnswerTest, AHandInTheServerDidNotTakeShowsNoReportAndKeepsTheExamOpen)
{
    fourRows();
    loginAndOpen();
    ASSERT_TRUE(refuseHandIn(true));
    click(QStringLiteral("dcButTiJiao"));
    EXPECT_EQ(notes.texts(), (QStringList{kHandInQuestion, app().CuoWuXinXi}));
    EXPECT_TRUE(screen->examMode());
    EXPECT_TRUE(screen->timerActive());
    EXPECT_FALSE(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("考毕否")).toBool());
    ASSERT_TRUE(refuseHandIn(false));
    notes.clear();
    click(QStringLiteral("dcButTiJiao"));
    EXPECT_FALSE(screen->examMode());
    EXPECT_TRUE(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("考毕否")).toBool());
}

TEST_F(KsAnswerTest, ALostServerAtAMinuteOrAtTheHandInLosesNothing)
{
    fourRows();
    ASSERT_TRUE(setExaminee(QStringLiteral("已用分钟 = 10")));
    loginAndOpen();
    app().CuoWuXinXi = QStringLiteral("网络连接失败");
    app().CnnSql = test::unreachableString();
    ticks(60);
    EXPECT_FALSE(notes.messages.isEmpty()); // the minute write's own message
    EXPECT_EQ(text(QStringLiteral("labTime1")), QStringLiteral("80"));
    EXPECT_TRUE(screen->examMode());

    // The hand-in cannot reach the server: its failure, no report, the exam stays open.
    notes.clear();
    click(QStringLiteral("dcButTiJiao"));
    EXPECT_EQ(notes.texts(), (QStringList{kHandInQuestion, app().CuoWuXinXi}));
    EXPECT_TRUE(screen->examMode());
    EXPECT_TRUE(screen->timerActive());
    EXPECT_FALSE(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("考毕否")).toBool());

    // Back again: the server's clock ran on meanwhile.
    app().CnnSql = test::serverString();
    notes.clear();
    ASSERT_TRUE(pass(120));
    ticks(60);
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K001"), QStringLiteral("已用分钟")).toInt(), 12);
    EXPECT_EQ(text(QStringLiteral("labTime1")), QStringLiteral("78"));
}
