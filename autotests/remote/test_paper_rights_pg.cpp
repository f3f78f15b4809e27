// Who may act on whose server paper: every action that changes a paper or its
// questions, replayed through the program's own calls as the client role, for callers
// of each level against papers of each owner and level. A refusal leaves everything the
// server holds of the paper as it was; an allowed action writes what the reviewers'
// table and the upload say.
#include "remote/BrowserFixture.h"
#include "remote/PaperReview.h"
#include "remote/PaperUploadCalls.h"

using namespace vx;

namespace {

enum class Act { Audit, ReverseAudit, SetLevel, SetPrice, Delete, ReserveQuestion, RemoveQuestions };
enum class Caller { Plain, Mek, Zol };
enum class Owner { Caller, Other, Mek };

const char* actName(Act a)
{
    switch (a) {
    case Act::Audit: return "audit";
    case Act::ReverseAudit: return "reverse audit";
    case Act::SetLevel: return "set level 9";
    case Act::SetPrice: return "set price 6";
    case Act::Delete: return "delete";
    case Act::ReserveQuestion: return "reserve a question ID";
    case Act::RemoveQuestions: return "remove the questions";
    }
    return "";
}

struct Case {
    Caller caller;
    int callerLevel;
    Owner owner;
    int paperLevel;
    Act act;
    bool allowed;
};

// The rule: reviewers act by their level (audit and reverse audit from 7, the level
// from 8, the price and the delete at 9) on papers of any owner, their own included,
// whose level is not above their own; questions are written by the paper's owner below
// level 8 and by anyone from level 8, a paper of level 8 or more by "Mek" alone.
const Case kCases[] = {
    // A level-7 reviewer and the papers above it: a frozen paper stays frozen.
    {Caller::Plain, 7, Owner::Mek, 9, Act::ReverseAudit, false},
    {Caller::Plain, 7, Owner::Mek, 9, Act::Audit, false},
    {Caller::Plain, 7, Owner::Other, 8, Act::Audit, false},
    {Caller::Plain, 7, Owner::Other, 8, Act::ReverseAudit, false},
    {Caller::Plain, 7, Owner::Other, 7, Act::ReverseAudit, true},
    {Caller::Plain, 7, Owner::Other, 5, Act::Audit, true},
    {Caller::Plain, 7, Owner::Mek, 4, Act::Audit, true},
    {Caller::Plain, 7, Owner::Caller, 6, Act::Audit, true}, // self-review, as the browser offers it
    {Caller::Plain, 7, Owner::Other, 5, Act::SetLevel, false},
    {Caller::Plain, 6, Owner::Other, 4, Act::Audit, false},
    {Caller::Plain, 6, Owner::Caller, 4, Act::ReverseAudit, false},
    // Level 8: levels up to its own, on papers up to its own.
    {Caller::Plain, 8, Owner::Mek, 9, Act::SetLevel, false},
    {Caller::Plain, 8, Owner::Mek, 9, Act::ReverseAudit, false},
    {Caller::Plain, 8, Owner::Other, 9, Act::Audit, false},
    {Caller::Plain, 8, Owner::Other, 8, Act::SetLevel, true},
    {Caller::Plain, 8, Owner::Other, 8, Act::ReverseAudit, true},
    {Caller::Plain, 8, Owner::Other, 5, Act::SetLevel, true},
    {Caller::Plain, 8, Owner::Caller, 5, Act::SetLevel, true},
    {Caller::Plain, 8, Owner::Other, 5, Act::SetPrice, false},
    {Caller::Plain, 8, Owner::Other, 5, Act::Delete, false},
    {Caller::Plain, 8, Owner::Caller, 5, Act::Delete, false},
    // Level 9: every paper.
    {Caller::Plain, 9, Owner::Mek, 9, Act::SetPrice, true},
    {Caller::Plain, 9, Owner::Mek, 9, Act::ReverseAudit, true},
    {Caller::Plain, 9, Owner::Other, 9, Act::SetLevel, true},
    {Caller::Plain, 9, Owner::Mek, 9, Act::Delete, true},
    {Caller::Zol, 9, Owner::Other, 8, Act::Delete, true},
    // The questions.
    {Caller::Plain, 8, Owner::Mek, 9, Act::ReserveQuestion, false},
    {Caller::Plain, 8, Owner::Mek, 9, Act::RemoveQuestions, false},
    {Caller::Plain, 8, Owner::Other, 8, Act::RemoveQuestions, false},
    {Caller::Plain, 8, Owner::Other, 7, Act::ReserveQuestion, true},
    {Caller::Plain, 8, Owner::Other, 7, Act::RemoveQuestions, true},
    {Caller::Plain, 7, Owner::Other, 5, Act::ReserveQuestion, false},
    {Caller::Plain, 7, Owner::Other, 5, Act::RemoveQuestions, false},
    {Caller::Plain, 5, Owner::Caller, 5, Act::ReserveQuestion, true},
    {Caller::Plain, 5, Owner::Caller, 5, Act::RemoveQuestions, true},
    {Caller::Plain, 5, Owner::Caller, 8, Act::ReserveQuestion, false},
    {Caller::Plain, 9, Owner::Other, 9, Act::RemoveQuestions, false},
    {Caller::Zol, 9, Owner::Caller, 8, Act::ReserveQuestion, false},
    {Caller::Mek, 9, Owner::Other, 9, Act::RemoveQuestions, true},
    {Caller::Mek, 5, Owner::Caller, 9, Act::ReserveQuestion, true},
    {Caller::Mek, 5, Owner::Other, 5, Act::RemoveQuestions, false},
};

struct PaperRightsPgTest : test::BrowserTest {
    QString callerOf(Caller c, int level)
    {
        if (c == Caller::Plain)
            return logIn(level);
        const QString id = c == Caller::Mek ? QStringLiteral("Mek") : QStringLiteral("Zol");
        EXPECT_TRUE(makers.setLevel(id, level));
        loggedIn(id, level);
        return id;
    }

