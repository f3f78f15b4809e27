// The exam functions and their sessions on the real server: an examinee's calls pass only
// with the examinee's own live session, an administrator's only with a live account
// session whose account is an exam administrator now, and the sessions an examinee's
// new password or removal ends. Every refusal leaves the exam tables as they were.
#include "ExamServerFixture.h"

#include "core/MekSqlKaoShi.h"
#include "core/MekSqlKaoShiCategory.h"
#include "core/MekSqlKaoShiRoster.h"
#include "core/MekSqlKaoShiSet.h"

#include "platform/db/Transaction.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <functional>

using namespace vx;
using test::ExamServerTest;

namespace {

const QString kPassword = QStringLiteral("246810");

// Gives each test a category with two examinees, K001 and K002, who both have a drawn set of four
// questions. K001's exam session is the current one and K001's rows are already read.
class ExamSessionTest : public ExamServerTest {
protected:
    void SetUp() override
    {
        ExamServerTest::SetUp();
        // Two questions of type 1 and two of type 2, just what the category below asks for: 2 + 2
        // + 0 + 0 + 0 = 4. Changing one means changing the other and the 4 expected from each
        // draw.
        ASSERT_TRUE(addBank({{1, 2}, {2, 2}}));
        ASSERT_TRUE(addCategory(category(), paperCondition(),
                                {{QStringLiteral("总题数"), 4}, {QStringLiteral("判断题数"), 2},
                                 {QStringLiteral("单选题数"), 2}, {QStringLiteral("多选题数"), 0},
                                 {QStringLiteral("填空题数"), 0}, {QStringLiteral("解答题数"), 0}}));
        for (const QString& who : {QStringLiteral("K001"), QStringLiteral("K002")}) {
            ASSERT_GT(addExaminee(category(), who, {{QStringLiteral("密码"), kPassword}}), 0);
            ASSERT_EQ(ReadKaoLei(category()), 1);
            ASSERT_EQ(ShengCheng_KaoTi(who, category()), 4);
        }
        ASSERT_TRUE(keepOpen(category()));
        // KaoShi_KaoTi names no examinee: the session decides whose set is read, so it is set
        // before the rows are fetched.
        setExamSession(examineeSession(category(), QStringLiteral("K001")));
        const auto rows = KaoShi_KaoTi(4);
        ASSERT_TRUE(rows && rows->size() == 4u);
        k001Rows = *rows;
    }

    // The examinee's calls, each true when it was carried out.
    std::vector<std::pair<const char*, std::function<bool()>>> examineeCalls()
    {
        // Each entry turns its call's own form of success into a bool. The session is looked up
        // when an entry runs, not when the list is built, so a test sets the session first and
        // then runs the calls.
        return {{"KaoShi_KaoTi", [] { return KaoShi_KaoTi(4).has_value(); }},
                {"HuiDa_KaoTi",
                 [this] {
                     // A copy, because a stored answer is written back into the row passed in;
                     // k001Rows must stay as it was read for the next use.
                     ExamRow row = k001Rows[0];
                     return HuiDa_KaoTi(row, QStringLiteral("B"));
                 }},
                {"SaveUsedMinutes", [] { return SaveUsedMinutes().has_value(); }},
                {"FinishKaoShi", [] { return FinishKaoShi().has_value(); }},
                {"TongJi_KaoShi", [this] { return !TongJi_KaoShi(QStringLiteral("K001"), category()).isEmpty(); }}};
    }

    std::vector<ExamRow> k001Rows;
};

} // namespace

TEST_F(ExamSessionTest, EveryExamineeCallRefusesNoEndedOrExpiredSessionWithNothingChanged)
{
    setRemoteSession(QString()); // no account session to fall back on
    const auto sessions = deadExamineeSessions(category(), QStringLiteral("K001"));
    // Taken once the sessions exist and compared once after all the calls, so one comparison
    // covers each pair of session and call, the administrator's scoring included.
    const QString before = examDigest();
    int refusals = 0;
    for (const auto& [name, session] : sessions)
        for (const auto& [call, carriedOut] : examineeCalls()) {
            SCOPED_TRACE(std::string(name) + ": " + call);
            setExamSession(session);
            // The scoring is the administrators' too: their session scores any examinee.
            const bool administrator = std::string(name) == "an administrator's" && std::string(call) == "TongJi_KaoShi";
            EXPECT_EQ(carriedOut(), administrator);
            // Counts the messages to expect. A session gives 4, one for each call but HuiDa_KaoTi,
            // and the administrator's gives 3 because its scoring succeeds.
            refusals += administrator || std::string(call) == "HuiDa_KaoTi" ? 0 : 1; // an answer not stored shows nothing
        }
    EXPECT_EQ(examDigest(), before);
    // Builds a list of that many copies of the one failure text, so an extra, missing or different
    // message fails the test.
    EXPECT_EQ(notes.texts(), QStringList(refusals, app().CuoWuXinXi));
}

