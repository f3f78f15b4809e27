// Remote login, the server copy of the user and the password change, against the real server.
#include "core/AppState.h"
#include "core/MekSqlKu.h"
#include "core/MekYcUser.h"
#include "core/RemoteSession.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "support/RecordingNotifier.h"
#include "support/TempLocalDb.h"
#include "support/TestServer.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// The state of an account as stored on the server, to compare with what the program believes. The
// points stay a QVariant so that NULL and 0 remain different.
struct ServerRow {
    QVariant points;
    QDateTime joined, lastLogin;
    QString hash;
};

// Reads over the admin connection, apart from the calls under test. If the account is missing or
// the query fails, the result is a default row with invalid dates and an empty hash.
ServerRow serverRow(const QString& id)
{
    db::DbConnection conn(test::adminString());
    QSqlQuery q;
    ServerRow r;
    if (conn.open()
        && conn.exec(q, QStringLiteral("SELECT 积分数, 加入日期, 登录日期, 密码 FROM 用户表 WHERE 用户号 = ?"), {id})
        && q.next()) {
        r.points = q.value(0);
        r.joined = db::toDateTime(q.value(1));
        r.lastLogin = db::toDateTime(q.value(2));
        r.hash = q.value(3).toString();
    }
    return r;
}

// Stamps are compared with the server's own clock, so a test machine whose clock is off does no
// harm.
QDateTime serverNow() { return db::toDateTime(test::serverScalar(QStringLiteral("SELECT LOCALTIMESTAMP(0)"))); }

// The account of this run's session as the server sees it; empty when it is not live.
QString sessionAccount() { return test::sessionAccount(remoteSession()); }

} // namespace

class RemoteUserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(local.ok());
        // The app() state outlives a single test, so what an earlier login left behind is cleared
        // first.
        ResetYcSqlInfo();
        ResetYcUserInfo();
        app().CnnSql = test::serverString();
    }
    test::TempLocalDb local;
    test::RecordingNotifier notes;
    test::TempAccounts accounts;
};

