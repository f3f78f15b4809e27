// The profile's server functions called as a hostile client would: every bad caller
// reads nothing and changes nothing; an ordinary account changes only what it may.
#include "platform/db/DbConnection.h"
#include "support/TestServer.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace vx;

namespace {

const QString kSave = QStringLiteral("SELECT 结果 FROM YcUser_BaoCun(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kRead = QStringLiteral("SELECT 结果, 用户号, 姓名 FROM YcUser_DuQu(?, ?)");

// Every account row, password hashes included, in one text.
QString accountsDigest()
{
    return test::serverScalar(QStringLiteral("SELECT count(*)::text || ':' || md5(string_agg(u::text, '|' ORDER BY u.用户号)) FROM 用户表 u"))
        .toString();
}

QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }

// The save's values after the caller's session: the account, a new password, then every
// column set to what an attacker would like.
QVariantList saveValues(const QVariant& session, const QString& id)
{
    return {session, id, QStringLiteral("Taken-1"), 9, QStringLiteral("单位"), QStringLiteral("01"),
            QStringLiteral("A"), QStringLiteral("K1"), 1, QStringLiteral("管理者"), false, 1e9, 1e9,
            QStringLiteral("改名"), true, QStringLiteral("999999999999999999"), QStringLiteral("999999"),
            QStringLiteral("x@example"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("地址"),
            QStringLiteral("银行"), QStringLiteral("1"), QStringLiteral("说明")};
}

struct Call {
    QString result = QStringLiteral("error");
    QString user; // the 用户号 a read gave back
};

Call call(const QString& statement, const QVariantList& values)
{
    db::DbConnection conn(test::serverString());
    QSqlQuery q;
    Call c;
    if (conn.open() && conn.exec(q, statement, values) && q.next()) {
        c.result = q.value(0).toString();
        if (q.record().count() > 1)
            c.user = q.value(1).toString();
    }
    return c;
}

class ProfileServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(makers.ok());
        own = accounts.add(QStringLiteral("Own-pw"), 3);
        victim = accounts.add(QStringLiteral("Victim-pw"), 2);
        ASSERT_FALSE(own.isEmpty());
        ASSERT_FALSE(victim.isEmpty());
        ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 远程否 = 1, 姓名 = '固定名', 身份证 = '1', QQ号 = '2', "
                                                    "虚拟金 = 20, 积分数 = 30, 下载数 = 4, 上传数 = 5, 资金数 = 6, 排序 = 7, "
                                                    "加入日期 = '2026-01-01', 修改日期 = '2026-02-01' WHERE 用户号 IN (?, ?)"),
                                     {own, victim}));
    }
    QString column(const QString& id, const char* name) const
    {
        return test::serverScalar(QStringLiteral("SELECT %1::text FROM 用户表 WHERE 用户号 = ?").arg(QString::fromUtf8(name)), {id})
            .toString();
    }
    test::TempAccounts accounts;
    test::MakerAccounts makers{QStringLiteral("Maker-pw")};
    QString own, victim;
};

} // namespace

TEST_F(ProfileServerTest, BadCallersReadNothingAndChangeNothing)
{
    const QString big(1 << 20, QLatin1Char('a'));
    const QString inject = QStringLiteral("x' OR '1'='1");
    const QString zol = QStringLiteral("Zol");
    const struct {
        const char* what;
        int makerLevel;
        QVariant session;
        QString target;
    } cases[] = {
        {"unknown session", 9, test::unknownSession(), own},
        {"ended session", 9, test::endedSession(own), own},
        {"expired session", 9, test::expiredSession(own), own},
        {"no session", 9, QString(), own},
        {"Null session", 9, nullText(), own},
        {"1 MB session", 9, big, own},
        {"injection", 9, inject, own},
        {"session of an account that is not there", 9, test::userSession(QStringLiteral("nobody!")), QStringLiteral("nobody!")},
        {"an ordinary account on another's row", 9, test::userSession(own), victim},
        {"Zol of level 8 on another's row", 8, test::userSession(zol), victim},
        {"zol in lower case", 9, test::userSession(QStringLiteral("zol")), victim},
        {"Zol with an ended session", 9, test::endedSession(zol), victim},
    };
    int level = 0;
    for (const auto& c : cases) {
        if (c.makerLevel != level) {
            ASSERT_TRUE(makers.setLevel(zol, c.makerLevel));
            ASSERT_TRUE(makers.setLevel(QStringLiteral("Mek"), c.makerLevel));
            level = c.makerLevel;
        }
        const QString before = accountsDigest();
        ASSERT_FALSE(before.isEmpty());
        EXPECT_EQ(call(kSave, saveValues(c.session, c.target)).result, QStringLiteral("0")) << c.what;
        EXPECT_EQ(accountsDigest(), before) << c.what;
        const Call read = call(kRead, {c.session, c.target});
        EXPECT_EQ(read.result, QStringLiteral("0")) << c.what;
        EXPECT_TRUE(read.user.isEmpty()) << c.what;
    }
}

