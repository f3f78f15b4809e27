// The exam clock on the real server: the examinee logs in through the program's exam
// login, and time counts only while the exam screen is open (from each login to the seal,
// the hand-in or the screen's last call). The passing of screen time is made by moving
// the server's clock mark back as the superuser, never by sleeping; a seal leaves no mark,
// so a wait while sealed needs none. An exam over by time or 有效日 is handed in as the
// server holds it, and every call of the screen says so.
#include "ExamServerFixture.h"

#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKaoShiLogin.h"
#include "core/MekSqlKaoShiSet.h"

using namespace vx;
using test::ExamServerTest;

namespace {

const QString kPassword = QStringLiteral("246810");
const QString kK1 = QStringLiteral("K1");

class ExamClockTest : public ExamServerTest {
protected:
    void SetUp() override
    {
        ExamServerTest::SetUp();
        ASSERT_TRUE(addTrueFalseExam(2));
        for (const QString& who : {kK1, QStringLiteral("K2")}) {
            ASSERT_GT(addExaminee(category(), who, {{QStringLiteral("密码"), kPassword}}), 0);
            ASSERT_EQ(ReadKaoLei(category()), 1);
            ASSERT_EQ(ShengCheng_KaoTi(who, category()), 3);
        }
        ASSERT_TRUE(keepOpen(category()));
    }

    // The program's exam login (the examinee's row into KaoShengInfo, the session kept).
    bool login(const QString& who = kK1)
    {
        return ReadKaoLei(category()) == 1 && ReadKaoSheng(category(), who) == 1
            && checkExamPassword(category(), who, kPassword) == 1
            && recordExamLogin(category(), who, kPassword, QStringLiteral("张三"), QStringLiteral("一部"),
                               QStringLiteral("123"))
                   == 1;
    }
    bool pass(int seconds, const QString& who = kK1) { return passExamTime(category(), who, seconds); }
    QVariant value(const QString& column, const QString& who = kK1) const { return examineeValue(category(), who, column); }
    int usedSeconds(const QString& who = kK1) const { return examineeUsedSeconds(category(), who); }
    bool running(const QString& who = kK1) const { return !value(QStringLiteral("计时时间"), who).isNull(); }
    bool handedIn(const QString& who = kK1) const { return value(QStringLiteral("考毕否"), who).toBool(); }
    // An answer to the question at position n (1-3) of the session's examinee.
    bool answer(int n, const QString& text, ExamState* state = nullptr)
    {
        auto set = KaoShi_KaoTi(3);
        return set && set->size() == 3u && HuiDa_KaoTi((*set)[size_t(n - 1)], text, state);
    }
    QString storedAnswers(const QString& who = kK1) const
    {
        return examRows(category(), who, QStringLiteral("coalesce(考试回答, '')")).join(QLatin1Char(','));
    }
};

// A clock call's answer as one comparable text.
std::string said(const std::optional<ExamClock>& c)
{
    return c ? std::to_string(c->usedMinutes) + "/" + std::to_string(int(c->state)) : std::string("failed");
}

} // namespace

// The walk that failed before: sealed after 1 of 2 minutes, logged in again minutes
// later, the exam takes answers and the last minute, and the hand-in takes the server's
// minutes whatever the client holds.
TEST_F(ExamClockTest, ASealedExamResumesWithTheTimeItHadLeft)
{
    ASSERT_TRUE(login());
    EXPECT_TRUE(running());
    EXPECT_EQ(usedSeconds(), 0);
    EXPECT_TRUE(answer(1, QStringLiteral("A")));
    ASSERT_TRUE(pass(65));
    EXPECT_EQ(said(SaveUsedMinutes(true)), "1/0"); // the seal
    EXPECT_NEAR(usedSeconds(), 65, 1);
    EXPECT_FALSE(running());

    // Three minutes pass while sealed (the first login lies four minutes back).
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考生表 SET 考试日 = localtimestamp(0) - interval '4 minutes'"
                                                " WHERE 考类 = ? AND 考试人 = ?"),
                                 {category(), kK1}));
    ASSERT_TRUE(login());
    EXPECT_EQ(app().KaoShengInfo.已用分钟, 1);
    EXPECT_FALSE(app().KaoShengInfo.考毕否);
    EXPECT_TRUE(running());
    ExamState state = ExamState::HandedIn;
    EXPECT_TRUE(answer(2, QStringLiteral("A"), &state));
    EXPECT_EQ(state, ExamState::Open);
    ASSERT_TRUE(pass(40));
    EXPECT_EQ(said(SaveUsedMinutes()), "1/0");
    ASSERT_TRUE(pass(15)); // 2 minutes used: the screen hands in by force
    EXPECT_EQ(said(SaveUsedMinutes()), "2/0");

    app().KaoShengInfo.已用分钟 = 0; // the client's count decides nothing
    const auto handIn = FinishKaoShi();
    ASSERT_TRUE(handIn.has_value());
    EXPECT_TRUE(handIn->taken);
    EXPECT_EQ(handIn->state, ExamState::Open);
    EXPECT_EQ(handIn->usedMinutes, 2);
    EXPECT_NEAR(usedSeconds(), 120, 2);
    EXPECT_TRUE(handedIn());
    EXPECT_FALSE(running());
    EXPECT_EQ(value(QStringLiteral("已用分钟")).toInt(), 2);
    EXPECT_FLOAT_EQ(handIn->percentage, 66.67f);
    EXPECT_FLOAT_EQ(value(QStringLiteral("百分分")).toFloat(), 66.67f);
    EXPECT_EQ(storedAnswers(), QStringLiteral("A,A,"));
    EXPECT_TRUE(notes.messages.isEmpty());
}