TEST_F(RemoteUserTest, FirstLoginStampsJoiningThenLaterLoginsStampTheLoginDate)
{
    const QString id = accounts.add(QStringLiteral("Secret-1"), 3);
    ASSERT_FALSE(id.isEmpty());
    // Gives the account values that differ from the defaults, so that each can be followed into
    // YcUserInfo below.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 位关联 = '某单位', 类别 = '02', 虚拟金 = 7.5 WHERE 用户号 = ?"), {id}));
    const QDateTime before = serverNow();

    // The result tells the cases apart: 1 for the first login, 2 for a later one, 0 for a refusal
    // and -1 when the server cannot be reached.
    EXPECT_EQ(YcUserDengLu(id, QStringLiteral("Secret-1")), 1);
    const ServerRow first = serverRow(id);
    // The joining stamp must lie between a server time taken before the login and one taken after
    // it.
    EXPECT_GE(first.joined, before);
    EXPECT_LE(first.joined, serverNow());
    // The first login stamps the joining date alone. The login date stays unset on the server
    // until the second login.
    EXPECT_FALSE(first.lastLogin.isValid());
    EXPECT_EQ(first.points.toDouble(), 1.0);
    const RemoteUserInfo& u = app().YcUserInfo;
    EXPECT_EQ(u.用户号, id);
    EXPECT_EQ(sessionAccount(), id) << "the login's session is this run's";
    EXPECT_EQ(u.信誉度, 3);
    EXPECT_EQ(u.位关联, QStringLiteral("某单位"));
    EXPECT_EQ(u.类别, QStringLiteral("02"));
    EXPECT_EQ(u.虚拟金, 7.5);
    EXPECT_EQ(u.积分数, 1.0);
    EXPECT_EQ(u.加入日期, first.joined);
    EXPECT_EQ(u.登录日期, db::unsetDate()); // no login before this one

    // Kept to check that the next login replaces the session and that the server no longer accepts
    // this one.
    const QString firstSession = remoteSession();
    EXPECT_EQ(YcUserDengLu(id, QStringLiteral("Secret-1")), 2);
    EXPECT_NE(remoteSession(), firstSession);
    EXPECT_TRUE(test::serverScalar(QStringLiteral("SELECT vx_session_user(?)"), {firstSession}).isNull())
        << "a new login ends the session before it";
    const ServerRow second = serverRow(id);
    EXPECT_EQ(second.joined, first.joined);
    EXPECT_TRUE(second.lastLogin.isValid());
    EXPECT_GE(second.lastLogin, first.joined);
    EXPECT_EQ(second.points.toDouble(), 2.0);
    // The server row has a login date by now, but the copy still shows none, because the login
    // before this one stamped the joining date only.
    EXPECT_EQ(app().YcUserInfo.登录日期, db::unsetDate());

    // A fixed date in the past cannot be confused with the stamp that the next login writes.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 登录日期 = '2020-05-06 07:08:09' WHERE 用户号 = ?"), {id}));
    EXPECT_EQ(YcUserDengLu(id, QStringLiteral("Secret-1")), 2);
    // The copy carries the login before this one.
    EXPECT_EQ(app().YcUserInfo.登录日期, QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9)));
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(RemoteUserTest, PointsRiseToTheCap)
{
    const QString id = accounts.add(QStringLiteral("Secret-2"));
    // Each login adds one point up to 999999999. NULL counts as 0 and becomes 1, 999999998 becomes
    // 999999999 and then stays there. A stored 1e10 is already above the cap and is left alone,
    // not cut down to it.
    const struct {
        QVariant stored;
        double after;
    } cases[] = {{QVariant(), 1}, {0.0, 1}, {999999998.0, 999999999}, {999999999.0, 999999999}, {1e10, 1e10}};
    for (const auto& c : cases) {
        // An empty QVariant has no type, so the NULL is bound as a double to match the other
        // values of this parameter.
        ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 积分数 = ? WHERE 用户号 = ?"),
                                     {c.stored.isNull() ? QVariant(QMetaType::fromType<double>()) : c.stored, id}));
        // The first round returns 1 and the later ones 2, so any positive result will do.
        EXPECT_GT(YcUserDengLu(id, QStringLiteral("Secret-2")), 0);
        EXPECT_EQ(serverRow(id).points.toDouble(), c.after) << c.stored.toDouble();
        EXPECT_EQ(app().YcUserInfo.积分数, c.after);
    }
}

