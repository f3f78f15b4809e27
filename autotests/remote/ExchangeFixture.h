#pragma once
// Local papers and questions for the exchange calls, and the server's view of them.
#include "remote/RemoteFixture.h"

#include "platform/db/SqlValues.h"

#include <QSqlField>
#include <QSqlRecord>

namespace vx::test {

struct ExchangeTest : RemoteTest {
    // A local paper row; values beyond the ID and the owner are set by the test.
    bool localPaper(const QString& id, const QString& owner, int questions = 30)
    {
        return local.exec(QStringLiteral("Insert Into 试卷库 (编号, 名称, 用户号, 备注, 总题数, 信誉度, 虚拟金, 上传数, 下载数) "
                                         "Values (?, '本机试卷', ?, '说明', ?, 5, 0, 4, 2)"),
                          {id, owner, questions});
    }
    // A local question of paper with level and picture types (Null for none).
    bool localQuestion(const QString& id, const QString& paper, const QVariant& level,
                       const QVariant& picture = QVariant(), const QVariant& picture2 = QVariant(), const QString& owner = QStringLiteral("单机用户"))
    {
        return local.exec(QStringLiteral("Insert Into 总题库 (发表号, 试卷号, 用户号, 信誉度, 性质, 问题, 答案, 图片, 位图, 图片2, 位图2, "
                                         "答题数, 答对数, 得分数, 发表日期) "
                                         "Values (?, ?, ?, ?, '2', '题干', 'A', ?, ?, ?, ?, 9, 8, 1.5, '2024-05-06 07:08:09')"),
                          {id, paper, owner, level, picture, picture.isNull() ? QVariant() : QVariant(QByteArray("pic1")),
                           picture2, picture2.isNull() ? QVariant() : QVariant(QByteArray("pic2"))});
    }
    QVariant localValue(const char* column, const char* table, const char* key, const QString& id) const
    {
        return local.scalar(QStringLiteral("Select %1 From %2 Where %3 = ?")
                                .arg(QString::fromUtf8(column), QString::fromUtf8(table), QString::fromUtf8(key)),
                            {id});
    }
    static QVariant serverValue(const char* column, const char* table, const char* key, const QString& id)
    {
        return serverScalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                .arg(QString::fromUtf8(column), QString::fromUtf8(table), QString::fromUtf8(key)),
                            {id});
    }
    static QVariant paperValue(const char* column, const QString& id) { return serverValue(column, "试卷库", "编号", id); }
    // A paper's downloads as the paper lists show them (the row's count and the records not yet in it).
    static int downloadCount(const QString& id) { return serverValue("下载数", "试卷下载数", "编号", id).toInt(); }
    static QVariant questionValue(const char* column, const QString& id) { return serverValue(column, "总题库", "发表号", id); }
    // Everything the server holds of a paper, its questions and its downloads, as text:
    // what a refusal must leave as it was.
    static QString serverState(const QString& paper)
    {
        return serverScalar(QStringLiteral("SELECT coalesce((SELECT string_agg(t::text, '|') FROM 试卷库 t WHERE t.编号 = ?), '') "
                                           "|| coalesce((SELECT string_agg(q::text, '|' ORDER BY q.发表号) FROM 总题库 q WHERE q.试卷号 = ?), '') "
                                           "|| coalesce((SELECT string_agg(d::text, '|') FROM 下载记录表 d WHERE d.试卷号 = ?), '')"),
                            {paper, paper, paper})
            .toString();
    }
    static QVariant coins(const QString& user) { return serverValue("虚拟金", "用户表", "用户号", user); }
};

// The upload quota of every level set to mb (Null: none) for the object's life.
class UploadQuota {
public:
    explicit UploadQuota(const QVariant& mb)
        : m_before(serverScalar(QStringLiteral("SELECT upload_quota_mb::text FROM vx_server_settings")).toString())
    {
        m_ok = serverExec(QStringLiteral("UPDATE vx_server_settings SET upload_quota_mb = array_fill(?::integer, ARRAY[10])"), {mb});
    }
    ~UploadQuota() { serverExec(QStringLiteral("UPDATE vx_server_settings SET upload_quota_mb = ?::integer[]"), {m_before}); }
    UploadQuota(const UploadQuota&) = delete;
    UploadQuota& operator=(const UploadQuota&) = delete;
    bool ok() const { return m_ok; }

private:
    QString m_before;
    bool m_ok = false;
};

// The current user logged in as a fresh account of level 5 (password kPassword), with
// another account beside it.
struct ExchangeAccountsTest : ExchangeTest {
    void SetUp() override
    {
        ExchangeTest::SetUp();
        me = accounts.add(kPassword, 5);
        other = accounts.add(QStringLiteral("Other-pw"), 5);
        ASSERT_FALSE(me.isEmpty());
        ASSERT_FALSE(other.isEmpty());
        loggedIn(me, 5);
    }

    const QString kPassword = QStringLiteral("Mine-pw1");
    QString me, other;
};

// The callers every server function must refuse, as (ID, password) with me the
// current user's ID and other another account's.
// Sessions the server refuses as it refused a wrong password: the current user stays
// the one the client believes.
struct BadCaller {
    const char* what;
    QString session;
};

inline QList<BadCaller> badCallers(const QString& me)
{
    return {
        {"unknown session", unknownSession()},
        {"ended session", endedSession(me)},
        {"expired session", expiredSession(me)},
        {"no session", QString()},
        {"session in capitals", userSession(me).toUpper()},
        {"session of an account that is not there", userSession(QStringLiteral("nobody!"))},
        {"injection in the session", QStringLiteral("x' OR 'a'='a")},
    };
}

} // namespace vx::test