// Sealed time does not run out, however long the wait; after the resume the time runs
// out while the screen is open, and the late answer is refused with the reason and the
// exam handed in as the server holds it.
TEST_F(ExamClockTest, TimeRunsOutOnlyWhileTheScreenIsOpenAndThenTheServerHandsIn)
{
    ASSERT_TRUE(login());
    EXPECT_TRUE(answer(1, QStringLiteral("A")));
    ASSERT_TRUE(pass(100));
    EXPECT_EQ(said(SaveUsedMinutes(true)), "1/0");
    // A day later (the draw and the first login a day back).
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考生表 SET 考试日 = 考试日 - interval '1 day', 设置日 = 设置日 - interval '1 day'"
                                                " WHERE 考类 = ? AND 考试人 = ?"),
                                 {category(), kK1}));
    ASSERT_TRUE(login());
    EXPECT_EQ(app().KaoShengInfo.已用分钟, 1);
    EXPECT_TRUE(answer(2, QStringLiteral("B")));
    EXPECT_NEAR(usedSeconds(), 100, 1);

    ASSERT_TRUE(pass(90)); // 190 s of 120, past the grace minute
    ExamState state = ExamState::Open;
    EXPECT_FALSE(answer(3, QStringLiteral("A"), &state));
    EXPECT_EQ(state, ExamState::TimeUp);
    EXPECT_TRUE(handedIn());
    EXPECT_FALSE(running());
    EXPECT_EQ(value(QStringLiteral("已用分钟")).toInt(), 2);
    EXPECT_EQ(storedAnswers(), QStringLiteral("A,B,")); // the late answer was not taken
    EXPECT_FLOAT_EQ(value(QStringLiteral("百分分")).toFloat(), 33.33f);
    EXPECT_EQ(value(QStringLiteral("总对数")).toInt(), 1);

    // Every later call finds it handed in and writes nothing.
    const QString before = examDigest();
    EXPECT_EQ(said(SaveUsedMinutes()), "2/1");
    const auto again = FinishKaoShi();
    ASSERT_TRUE(again.has_value());
    EXPECT_FALSE(again->taken);
    EXPECT_EQ(again->state, ExamState::HandedIn);
    EXPECT_FALSE(answer(3, QStringLiteral("A"), &state));
    EXPECT_EQ(state, ExamState::HandedIn);
    EXPECT_EQ(examDigest(), before);
    EXPECT_TRUE(notes.messages.isEmpty());
}

// Sealed in the grace minute past the limit: the next login hands the exam in as the
// server holds it, so the screen opens on the result.
TEST_F(ExamClockTest, AnExamSealedWithItsTimeUsedUpIsHandedInAtTheNextLogin)
{
    ASSERT_TRUE(login());
    EXPECT_TRUE(answer(1, QStringLiteral("A")));
    ASSERT_TRUE(pass(150));
    EXPECT_EQ(said(SaveUsedMinutes(true)), "2/0");
    EXPECT_FALSE(handedIn());
    ASSERT_TRUE(login());
    EXPECT_TRUE(app().KaoShengInfo.考毕否);
    EXPECT_FLOAT_EQ(app().KaoShengInfo.百分分, 33.33f);
    EXPECT_TRUE(handedIn());
    EXPECT_FALSE(running());
}

