#pragma once
// What the remote area's tests share: a fresh local database, a message recorder, the
// remote strings pointed at the test server (or at a closed port), papers and questions
// made on the server and removed again, and the caller of the exchange calls.
#include "core/AppState.h"
#include "core/MekJiaMiStr.h"
#include "core/MekSqlKu.h"
#include "core/RemoteSession.h"
#include "platform/db/ConnectionString.h"
#include "remote/ServerChoice.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedSeam.h"
#include "support/TempLocalDb.h"
#include "support/TestServer.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

namespace vx::test {

// A private server's string on the test server's port: the program's strings name the
// port the server runs on in production, a test cluster may run on another.
inline QString privateStringOnTestPort(const QString& host, const QString& password)
{
    QString s = SiYouFuWuQiChuan(host, password);
    if (!s.isEmpty())
        s.replace(QStringLiteral(",%1;").arg(kProgramServerPort), QStringLiteral(",%1;").arg(serverPort()));
    return s;
}

// A fresh ID of n characters made of a prefix and random hex digits.
inline QString freshId(const QString& prefix, int n = 16)
{
    QString id = prefix;
    while (id.size() < n)
        id += QString::number(QRandomGenerator::global()->bounded(16), 16).toUpper();
    return id;
}

// Server papers (with their questions and download records) that a test made, removed
// when the object goes.
class ServerPapers {
public:
    ServerPapers() = default;
    ~ServerPapers()
    {
        for (const QString& id : m_ids) {
            serverExec(QStringLiteral("DELETE FROM 总题库 WHERE 试卷号 = ?"), {id});
            serverExec(QStringLiteral("DELETE FROM 试卷库 WHERE 编号 = ?"), {id});
            serverExec(QStringLiteral("DELETE FROM 下载记录表 WHERE 试卷号 = ?"), {id});
        }
    }
    ServerPapers(const ServerPapers&) = delete;
    ServerPapers& operator=(const ServerPapers&) = delete;

    // A new paper ID, removed at the end whether or not the test puts it on the server.
    QString fresh()
    {
        m_ids << freshId(QStringLiteral("ZZT"));
        return m_ids.last();
    }
    // A server paper row with the given owner, level, price and question count.
    QString add(const QString& owner, int level = 5, int price = 0, int questions = 30)
    {
        const QString id = fresh();
        const bool ok = serverExec(QStringLiteral("INSERT INTO 试卷库 (编号, 名称, 用户号, 信誉度, 虚拟金, 总题数, 下载数) "
                                                  "VALUES (?, '服务器试卷', ?, ?, ?, ?, 0)"),
                                   {id, owner, level, price, questions});
        return ok ? id : QString();
    }
    void track(const QString& id) { m_ids << id; }

private:
    QStringList m_ids;
};

class RemoteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(local.ok());
        ResetYcSqlInfo();
        ResetYcUserInfo();
        AppState& s = app();
        s.CnnSql = s.CnnSql1 = s.CnnSql2 = serverString();
        // The server account's password, kept scrambled in the settings row.
        s.BanBenInfo.新版说明 = scrambleForStorage(db::parseConnectionString(serverString()).password, scramblerKey());
    }

    // The current user as a remote login leaves it: the ID, the level and a live session
    // of the account made on the server, or the session given (tests without a server).
    void loggedIn(const QString& id, int level, const std::optional<QString>& session = std::nullopt)
    {
        AppState& s = app();
        s.YuanChengDengLu = true;
        s.MyUserInfo.用户号 = id;
        s.MyUserInfo.信誉度 = static_cast<quint8>(level);
        setRemoteSession(session ? *session : userSession(id));
    }
    // The default strings of the settings row in memory, scrambled as stored.
    void defaultStrings(const QString& primary, const QString& backup)
    {
        AppState& s = app();
        s.BanBenInfo.SQL数据库 = scrambleForStorage(primary, scramblerKey());
        s.BanBenInfo.Sql串地址 = scrambleForStorage(backup, scramblerKey());
    }

    TempLocalDb local;
    RecordingNotifier notes;
    TempAccounts accounts;
    ServerPapers papers;
    ScopedSeam<PrivateServerString> privateString{setPrivateServerString, privateStringOnTestPort};
};

// What a refused login is told, the same for an unknown account and a wrong password
// (an account that must wait is told only the wait: kLoginWait15).
inline const QString kLoginRefused = QStringLiteral("登录未成功！可能你输入的注册信息有误?");
inline const QString kLoginWait15 = QStringLiteral("此用户在本机已连续多次登录未成功，请等待 15 分钟后再试。");

} // namespace vx::test
