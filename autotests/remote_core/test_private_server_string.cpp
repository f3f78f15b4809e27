// The connection string of a private server typed in the server window.
#include "core/MekSqlKu.h"
#include "platform/db/ConnectionString.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(PrivateServerString, TakesOnlyAPlainHost)
{
    // The builder returns an empty string when it refuses a host, so emptiness is the whole
    // verdict. Length is bounded too: the 16-digit host passes and the 17-digit one does not.
    const struct {
        const char* host;
        bool accepted;
    } cases[] = {
        {"127.0.0.1", true},          {"db-1.example.org", true}, {"::1", true},
        {"", false},                  {"host;Pwd=x", false},      {"my host", false},
        {"a\\b", false},              {"12345678901234567", false}, {"1234567890123456", true},
    };
    for (const auto& c : cases) {
        const QString s = SiYouFuWuQiChuan(QString::fromUtf8(c.host), QStringLiteral("pw"));
        EXPECT_EQ(!s.isEmpty(), c.accepted) << c.host;
        if (c.accepted) {
            // Reading the result back through the parser checks the parts a connection would use,
            // not just the text.
            const db::ConnectionInfo info = db::parseConnectionString(s);
            EXPECT_EQ(info.host, QString::fromUtf8(c.host));
            EXPECT_EQ(info.port, 3873);
            EXPECT_EQ(info.database, QStringLiteral("ZolVexa100"));
            EXPECT_EQ(info.user, QStringLiteral("zol"));
        }
    }
}

TEST(PrivateServerString, KeepsAPasswordWithSeparatorsWhole)
{
    // Written raw, the second password would end at its semicolon and add another Server entry,
    // which the host check below would catch.
    for (const QString& pw : {QStringLiteral("plain"), QStringLiteral("a;Server=evil"), QStringLiteral("x}y;z")}) {
        const QString s = SiYouFuWuQiChuan(QStringLiteral("10.0.0.2"), pw);
        const db::ConnectionInfo info = db::parseConnectionString(s);
        EXPECT_EQ(info.password, pw) << s.toStdString();
        EXPECT_EQ(info.host, QStringLiteral("10.0.0.2"));
    }
    // The exact text is pinned here: a password without separators goes in unquoted, and the host
    // gains an instance name and port that the parser leaves out of info.host.
    EXPECT_EQ(SiYouFuWuQiChuan(QStringLiteral("h"), QStringLiteral("pw")),
              QStringLiteral("Provider=sqloledb;Server=h\\VOZER2008,3873;database=ZolVexa100;Uid=zol;Pwd=pw;Max Pool Size=512"));
}