TEST_F(ProfileServerTest, AnOrdinaryAccountChangesOnlyItsPersonalData)
{
    const QString session = test::userSession(own);
    const Call read = call(kRead, {session, own});
    EXPECT_EQ(read.result, QStringLiteral("1"));
    EXPECT_EQ(read.user, own);

    const QString hash = column(own, "密码");
    EXPECT_EQ(call(kSave, saveValues(session, own)).result, QStringLiteral("1"));
    // Written: the personal data.
    EXPECT_EQ(column(own, "邮件"), QStringLiteral("x@example"));
    EXPECT_EQ(column(own, "身份"), QStringLiteral("管理者"));
    EXPECT_EQ(column(own, "位置"), QStringLiteral("01"));
    // Kept: the password, level, coins, funds, sort number, the fixed fields and the
    // fixing itself (a release is an administrator's), the counters and the join date;
    // the change date is the server's time of the save.
    EXPECT_EQ(column(own, "密码"), hash);
    EXPECT_EQ(column(own, "信誉度"), QStringLiteral("3"));
    EXPECT_EQ(column(own, "虚拟金"), QStringLiteral("20"));
    EXPECT_EQ(column(own, "资金数"), QStringLiteral("6"));
    EXPECT_EQ(column(own, "排序"), QStringLiteral("7"));
    EXPECT_EQ(column(own, "远程否"), QStringLiteral("1"));
    EXPECT_EQ(column(own, "姓名"), QStringLiteral("固定名"));
    EXPECT_EQ(column(own, "身份证"), QStringLiteral("1"));
    EXPECT_EQ(column(own, "QQ号"), QStringLiteral("2"));
    EXPECT_EQ(column(own, "积分数"), QStringLiteral("30"));
    EXPECT_EQ(column(own, "下载数"), QStringLiteral("4"));
    EXPECT_EQ(column(own, "上传数"), QStringLiteral("5"));
    EXPECT_EQ(column(own, "加入日期"), QStringLiteral("2026-01-01 00:00:00"));
    EXPECT_EQ(column(own, "修改日期").left(10), test::serverScalar(QStringLiteral("SELECT LOCALTIMESTAMP(0)::text")).toString().left(10));

    // A row not yet fixed takes the three fields and the fixing.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 远程否 = 0 WHERE 用户号 = ?"), {own}));
    QVariantList fix = saveValues(session, own);
    fix[10] = true;
    EXPECT_EQ(call(kSave, fix).result, QStringLiteral("1"));
    EXPECT_EQ(column(own, "远程否"), QStringLiteral("1"));
    EXPECT_EQ(column(own, "姓名"), QStringLiteral("改名"));
}

TEST_F(ProfileServerTest, AnAdministratorChangesEveryEditableColumnOfAnyRow)
{
    const QString mek = test::userSession(QStringLiteral("Mek"));
    // The victim waits after failed logins and has a session open (someone who knew the
    // old password); the administrator's new password ends both.
    for (int i = 0; i < 5; ++i)
        ASSERT_FALSE(test::attemptFrom(QStringLiteral("192.0.2.7"), victim, QStringLiteral("Guess-%1").arg(i)).isEmpty());
    const QString stolen = test::userSession(victim);
    ASSERT_EQ(test::sessionAccount(stolen), victim);
    EXPECT_EQ(call(kRead, {mek, victim}).user, victim);
    EXPECT_EQ(call(kSave, saveValues(mek, victim)).result, QStringLiteral("1"));
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM vx_login_attempts WHERE subject = ?"), {victim}).toInt(), 0);
    EXPECT_TRUE(test::sessionAccount(stolen).isEmpty()) << "a new password ends the account's sessions";
    EXPECT_EQ(test::sessionAccount(mek), QStringLiteral("Mek")) << "the administrator's own stays";
    EXPECT_EQ(column(victim, "信誉度"), QStringLiteral("9"));
    EXPECT_EQ(column(victim, "虚拟金"), QStringLiteral("1000000000"));
    EXPECT_EQ(column(victim, "远程否"), QStringLiteral("0")) << "released";
    EXPECT_EQ(column(victim, "姓名"), QStringLiteral("改名"));
    EXPECT_EQ(column(victim, "积分数"), QStringLiteral("30"));
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT vx_password_matches('Taken-1', 密码) FROM 用户表 WHERE 用户号 = ?"), {victim})
                  .toBool(),
              true);
    // An empty password box keeps the password; one bcrypt would cut is refused whole.
    QVariantList keep = saveValues(mek, victim);
    keep[2] = QString();
    const QString hash = column(victim, "密码");
    EXPECT_EQ(call(kSave, keep).result, QStringLiteral("1"));
    EXPECT_EQ(column(victim, "密码"), hash);
    QVariantList tooLong = saveValues(mek, victim);
    tooLong[2] = QString(73, QLatin1Char('p'));
    tooLong[3] = 1;
    EXPECT_EQ(call(kSave, tooLong).result, QStringLiteral("error"));
    EXPECT_EQ(column(victim, "密码"), hash);
    EXPECT_EQ(column(victim, "信誉度"), QStringLiteral("9"));
    EXPECT_EQ(call(kSave, saveValues(mek, QStringLiteral("nobody!"))).result, QStringLiteral("0"));
}