TEST_F(ExamClockTest, PastItsValidDayTheExamIsHandedInAsTheServerHoldsIt)
{
    ASSERT_TRUE(login());
    EXPECT_TRUE(answer(1, QStringLiteral("A")));
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考生表 SET 有效日 = localtimestamp(0) - interval '1 second'"
                                                " WHERE 考类 = ? AND 考试人 = ?"),
                                 {category(), kK1}));
    ExamState state = ExamState::Open;
    EXPECT_FALSE(answer(2, QStringLiteral("A"), &state));
    EXPECT_EQ(state, ExamState::Expired);
    EXPECT_TRUE(handedIn());
    EXPECT_EQ(storedAnswers(), QStringLiteral("A,,"));
    EXPECT_FLOAT_EQ(value(QStringLiteral("百分分")).toFloat(), 33.33f);
    const auto handIn = FinishKaoShi();
    ASSERT_TRUE(handIn.has_value());
    EXPECT_FALSE(handIn->taken);
    EXPECT_EQ(handIn->state, ExamState::HandedIn);

    // The minute count and the hand-in find it over the same way.
    for (const bool minute : {true, false}) {
        SCOPED_TRACE(minute);
        const QString who = QStringLiteral("K2");
        ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考生表 SET 考毕否 = false, 有效日 = '2099-01-01' WHERE 考类 = ? AND 考试人 = ?"),
                                     {category(), who}));
        ASSERT_TRUE(login(who));
        ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考生表 SET 有效日 = localtimestamp(0) - interval '1 second'"
                                                    " WHERE 考类 = ? AND 考试人 = ?"),
                                     {category(), who}));
        if (minute) {
            EXPECT_EQ(SaveUsedMinutes()->state, ExamState::Expired);
        } else {
            const auto h = FinishKaoShi();
            ASSERT_TRUE(h.has_value());
            EXPECT_TRUE(h->taken);
            EXPECT_EQ(h->state, ExamState::Expired);
        }
        EXPECT_TRUE(handedIn(who));
    }
    EXPECT_TRUE(notes.messages.isEmpty());
}

// A screen that vanished without sealing (a crash, a lost link) counted up to its last
// call; the time until the next login is not counted.
TEST_F(ExamClockTest, AVanishedScreenCountsUpToItsLastCall)
{
    ASSERT_TRUE(login());
    ASSERT_TRUE(pass(30));
    EXPECT_EQ(said(SaveUsedMinutes()), "0/0");
    ASSERT_TRUE(pass(600)); // its last call ten minutes ago
    ASSERT_TRUE(login());
    EXPECT_EQ(app().KaoShengInfo.已用分钟, 0);
    EXPECT_NEAR(usedSeconds(), 30, 1);
    EXPECT_TRUE(answer(1, QStringLiteral("A")));
    EXPECT_NEAR(usedSeconds(), 30, 2);
}

// An examinee's calls count that examinee's own clock; no live examinee session counts
// none (one message each, nothing written); a new draw or an administrator's minutes
// start the clock from what they set.
TEST_F(ExamClockTest, EachSessionCountsItsOwnExamineeAndADrawStartsAgain)
{
    ASSERT_TRUE(login(QStringLiteral("K2")));
    ASSERT_TRUE(login());
    ASSERT_TRUE(pass(125));
    setExamSession(examineeSession(category(), QStringLiteral("K2")));
    EXPECT_EQ(said(SaveUsedMinutes()), "0/0");
    EXPECT_NEAR(usedSeconds(), 0, 1);   // K1's clock: counted only by K1's calls
    EXPECT_NEAR(usedSeconds(QStringLiteral("K2")), 0, 1);

    const auto sessions = deadExamineeSessions(category(), kK1);
    const QString before = examDigest();
    for (const auto& [name, session] : sessions) {
        SCOPED_TRACE(name);
        setExamSession(session);
        EXPECT_FALSE(SaveUsedMinutes().has_value());
        EXPECT_FALSE(SaveUsedMinutes(true).has_value());
        EXPECT_FALSE(FinishKaoShi().has_value());
    }
    EXPECT_EQ(examDigest(), before);
    EXPECT_EQ(notes.texts(), QStringList(int(3 * sessions.size()), app().CuoWuXinXi));

    // An administrator gives minutes back: the clock counts on from them.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 考生表 SET 已用分钟 = 0, 已用余秒 = 0, 计时时间 = localtimestamp(0)"
                                                " WHERE 考类 = ? AND 考试人 = ?"),
                                 {category(), kK1}));
    ASSERT_TRUE(login());
    EXPECT_EQ(app().KaoShengInfo.已用分钟, 0);
    ASSERT_TRUE(pass(70));
    EXPECT_EQ(said(SaveUsedMinutes()), "1/0");
    // A new draw: no time used, the clock stopped until the next login.
    ASSERT_EQ(ReadKaoLei(category()), 1);
    ASSERT_EQ(ShengCheng_KaoTi(kK1, category()), 3);
    EXPECT_EQ(usedSeconds(), 0);
    EXPECT_FALSE(running());
}