    // Runs the action through the program's call; true when the server took it.
    bool run(Act a, const QString& paperId, const QString& newQuestion)
    {
        switch (a) {
        case Act::Audit:
            return ShenHe_ShiJuan(paperId, kDay) >= 0;
        case Act::ReverseAudit:
            return FanXiang_ShenHe(paperId, kDay);
        case Act::SetLevel:
            return SheZhi_XinYuDu(paperId, 9, kDay);
        case Act::SetPrice:
            return SheZhi_XuNiJin(paperId, 6);
        case Act::Delete:
            return DeleteRemoteShiJuan(paperId);
        case Act::ReserveQuestion:
            return ReserveFaBiaoHao(paperId, newQuestion).outcome == Reservation::Outcome::Reserved;
        case Act::RemoveQuestions:
            return DeleteRemoteShiTi(paperId);
        }
        return false;
    }

    // What an allowed action leaves on the server.
    void expectDone(const Case& c, const QString& caller, const QString& paperId, const QString& newQuestion) const
    {
        switch (c.act) {
        case Act::Audit:
            EXPECT_EQ(paperValue("信誉度", paperId).toInt(), 7);
            EXPECT_EQ(paperValue("审核员", paperId).toString(), caller);
            EXPECT_EQ(questionValue("信誉度", paperId + QStringLiteral("0002")).toInt(), 7);
            break;
        case Act::ReverseAudit:
            EXPECT_EQ(paperValue("信誉度", paperId).toInt(), 4);
            EXPECT_EQ(paperValue("审核员", paperId).toString(), caller);
            break;
        case Act::SetLevel:
            EXPECT_EQ(paperValue("信誉度", paperId).toInt(), std::min(9, c.callerLevel));
            EXPECT_EQ(questionValue("信誉度", paperId + QStringLiteral("0001")).toInt(), std::min(9, c.callerLevel));
            break;
        case Act::SetPrice:
            EXPECT_EQ(paperValue("虚拟金", paperId).toInt(), 6);
            EXPECT_EQ(paperValue("信誉度", paperId).toInt(), 9);
            break;
        case Act::Delete:
            EXPECT_EQ(serverState(paperId), QString());
            break;
        case Act::ReserveQuestion:
            EXPECT_EQ(questionValue("试卷号", newQuestion).toString(), paperId);
            EXPECT_EQ(questionsOf(paperId), 3);
            break;
        case Act::RemoveQuestions:
            EXPECT_EQ(questionsOf(paperId), 0);
            EXPECT_EQ(paperValue("编号", paperId).toString(), paperId) << "the paper row stays";
            break;
        }
    }

    test::MakerAccounts makers{QStringLiteral("Maker-pw")};
    const QDateTime kDay{QDate(2025, 6, 7), QTime(0, 0)};
};

} // namespace