TEST_F(ProfileServerTest, TheServerKeepsTheChangeDateOfEveryAccount)
{
    const auto now = [] { return test::serverScalar(QStringLiteral("SELECT LOCALTIMESTAMP(0)::text")).toString().left(10); };
    // A save by the account itself, and one by an administrator: the server's time.
    EXPECT_EQ(call(kSave, saveValues(test::userSession(own), own)).result, QStringLiteral("1"));
    EXPECT_EQ(column(own, "修改日期").left(10), now());
    EXPECT_EQ(call(kSave, saveValues(test::userSession(QStringLiteral("Zol")), victim)).result, QStringLiteral("1"));
    EXPECT_EQ(column(victim, "修改日期").left(10), now());

    // A new password, whichever function writes it (the password change too), stamps it;
    // a write that sets the date itself keeps its own.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 修改日期 = '2026-02-01' WHERE 用户号 = ?"), {own}));
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 积分数 = 31 WHERE 用户号 = ?"), {own}));
    EXPECT_EQ(column(own, "修改日期"), QStringLiteral("2026-02-01 00:00:00")) << "a login's points are no change of the profile";
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 密码 = vx_hash_password('Other-pw') WHERE 用户号 = ?"), {own}));
    EXPECT_EQ(column(own, "修改日期").left(10), now());
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 密码 = vx_hash_password('Third-pw'), 修改日期 = '2026-03-01' "
                                                "WHERE 用户号 = ?"),
                                 {own}));
    EXPECT_EQ(column(own, "修改日期"), QStringLiteral("2026-03-01 00:00:00"));

    // A new row has one from the start.
    test::TempAccounts more;
    EXPECT_EQ(column(more.add(QStringLiteral("New-pw1")), "修改日期").left(10), now());
}

// Each text the save writes is taken up to its width and refused one character past it
// (2, nothing written); a fixed row's identity fields, which an ordinary save does not
// write, are not held against it.
TEST_F(ProfileServerTest, TextsAreHeldToTheirWidths)
{
    const QString session = test::userSession(own);
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 远程否 = 0 WHERE 用户号 = ?"), {own}));
    const struct {
        int index; // in saveValues
        const char* column;
        int width;
    } widths[] = {{4, "位关联", 20}, {5, "位置", 20}, {6, "阶段", 20},    {7, "类别", 20},   {9, "身份", 20},
                  {13, "姓名", 20},  {15, "身份证", 20}, {16, "QQ号", 20}, {17, "邮件", 50}, {18, "电话", 20},
                  {19, "邮编", 10},  {20, "地址", 100},  {21, "开户行", 50}, {22, "账号", 20}, {23, "说明", 255}};
    for (const auto& w : widths) {
        QVariantList values = saveValues(session, own);
        values[w.index] = QString(w.width + 1, QChar(0x5B57));
        const QString before = accountsDigest();
        EXPECT_EQ(call(kSave, values).result, QStringLiteral("2")) << w.column;
        EXPECT_EQ(accountsDigest(), before) << w.column;
        values[w.index] = QString(w.width, QChar(0x5B57));
        EXPECT_EQ(call(kSave, values).result, QStringLiteral("1")) << w.column;
        EXPECT_EQ(column(own, w.column), QString(w.width, QChar(0x5B57))) << w.column;
    }
    // 2 MB of message is refused like one character too many.
    QVariantList values = saveValues(session, own);
    values[23] = QString(2 << 20, QLatin1Char('x'));
    const QString before = accountsDigest();
    EXPECT_EQ(call(kSave, values).result, QStringLiteral("2"));
    EXPECT_EQ(accountsDigest(), before);

    // Fixed again: the name sent is not written, so its length does not matter.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 远程否 = 1, 姓名 = '固定名' WHERE 用户号 = ?"), {own}));
    values = saveValues(session, own);
    values[13] = QString(21, QChar(0x5B57));
    EXPECT_EQ(call(kSave, values).result, QStringLiteral("1"));
    EXPECT_EQ(column(own, "姓名"), QStringLiteral("固定名"));
    // An administrator writes them, so they count.
    ASSERT_TRUE(makers.setLevel(QStringLiteral("Zol"), 9));
    values[0] = test::userSession(QStringLiteral("Zol"));
    EXPECT_EQ(call(kSave, values).result, QStringLiteral("2"));
    EXPECT_EQ(column(own, "姓名"), QStringLiteral("固定名"));
}