// K002's session is live, so the refusals here come from whose row or exam is asked for and not
// from the state of the session.
TEST_F(ExamSessionTest, AnotherExamineesSessionNeitherAnswersNorScoresThisOne)
{
    setRemoteSession(QString());
    setExamSession(examineeSession(category(), QStringLiteral("K002")));
    const QString before = examDigest();
    ExamRow row = k001Rows[0];
    EXPECT_FALSE(HuiDa_KaoTi(row, QStringLiteral("B")));
    // The examinee named in the call is K001 while the session is K002's; the server goes by the
    // session.
    EXPECT_TRUE(TongJi_KaoShi(QStringLiteral("K001"), category()).isEmpty());
    EXPECT_EQ(examDigest(), before);
    // Its own exam it may score once handed in.
    EXPECT_TRUE(TongJi_KaoShi(QStringLiteral("K002"), category()).isEmpty());
    ASSERT_TRUE(FinishKaoShi().has_value());
    EXPECT_FALSE(TongJi_KaoShi(QStringLiteral("K002"), category()).isEmpty());
}

// Follows two sessions through a harmless edit, a new password, a removal and new passwords for
// the whole category, and checks after each step which of them still live.
TEST_F(ExamSessionTest, ANewPasswordOrARemovedExamineeEndsTheExamineesSessionsAndOtherEditsDoNot)
{
    const QString k001 = examSession();
    const QString k002 = examineeSession(category(), QStringLiteral("K002"));
    const qint64 key1 = examineeValue(category(), QStringLiteral("K001"), QStringLiteral("主键")).toLongLong();
    const qint64 key2 = examineeValue(category(), QStringLiteral("K002"), QStringLiteral("主键")).toLongLong();
    // Asks the server directly which examinee a session belongs to, Null meaning none, so the
    // answer does not depend on the session the client has set.
    const auto live = [](const QString& session) {
        return !test::serverScalar(QStringLiteral("SELECT 考试人 FROM vx_session_examinee(?)"), {session}).isNull();
    };
    // Sends one row change in the roster's form, a list of pairs of key and cells. The key goes as
    // text. The delete further down lists bare keys instead.
    const auto update = [](qint64 key, const QJsonObject& cells) {
        QString error;
        return saveExamRosterChanges(
            QJsonObject{{QStringLiteral("update"), QJsonArray{QJsonArray{QString::number(key), cells}}}}, &error);
    };

    ASSERT_TRUE(update(key1, {{QStringLiteral("姓名"), QStringLiteral("张三")}, {QStringLiteral("已用分钟"), QStringLiteral("5")}}));
    EXPECT_TRUE(live(k001));
    ASSERT_TRUE(update(key1, {{QStringLiteral("密码"), QStringLiteral("111111")}}));
    EXPECT_FALSE(live(k001));
    // Only the examinee whose password changed is logged out; the other one in the same category
    // goes on.
    EXPECT_TRUE(live(k002));
    QString error;
    ASSERT_TRUE(saveExamRosterChanges(QJsonObject{{QStringLiteral("delete"), QJsonArray{QString::number(key2)}}}, &error));
    EXPECT_FALSE(live(k002));

    // New passwords for the category end every session of it.
    const QString again = examineeSession(category(), QStringLiteral("K001"));
    // One, because K002 was removed above and K001 is the only examinee left in the category.
    ASSERT_EQ(RandomKaoShengPasswords(category()), 1);
    EXPECT_FALSE(live(again));
    // The ended session is also tried through a program call, so the refusal is seen by the client
    // and not only in the look-up.
    setExamSession(again);
    EXPECT_FALSE(SaveUsedMinutes().has_value());
}

