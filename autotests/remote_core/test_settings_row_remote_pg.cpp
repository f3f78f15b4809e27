// The settings row copied between the server and the local database.
#include "core/AppState.h"
#include "core/MekBanBen.h"
#include "core/RemoteSession.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SqlValues.h"
#include "support/TempLocalDb.h"
#include "support/TestServer.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace vx;

namespace {
const QString kColumns = QStringLiteral("软件名称, 英文名称, 版权人, 下载次数, 新版号, 新版日期, 新版说明, SQL数据库, "
                                        "Sql串地址, 链接域名, 链接页面, 升级地址, 备注");

QVariantList rowOf(const QString& connectionString)
{
    db::DbConnection conn(connectionString);
    QSqlQuery q;
    QVariantList out;
    if (conn.open()
        && conn.exec(q, QStringLiteral("SELECT %1 FROM 版本表 WHERE 软件ID = 'ZolVexa100'").arg(kColumns)) && q.next())
        for (int i = 0; i < 13; ++i)
            out << q.value(i);
    return out;
}

bool writeRow(const QString& connectionString, const QVariantList& values)
{
    QStringList sets;
    for (const QString& c : kColumns.split(QStringLiteral(", ")))
        sets << c + QStringLiteral(" = ?");
    db::DbConnection conn(connectionString);
    QSqlQuery q;
    return conn.open()
        && conn.exec(q, QStringLiteral("UPDATE 版本表 SET %1 WHERE 软件ID = 'ZolVexa100'").arg(sets.join(QStringLiteral(", "))),
                     values);
}
} // namespace

class SettingsRowRemoteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(local.ok());
        app().CnnSql = test::serverString();
        serverBefore = rowOf(app().CnnSql);
        ASSERT_EQ(serverBefore.size(), 13);
        ASSERT_TRUE(makers.ok());
        ASSERT_TRUE(writeRow(test::adminString(),
                             {QStringLiteral("服务器名"), QStringLiteral("Server Name"), QStringLiteral("某人"), 42, 1.1,
                              QStringLiteral("2026-11-30 08:00:00"), QStringLiteral("扰码口令"), QStringLiteral("扰码串1"),
                              QStringLiteral("扰码串2"), QStringLiteral("https://a.example"), QStringLiteral("https://b.example"),
                              QStringLiteral("https://c.example"), QStringLiteral("服务器备注")}));
    }
    void TearDown() override
    {
        if (serverBefore.size() == 13)
            writeRow(test::adminString(), serverBefore);
    }
    // The current user as the client believes it, with the session the server knows.
    void maker(const QString& id, const QString& session)
    {
        app().MyUserInfo.用户号 = id;
        app().MyUserInfo.信誉度 = 9;
        setRemoteSession(session);
    }
    test::TempLocalDb local;
    test::MakerAccounts makers{QStringLiteral("Maker-pw")};
    QVariantList serverBefore;
};

TEST_F(SettingsRowRemoteTest, DownloadCopiesThirteenColumns)
{
    app().BanBenInfo.软件名称 = QStringLiteral("本地名");
    ASSERT_TRUE(XiaZai_BanBen());
    const QVariantList localRow = rowOf(app().CnnLocal);
    ASSERT_EQ(localRow.size(), 13);
    EXPECT_EQ(localRow[0].toString(), QStringLiteral("服务器名"));
    EXPECT_EQ(localRow[3].toInt(), 42);
    EXPECT_EQ(localRow[4].toDouble(), 1.1) << "the server's value, not a single widened";
    EXPECT_EQ(db::toDateTime(localRow[5]), QDateTime(QDate(2026, 11, 30), QTime(8, 0)));
    EXPECT_EQ(localRow[8].toString(), QStringLiteral("扰码串2"));
    EXPECT_EQ(localRow[12].toString(), QStringLiteral("服务器备注"));
    const VersionInfo& b = app().BanBenInfo;
    EXPECT_EQ(b.软件名称, QStringLiteral("本地名")); // the name is copied into the row only
    EXPECT_EQ(b.版权人, QStringLiteral("某人"));
    EXPECT_EQ(b.下载次数, 42);
    EXPECT_FLOAT_EQ(b.新版号, 1.1f);
    EXPECT_EQ(b.SQL数据库, QStringLiteral("扰码串1"));
    EXPECT_EQ(b.链接页面, QStringLiteral("https://b.example"));
}