TEST_F(PaperRightsPgTest, EachCallerActsOnlyWithinItsRightsOverThePapersOwnerAndLevel)
{
    ASSERT_TRUE(makers.ok());
    for (const Case& c : kCases) {
        const QString caller = callerOf(c.caller, c.callerLevel);
        const QString owner = c.owner == Owner::Caller ? caller
                            : c.owner == Owner::Mek    ? QStringLiteral("Mek")
                                                       : accounts.add(QStringLiteral("Owner-pw"), 5);
        const QString paperId = paperWithTwoQuestions(owner, c.paperLevel);
        const QString newQuestion = paperId + QStringLiteral("0009");
        const std::string what = QStringLiteral("%1 (level %2) %3 on a level-%4 paper of %5")
                                     .arg(caller)
                                     .arg(c.callerLevel)
                                     .arg(QString::fromUtf8(actName(c.act)))
                                     .arg(c.paperLevel)
                                     .arg(c.owner == Owner::Caller ? QStringLiteral("the caller")
                                                                   : c.owner == Owner::Mek ? QStringLiteral("Mek")
                                                                                           : QStringLiteral("another account"))
                                     .toStdString();
        SCOPED_TRACE(what);
        // The client believes itself of level 9: the server decides from its own rows.
        app().MyUserInfo.信誉度 = 9;
        const QString before = serverState(paperId);
        EXPECT_EQ(run(c.act, paperId, newQuestion), c.allowed);
        if (c.allowed)
            expectDone(c, caller, paperId, newQuestion);
        else
            EXPECT_EQ(serverState(paperId), before) << "a refusal changes nothing";
        notes.clear();
    }
}

TEST_F(PaperRightsPgTest, ALowerReviewerCannotOpenAFrozenPaperToTheLevelsBelowTheFreeze)
{
    ASSERT_TRUE(makers.ok());
    // Mek's paper, frozen at level 9 by an administrator.
    const QString frozen = paperWithTwoQuestions(QStringLiteral("Mek"), 9);
    const QString before = serverState(frozen);

    logIn(7);
    EXPECT_FALSE(FanXiang_ShenHe(frozen, kDay));
    EXPECT_EQ(ShenHe_ShiJuan(frozen, kDay), -1);
    EXPECT_EQ(serverState(frozen), before);

    // A level-8 account can then neither price it, level it, rewrite nor empty it.
    logIn(8);
    EXPECT_FALSE(SheZhi_XuNiJin(frozen, 9));
    EXPECT_FALSE(SheZhi_XinYuDu(frozen, 8, kDay));
    EXPECT_FALSE(FanXiang_ShenHe(frozen, kDay));
    EXPECT_EQ(ReserveFaBiaoHao(frozen, frozen + QStringLiteral("0009")).outcome, Reservation::Outcome::Failed);
    EXPECT_FALSE(DeleteRemoteShiTi(frozen));
    EXPECT_FALSE(DeleteRemoteShiJuan(frozen));
    EXPECT_EQ(serverState(frozen), before);

    // Mek still works on its own frozen paper.
    ASSERT_TRUE(makers.setLevel(QStringLiteral("Mek"), 9));
    loggedIn(QStringLiteral("Mek"), 9);
    EXPECT_EQ(ReserveFaBiaoHao(frozen, frozen + QStringLiteral("0009")).outcome, Reservation::Outcome::Reserved);
}

TEST_F(PaperRightsPgTest, AMissingPaperIsNoFailureForAReviewerAndNoPaperToWrite)
{
    const QString missing = papers.fresh();
    logIn(9);
    EXPECT_EQ(ShenHe_ShiJuan(missing, kDay), 0);
    EXPECT_TRUE(FanXiang_ShenHe(missing, kDay));
    EXPECT_TRUE(SheZhi_XinYuDu(missing, 3, kDay));
    EXPECT_TRUE(SheZhi_XuNiJin(missing, 3));
    EXPECT_TRUE(DeleteRemoteShiJuan(missing));
    EXPECT_EQ(ReserveFaBiaoHao(missing, missing + QStringLiteral("0001")).outcome, Reservation::Outcome::Failed);
    EXPECT_EQ(serverState(missing), QString());
    logIn(6);
    EXPECT_EQ(ShenHe_ShiJuan(missing, kDay), -1) << "the level still counts";
    EXPECT_FALSE(DeleteRemoteShiJuan(missing));
}