// Runs the same calls twice over: first with a live administrator session, where all must succeed,
// then with five sessions that must all be refused without a change to the exam tables.
TEST_F(ExamSessionTest, AnAdministratorIsRefusedOnceTheLevelIsLoweredOrTheSessionIsNotLive)
{
    // With no exam session set, the calls can rest on the account session alone.
    setExamSession(QString());
    const QString a = category();
    // An empty list of updates: the save calls still have to pass the server's check but have
    // nothing to write.
    const QJsonObject noChange{{QStringLiteral("update"), QJsonArray{}}};
    // Success differs by call: true, a count of 0 or more, a value present or a text that is not
    // empty. The lambdas hold references to the locals above, so the list must not outlive this
    // test.
    const std::vector<std::pair<const char*, std::function<bool()>>> calls{
        {"DeleteKaoTi", [&] { return DeleteKaoTi(QStringLiteral("nobody"), a); }},
        {"RandomKaoShengPasswords", [&] { return RandomKaoShengPasswords(a) >= 0; }},
        {"ShengCheng_KaoTi", [&] { return ShengCheng_KaoTi(QStringLiteral("K001"), a) >= 0; }},
        {"TongJi_KaoShi", [&] { return !TongJi_KaoShi(QStringLiteral("K001"), a).isEmpty(); }},
        {"TongJi_KaoLei", [&] { return TongJi_KaoLei(a) >= 0; }},
        {"PaiMing_KaoLei", [&] { return PaiMing_KaoLei(a); }},
        {"KaoSheng_DuQu", [&] { QString e; return readExamRosterRows(RosterView::Category, a, &e).has_value(); }},
        {"KaoSheng_TianJia", [&] { return addExamRosterExaminee(a, QStringLiteral("K009")) >= 0; }},
        {"KaoLei_ShanChuKaoTi", [&] { return deleteCategorySets(category(QStringLiteral("Empty"))); }},
        {"KaoSheng_BaoCun", [&] { QString e; return saveExamRosterChanges(noChange, &e); }},
        {"KaoLei_BaoCun", [&] { QString e; return saveExamCategoryChanges(noChange, &e); }},
    };
    ASSERT_EQ(ReadKaoLei(a), 1);
    // Shows that the arguments are good, so a later refusal can only come from the session or the
    // level.
    for (const auto& [call, carriedOut] : calls)
        EXPECT_TRUE(carriedOut()) << call;
    // The first pass added K009. It is taken out again so that the later attempts start without it
    // and one that got through would show as a new row.
    ASSERT_TRUE(test::serverExec(QStringLiteral("DELETE FROM 考生表 WHERE 考类 = ? AND 考试人 = 'K009'"), {a}));

    // The same session after a reviewer lowered the level, then sessions that are not live.
    const QString zol = remoteSession();
    const QString ended = userSession(QStringLiteral("Zol"));
    // The table keeps a hash of the session token, so the row is found by hashing the token's
    // decoded bytes. Deleting it ends the session.
    ASSERT_TRUE(test::serverExec(QStringLiteral("DELETE FROM vx_sessions WHERE token_hash = sha256(decode(?, 'hex'))"), {ended}));
    const QString expired = userSession(QStringLiteral("Zol"));
    ASSERT_TRUE(expire(expired));
    // The first entry is the very session that has just succeeded. The last is a live session, but
    // an examinee's, put in the place of an account session.
    const std::pair<const char*, QString> refused[] = {
        {"level lowered", zol}, {"ended", ended}, {"expired", expired}, {"none", QString()},
        {"another examinee's", examineeSession(a, QStringLiteral("K002"))}};
    // The exam tables only: the level changes rewrite Zol's account row.
    const auto examTables = [this] { return examDigest().section(QLatin1Char('#'), 0, 2); };
    // Taken after the successful pass and the removal of K009, as that pass may change the exam
    // tables itself.
    const QString before = examTables();
    for (const auto& [name, session] : refused) {
        // The level is lowered for the first entry only and set back to 9 for the others, so each
        // refusal has a single cause: the level or the session, never both.
        if (std::string(name) == "level lowered")
            ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 信誉度 = 7 WHERE 用户号 = 'Zol'")));
        else
            ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 信誉度 = 9 WHERE 用户号 = 'Zol'")));
        setRemoteSession(session);
        for (const auto& [call, carriedOut] : calls)
            EXPECT_FALSE(carriedOut()) << name << ": " << call;
        EXPECT_EQ(examTables(), before) << name;
    }
}

// A second connection holds the examinees' rows while the program tries to write one of them: the
// call has to give up by itself and report the failure.
TEST_F(ExamSessionTest, ARowHeldByAnotherConnectionFailsTheCallWithinTheLockTimeout)
{
    db::DbConnection holder(test::adminString());
    ASSERT_TRUE(holder.open());
    db::Transaction tx(holder);
    QSqlQuery q;
    // Locks every examinee row of the category, K001's among them, until the transaction ends. The
    // timer starts only after the locks are held.
    ASSERT_TRUE(holder.exec(q, QStringLiteral("SELECT 1 FROM 考生表 WHERE 考类 = ? FOR UPDATE"), {category()}));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(SaveUsedMinutes().has_value());
    EXPECT_LT(timer.elapsed(), 8000); // the function's lock_timeout (3 s), well before the connection's 15 s
    // The lower bound shows that the call really waited for the lock and was not refused at once;
    // 2.5 s leaves some slack below the 3 s timeout.
    EXPECT_GE(timer.elapsed(), 2500);
    EXPECT_EQ(notes.texts(), QStringList{app().CuoWuXinXi});
    // The locks must last until the call has returned, so they are released only here.
    tx.rollback();
}