TEST_F(RemoteUserTest, RefusedLoginChangesNothing)
{
    const QString id = accounts.add(QStringLiteral("Secret-3"), 5);
    // A good login first fills YcUserInfo and opens a session. The loop can then show that a
    // refusal empties the copy but keeps the session.
    ASSERT_EQ(YcUserDengLu(id, QStringLiteral("Secret-3")), 1);
    const QString session = remoteSession();
    const ServerRow before = serverRow(id);
    // Gives the current user known values, so a refused login that replaced them would be noticed.
    app().MyUserInfo.用户号 = QStringLiteral("单机用户");
    app().MyUserInfo.密码 = QStringLiteral("123456");

    // Covers a wrong password, changed letter case, an empty password, an unknown account and
    // quotes in both fields. The quotes must reach the server as plain data; pasted into the SQL
    // text they would make its condition true.
    const struct {
        QString id, password;
        int expected;
    } cases[] = {
        {id, QStringLiteral("Secret-4"), 0},
        {id, QStringLiteral("secret-3"), 0},   // letter case counts
        {id, QStringLiteral(""), 0},
        {id.toUpper(), QStringLiteral("Secret-3"), 0},
        {QStringLiteral("nobody!"), QStringLiteral("Secret-3"), 0},
        {id + QStringLiteral("' OR '1'='1"), QStringLiteral("x' OR '1'='1"), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(YcUserDengLu(c.id, c.password), c.expected) << c.id.toStdString() << " " << c.password.toStdString();
        EXPECT_TRUE(app().YcUserInfo.用户号.isEmpty());
        EXPECT_EQ(app().YcUserInfo.信誉度, 0);
        EXPECT_EQ(remoteSession(), session) << "a refused login leaves the session as it was";
    }
    const ServerRow after = serverRow(id);
    // A refused attempt earns no point and leaves no login stamp.
    EXPECT_EQ(after.points, before.points);
    EXPECT_EQ(after.lastLogin, before.lastLogin);
    EXPECT_EQ(after.hash, before.hash);
    EXPECT_EQ(app().MyUserInfo.用户号, QStringLiteral("单机用户"));
    EXPECT_FALSE(app().YuanChengDengLu);

    // The password is right here, so -1 reports the connection and not the account. The caller
    // gets the code and no message is shown.
    app().CnnSql = test::unreachableString();
    EXPECT_EQ(YcUserDengLu(id, QStringLiteral("Secret-3")), -1);
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(RemoteUserTest, ReadingTheAccountKeepsTheTypedPassword)
{
    const QString id = accounts.add(QStringLiteral("Secret-5"), 8);
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 虚拟金 = 12, 位关联 = 'X' WHERE 用户号 = ?"), {id}));
    app().MyUserInfo.用户号 = id;
    app().MyUserInfo.密码 = QStringLiteral("Secret-5");
    // The level in memory differs from the 8 on the server, so the read has to replace it.
    app().MyUserInfo.信誉度 = 6;
    // The session is made directly, without a login, so that DuQuYcUser alone accounts for the
    // changes below.
    setRemoteSession(test::userSession(id));

    // One read fills YcUserInfo and also carries the level and the unit over to MyUserInfo. The
    // typed password is left alone, because the server does not hand one back.
    EXPECT_TRUE(DuQuYcUser(id));
    EXPECT_EQ(app().YcUserInfo.虚拟金, 12.0);
    EXPECT_EQ(app().MyUserInfo.信誉度, 8); // the server level, not cut
    EXPECT_EQ(app().MyUserInfo.位关联, QStringLiteral("X"));
    EXPECT_EQ(app().MyUserInfo.密码, QStringLiteral("Secret-5"));

    // A failed read empties the server copy but does not touch the current user.
    EXPECT_FALSE(DuQuYcUser(QStringLiteral("nobody!")));
    EXPECT_EQ(app().MyUserInfo.用户号, id);
    EXPECT_TRUE(app().YcUserInfo.用户号.isEmpty());
    // Tries a live session of another account, a session the server does not know and no session
    // at all. None of them may read this account.
    for (const QString& session : {test::userSession(accounts.add(QStringLiteral("Secret-7"))), test::unknownSession(), QString()}) {
        setRemoteSession(session);
        EXPECT_FALSE(DuQuYcUser(id)) << "only the session's own account";
        EXPECT_TRUE(app().YcUserInfo.用户号.isEmpty());
    }
    setRemoteSession(test::userSession(id));
    app().CnnSql = test::unreachableString();
    EXPECT_FALSE(DuQuYcUser(id));
}

TEST_F(RemoteUserTest, NoPasswordCanBeReadFromTheServer)
{
    const QString id = accounts.add(QStringLiteral("Secret-6"));
    // Every stored password is a bcrypt hash, the seed accounts' included.
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM 用户表 WHERE 密码 IS NOT NULL AND 密码 !~ '^\\$2[abxy]\\$'")).toInt(), 0);
    EXPECT_NE(serverRow(id).hash, QStringLiteral("Secret-6"));
    // The login hands back the account without any password column.
    db::DbConnection conn(test::serverString());
    QSqlQuery q;
    ASSERT_TRUE(conn.open());
    // The login takes a single value, made on this same connection from the account and the
    // password. Selecting every column lets the loop below see whatever the function returns.
    ASSERT_TRUE(conn.exec(q, QStringLiteral("SELECT * FROM YcUserDengLu(?)"), {test::loginAttempt(conn, id, QStringLiteral("Secret-6"))}));
    ASSERT_TRUE(q.next());
    // The check goes by column name over the whole record, so a password column added later under
    // such a name would fail it.
    for (int i = 0; i < q.record().count(); ++i)
        EXPECT_FALSE(q.record().fieldName(i).contains(QStringLiteral("密码")));
}

// Tests XiuGaiYcUserMM, which takes the account, its old password and the new one. It returns 2
// when the password was changed, 1 when the old one is wrong and the caller has no override, 0
// when a maker names an unknown account, and -1 when the server cannot be reached or the new
// password is too long.
class RemotePasswordTest : public RemoteUserTest {
protected:
    void SetUp() override
    {
        RemoteUserTest::SetUp();
        target = accounts.add(QStringLiteral("Old-pass"));
        ASSERT_FALSE(target.isEmpty());
        ASSERT_TRUE(makers.ok());
    }
    // The current user with a live session of id, or with a session the server does not
    // know (one that has ended, expired or was never made).
    void caller(const QString& id, int level, bool live = true)
    {
        // This sets what the client believes and nothing on the server. The level there is set
        // through makers, so a test can let the two disagree.
        app().MyUserInfo.用户号 = id;
        app().MyUserInfo.信誉度 = static_cast<quint8>(level);
        setRemoteSession(live ? test::userSession(id) : test::unknownSession());
    }
    // This is a real login with its side effects: when it succeeds, the target's session becomes
    // the current one and replaces the caller's. Call caller() again before a change that depends
    // on the caller's rights.
    bool passwordIs(const QString& pw) { return YcUserDengLu(target, pw) > 0; }
    // The maker accounts get a known password for the test and their own back afterwards.
    test::MakerAccounts makers{QStringLiteral("Maker-pw")};
    QString target;
};

TEST_F(RemotePasswordTest, OldPasswordDecidesForOrdinaryUsers)
{
    caller(QStringLiteral("单机用户"), 1, false);
    // Differs from the stored password in letter case only, and that is enough to refuse it.
    EXPECT_EQ(XiuGaiYcUserMM(target, QStringLiteral("old-pass"), QStringLiteral("New-1")), 1);
    EXPECT_EQ(XiuGaiYcUserMM(target, QStringLiteral("Wrong"), QStringLiteral("New-1")), 1);
    // The refused changes left the password as it was. This login also makes the target's session
    // current, so the change that follows runs under it.
    EXPECT_TRUE(passwordIs(QStringLiteral("Old-pass")));
    EXPECT_EQ(XiuGaiYcUserMM(target, QStringLiteral("Old-pass"), QStringLiteral("New-1")), 2);
    EXPECT_TRUE(passwordIs(QStringLiteral("New-1")));
    // Success with the new password is not enough: the old one must have stopped working.
    EXPECT_FALSE(passwordIs(QStringLiteral("Old-pass")));
    // An unknown account answers as a wrong old password does: the server does not tell
    // a caller without the right which accounts exist.
    EXPECT_EQ(XiuGaiYcUserMM(QStringLiteral("nobody!"), QStringLiteral("x"), QStringLiteral("New-2")), 1);
    app().CnnSql = test::unreachableString();
    // The old password given is the right one, so the failure comes from the connection.
    EXPECT_EQ(XiuGaiYcUserMM(target, QStringLiteral("New-1"), QStringLiteral("New-2")), -1);
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(RemotePasswordTest, MakerOverrideIsCheckedOnTheServer)
{
    // The right to override needs an exact maker ID, a live session and a high enough level on the
    // server: 8 and 9 pass here and 7 does not. clientLevel is varied to show that it has no say.
    const struct {
        const char* callerId;
        int serverLevel;   // the caller's level on the server
        int clientLevel;   // what the client believes
        bool live;         // the caller's session is live on the server
        int expected;
    } cases[] = {
        {"Zol", 8, 8, true, 2},
        {"Mek", 9, 9, true, 2},
        {"Mek", 7, 7, true, 1},
        {"Mek", 7, 9, true, 1},  // a raised level in memory gives no right
        {"Zol", 9, 9, false, 1}, // nor does a session the server does not know
        {"zol", 9, 9, true, 1},  // the maker IDs are exact
    };
    // Numbers the new passwords Set-1, Set-2 and so on, so no round can pass on a password set by
    // an earlier one.
    int n = 0;
    for (const auto& c : cases) {
        // Picks the real account by first letter. For the caller "zol" the level is raised on
        // "Zol", so that row fails because of its spelling and not for want of a level.
        const QString maker = QString::fromUtf8(c.callerId).at(0) == QLatin1Char('M') ? QStringLiteral("Mek") : QStringLiteral("Zol");
        ASSERT_TRUE(makers.setLevel(maker, c.serverLevel));
        // Set anew in every round, since the login after a successful change leaves the target's
        // session current.
        caller(QString::fromUtf8(c.callerId), c.clientLevel, c.live);
        const QString before = serverRow(target).hash;
        const QString newPw = QStringLiteral("Set-%1").arg(++n);
        // The old password is wrong in every row, so a result of 2 can come from the override
        // alone.
        EXPECT_EQ(XiuGaiYcUserMM(target, QStringLiteral("not-the-old"), newPw), c.expected) << c.callerId << " " << c.serverLevel << " " << c.live;
        if (c.expected == 2)
            EXPECT_TRUE(passwordIs(newPw));
        else
            EXPECT_EQ(serverRow(target).hash, before);
    }
    // A maker cannot change an account that does not exist.
    caller(QStringLiteral("Zol"), 9);
    // A maker is told 0 for an unknown account, where a caller without the right gets 1.
    EXPECT_EQ(XiuGaiYcUserMM(QStringLiteral("nobody!"), QStringLiteral("x"), QStringLiteral("New-3")), 0);
}

TEST_F(RemotePasswordTest, OwnChangeKeepsTheSession)
{
    ASSERT_EQ(YcUserDengLu(target, QStringLiteral("Old-pass")), 1);
    // Together with the user ID below, this marks the target as the remotely logged-in user, so
    // the call is a change of one's own password.
    app().YuanChengDengLu = true;
    app().MyUserInfo.用户号 = target;
    EXPECT_EQ(XiuGaiYcUserMM(target, QStringLiteral("Old-pass"), QStringLiteral("New-own")), 2);
    // The session from the login goes on after the change, so the user need not log in again.
    EXPECT_EQ(sessionAccount(), target);
    // The new password must not be left in memory either.
    EXPECT_TRUE(app().RemotePassword.isEmpty());
}

TEST_F(RemotePasswordTest, NewPasswordBeyondSeventyTwoBytesIsRefused)
{
    // bcrypt takes 72 bytes at most, so the limit counts UTF-8 bytes, not characters. This Chinese
    // character takes 3 bytes: 24 of them make 72 and pass, while 12 of them with 37 letters make
    // 36 + 37 = 73 and fail with just 49 characters.
    const struct {
        QString password;
        int expected;
    } cases[] = {
        {QString(72, QLatin1Char('a')), 2},
        {QString(24, QChar(0x4E2D)), 2},                              // 72 bytes
        {QString(73, QLatin1Char('a')), -1},
        {QString(24, QChar(0x4E2D)) + QLatin1Char('a'), -1},          // 73 bytes
        {QString(12, QChar(0x4E2D)) + QString(37, QLatin1Char('a')), -1},
    };
    for (const auto& c : cases) {
        caller(QStringLiteral("Zol"), 9); // a login below makes the target's session current
        const QString before = serverRow(target).hash;
        // The client's own check must agree with the outcome of the whole call, or the program
        // would refuse a password that fits or send one that does not.
        EXPECT_EQ(fitsServerPassword(c.password), c.expected == 2) << c.password.toStdString();
        // The old password is empty, so the change rests on the maker's right and the length is
        // all that varies.
        EXPECT_EQ(XiuGaiYcUserMM(target, QString(), c.password), c.expected) << c.password.toStdString();
        if (c.expected == 2)
            EXPECT_TRUE(passwordIs(c.password));
        else
            EXPECT_EQ(serverRow(target).hash, before);
    }
    // The server refuses one the client did not check, changing nothing.
    const QString before = serverRow(target).hash;
    // Calls the server function directly and so goes around the client's length check. The last
    // round was refused without a login, so the session is still the maker's and the length is the
    // reason for the failure. A missing value means the query itself failed.
    EXPECT_FALSE(db::scalar(test::serverString(), QStringLiteral("SELECT 结果 FROM XiuGaiYcUserMM(?, ?, ?, ?)"),
                            {remoteSession(), target, QString(), QString(73, QLatin1Char('b'))})
                     .has_value());
    EXPECT_EQ(serverRow(target).hash, before);
}

TEST_F(RemoteUserTest, SwitchMakesTheServerAccountCurrentWithoutStoringItsPassword)
{
    const QString id = accounts.add(QStringLiteral("Secret-7"), 8);
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 位关联 = '单位甲' WHERE 用户号 = ?"), {id}));
    // The order matters: the login fills YcUserInfo and opens the session, and QieHuanYcUser then
    // makes that account the current user.
    ASSERT_EQ(YcUserDengLu(id, QStringLiteral("Secret-7")), 1);
    QieHuanYcUser();
    EXPECT_TRUE(app().YuanChengDengLu);
    const UserInfo& me = app().MyUserInfo;
    EXPECT_EQ(me.用户号, id);
    EXPECT_EQ(me.信誉度, 8); // the server level survives the reload
    EXPECT_EQ(me.位关联, QStringLiteral("单位甲"));
    EXPECT_EQ(me.密码, QString()) << "nor is the typed password kept";
    EXPECT_TRUE(app().RemotePassword.isEmpty());
    // Switching users keeps the session that the login opened.
    EXPECT_EQ(sessionAccount(), id);
    // The switch also writes the account to the local table, with the server's level.
    EXPECT_EQ(local.scalar(QStringLiteral("Select 信誉度 From 用户表 Where 用户号 = ?"), {id}).toInt(), 8);
    // The local row may hold some password value, but not the one typed at the server login.
    EXPECT_NE(local.scalar(QStringLiteral("Select 密码 From 用户表 Where 用户号 = ?"), {id}).toString(),
              QStringLiteral("Secret-7"));
}

TEST_F(RemoteUserTest, SwitchKeepsTheServerAccountWhenTheLocalRowCannotBeWritten)
{
    const QString id = accounts.add(QStringLiteral("Secret-8"), 8);
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 位关联 = '单位丙' WHERE 用户号 = ?"), {id}));
    // A stale local row of the account (level 3), and a file that takes no user write.
    ASSERT_TRUE(local.exec(QStringLiteral("Insert Into 用户表 (用户号, 信誉度, 位关联, 试卷号) Values (?, 3, '旧单位', '')"), {id}));
    // The two triggers abort updates and inserts on the user table, which stands in for a file
    // that cannot be written. Deletes still work, and the second half of the test needs one.
    ASSERT_TRUE(local.exec(QStringLiteral("Create Trigger no_user_write Before Update On 用户表 Begin Select Raise(Abort, 'read-only'); End")));
    ASSERT_TRUE(local.exec(QStringLiteral("Create Trigger no_user_insert Before Insert On 用户表 Begin Select Raise(Abort, 'read-only'); End")));
    ASSERT_EQ(YcUserDengLu(id, QStringLiteral("Secret-8")), 1);
    QieHuanYcUser();
    const UserInfo& me = app().MyUserInfo;
    EXPECT_EQ(me.用户号, id);
    // The local row still says 3, so 8 can only come from the server copy.
    EXPECT_EQ(me.信誉度, 8) << "no stale local level survives a login";
    EXPECT_EQ(me.位关联, QStringLiteral("单位丙"));
    EXPECT_EQ(me.密码, QString());

    // With no local row at all the reload falls back to the standalone user's settings,
    // and the server account is still the current user.
    ASSERT_TRUE(local.exec(QStringLiteral("Delete From 用户表 Where 用户号 = ?"), {id}));
    // Clears what the first switch set, so that the checks below depend on the second one alone.
    app().YuanChengDengLu = false;
    app().MyUserInfo = UserInfo{};
    // The server counts this as a later login, hence 2. The trouble with the local file has no
    // effect on it.
    ASSERT_EQ(YcUserDengLu(id, QStringLiteral("Secret-8")), 2);
    QieHuanYcUser();
    // Neither the missing local row nor the fall-back to the standalone user's settings may
    // replace the ID and level from the server.
    EXPECT_EQ(app().MyUserInfo.用户号, id);
    EXPECT_EQ(app().MyUserInfo.信誉度, 8);
    EXPECT_TRUE(app().YuanChengDengLu);
}