TEST_F(SettingsRowRemoteTest, DownloadWithANullColumnWritesNothing)
{
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 版本表 SET 链接页面 = NULL WHERE 软件ID = 'ZolVexa100'")));
    const QVariantList localBefore = rowOf(app().CnnLocal);
    app().BanBenInfo.备注 = QStringLiteral("旧");
    EXPECT_FALSE(XiaZai_BanBen());
    EXPECT_EQ(rowOf(app().CnnLocal), localBefore);
    EXPECT_EQ(app().BanBenInfo.备注, QStringLiteral("旧"));
}

TEST_F(SettingsRowRemoteTest, UploadCopiesFourColumns)
{
    maker(QStringLiteral("Mek"), test::userSession(QStringLiteral("Mek")));
    ASSERT_TRUE(local.exec(QStringLiteral("UPDATE 版本表 SET 新版说明 = 'p', SQL数据库 = 's1', Sql串地址 = 's2', 备注 = '本地备注', "
                                          "软件名称 = '不上传' WHERE 软件ID = 'ZolVexa100'")));
    ASSERT_TRUE(ShangChuan_BanBen());
    const QVariantList server = rowOf(app().CnnSql);
    EXPECT_EQ(server[6].toString(), QStringLiteral("p"));
    EXPECT_EQ(server[7].toString(), QStringLiteral("s1"));
    EXPECT_EQ(server[8].toString(), QStringLiteral("s2"));
    EXPECT_EQ(server[12].toString(), QStringLiteral("本地备注"));
    EXPECT_EQ(server[0].toString(), QStringLiteral("服务器名"));

    ASSERT_TRUE(local.exec(QStringLiteral("UPDATE 版本表 SET 备注 = NULL")));
    EXPECT_FALSE(ShangChuan_BanBen());
    EXPECT_EQ(rowOf(app().CnnSql)[12].toString(), QStringLiteral("本地备注"));
}

TEST_F(SettingsRowRemoteTest, MissingRowsOrServerFail)
{
    maker(QStringLiteral("Mek"), test::userSession(QStringLiteral("Mek")));
    ASSERT_TRUE(local.exec(QStringLiteral("UPDATE 版本表 SET 新版说明 = 'p', SQL数据库 = 's1', Sql串地址 = 's2', 备注 = 'r'")));
    app().CnnSql = test::unreachableString();
    EXPECT_FALSE(XiaZai_BanBen());
    EXPECT_FALSE(ShangChuan_BanBen());
    app().CnnSql = test::serverString();
    ASSERT_TRUE(local.exec(QStringLiteral("DELETE FROM 版本表")));
    EXPECT_FALSE(XiaZai_BanBen());
    EXPECT_FALSE(ShangChuan_BanBen());
}

TEST_F(SettingsRowRemoteTest, UploadOnlyByALiveSessionOfMekAtLevelNine)
{
    test::TempAccounts accounts;
    const QString other = accounts.add(QStringLiteral("Other-pw"), 9);
    ASSERT_FALSE(other.isEmpty());
    ASSERT_TRUE(local.exec(QStringLiteral("UPDATE 版本表 SET 新版说明 = 'p', SQL数据库 = 's1', Sql串地址 = 's2', 备注 = '上传'")));
    const QString mek = QStringLiteral("Mek");
    const struct {
        QString caller;
        int makerLevel;  // the server level of Zol and Mek
        QString session; // the session the server knows
        bool written;
    } cases[] = {
        {mek, 8, test::userSession(mek), false},
        {mek, 9, test::unknownSession(), false},
        {mek, 9, test::endedSession(mek), false},
        {mek, 9, test::expiredSession(mek), false},
        {mek, 9, QString(), false},
        {QStringLiteral("mek"), 9, test::userSession(QStringLiteral("mek")), false},
        {other, 9, test::userSession(other), false}, // level 9, but no maker account
        {mek, 9, test::userSession(other), false},   // a maker's ID with another's session
        {QStringLiteral("Zol"), 9, test::userSession(QStringLiteral("Zol")), false}, // the row carries the server password: Mek only
        {mek, 9, test::userSession(mek), true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(makers.setLevel(QStringLiteral("Zol"), c.makerLevel));
        ASSERT_TRUE(makers.setLevel(QStringLiteral("Mek"), c.makerLevel));
        const QVariantList before = rowOf(app().CnnSql);
        maker(c.caller, c.session);
        EXPECT_EQ(ShangChuan_BanBen(), c.written) << c.caller.toStdString() << " " << c.makerLevel;
        EXPECT_EQ(rowOf(app().CnnSql)[12].toString() == QStringLiteral("上传"), c.written);
        if (!c.written) {
            EXPECT_EQ(rowOf(app().CnnSql), before);
        }
    }
}
