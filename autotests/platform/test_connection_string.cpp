/*
 * Feeds literal connection strings to parseConnectionString and checks the fields of the
 * ConnectionInfo it returns. Text that holds no usable pair is expected to give defaults, not an
 * error: an empty host and password, port 5432 and a time-out of 15. quoteConnectionValue is
 * tested through the parser, as its inverse, while isSafeHost is tested on its own. The tests
 * share no state, so their order does not matter.
 */
#include "platform/db/ConnectionString.h"

#include <gtest/gtest.h>

using vx::db::ConnectionInfo;
using vx::db::parseConnectionString;

TEST(ConnectionString, RemoteAdoFormMapsToHostPortDatabaseUser)
{
    const ConnectionInfo c = parseConnectionString(
        QStringLiteral("Provider=sqloledb;Server=db.example.org\\VOZER2008,3873;database=ZolVexa100;Uid=zol;Pwd=s3;Max Pool Size=512"));
    EXPECT_FALSE(c.isLocal());
    // The part between the backslash and the comma belongs to neither host nor port, so it must be
    // dropped without losing the 3873 behind it.
    EXPECT_EQ(c.host, QStringLiteral("db.example.org"));
    EXPECT_EQ(c.port, 3873);
    EXPECT_EQ(c.database, QStringLiteral("ZolVexa100"));
    EXPECT_EQ(c.user, QStringLiteral("zol"));
    EXPECT_EQ(c.password, QStringLiteral("s3"));
    EXPECT_EQ(c.connectTimeout, 15);
}

TEST(ConnectionString, EdgeForms)
{
    struct Case {
        const char* text;
        const char* host;
        int port;
        // Within braces a semicolon does not end the pair and a doubled closing brace stands for
        // one, so {a;b}}c} reads as a;b}c.
        const char* password;
        int timeout;
    } cases[] = {
        {"Server=10.0.0.5;Uid=a;Pwd=b", "10.0.0.5", 5432, "b", 15},                 // no port: default
        {"Server=h,notaport;Pwd={a;b}}c};Connect Timeout=3", "h", 5432, "a;b}c", 3}, // braces literal
        {"server = h\\inst , 99 ; PWD = x ; Foo=bar", "h", 99, "x", 15},             // blanks, unknown key
        {"", "", 5432, "", 15},
        {"garbage without pairs", "", 5432, "", 15},
    };
    for (const Case& k : cases) {
        const ConnectionInfo c = parseConnectionString(QString::fromUtf8(k.text));
        EXPECT_EQ(c.host, QString::fromUtf8(k.host)) << k.text;
        EXPECT_EQ(c.port, k.port) << k.text;
        EXPECT_EQ(c.password, QString::fromUtf8(k.password)) << k.text;
        EXPECT_EQ(c.connectTimeout, k.timeout) << k.text;
    }
}

TEST(ConnectionString, LocalAccessStringBecomesTheFile)
{
    const ConnectionInfo c = parseConnectionString(
        QStringLiteral("Driver={Microsoft Access Driver (*.mdb)};Dbq=/opt/题库/Vexa100.mdb;Uid=admin;Pwd=pw;"));
    EXPECT_TRUE(c.isLocal());
    EXPECT_EQ(c.file, QStringLiteral("/opt/题库/Vexa100.mdb"));
}

TEST(ConnectionString, QuotingRoundTrips)
{
    for (const QString& v : {QStringLiteral("plain"), QStringLiteral("a;b"), QStringLiteral("x}y{z"), QStringLiteral(" edge ")}) {
        const ConnectionInfo c = parseConnectionString(QStringLiteral("Server=h;Pwd=") + vx::db::quoteConnectionValue(v) + QStringLiteral(";Uid=u"));
        EXPECT_EQ(c.password, v);
        // Uid comes after the quoted value, so a value whose end is misjudged would swallow it or
        // spill into it.
        EXPECT_EQ(c.user, QStringLiteral("u"));
    }
}

TEST(ConnectionString, SafeHost)
{
    EXPECT_TRUE(vx::db::isSafeHost(QStringLiteral("192.168.1.20")));
    EXPECT_TRUE(vx::db::isSafeHost(QStringLiteral("db-1.local")));
    EXPECT_TRUE(vx::db::isSafeHost(QStringLiteral("::1")));
    EXPECT_FALSE(vx::db::isSafeHost(QStringLiteral("h;Pwd=x")));
    EXPECT_FALSE(vx::db::isSafeHost(QStringLiteral("a b")));
    EXPECT_FALSE(vx::db::isSafeHost(QString()));
    // These 21 characters are plain letters, so it is the length that gets the name refused.
    EXPECT_FALSE(vx::db::isSafeHost(QStringLiteral("averyveryverylonghost")));
}

TEST(ConnectionString, PoolSizeAsTheStringAsks)
{
    const struct {
        const char* text;
        // 0 stands for no pooling: a missing, zero or non-numeric size gives it, and Pooling=false
        // overrides a size whether it comes before or after.
        int pool;
    } cases[] = {
        {"Server=h;Max Pool Size=512", 512},
        {"Server=h", 0},
        {"Server=h;Max Pool Size=0", 0},
        {"Server=h;Max Pool Size=x", 0},
        {"Server=h;Max Pool Size=8;Pooling=false", 0},
        {"Server=h;Pooling=False;Max Pool Size=8", 0},
        {"Server=h;Pooling=true;Max Pool Size=8", 8},
        {"Dbq=/tmp/a.mdb;Max Pool Size=8", 0}, // the local file is never pooled
    };
    for (const auto& k : cases)
        EXPECT_EQ(parseConnectionString(QString::fromUtf8(k.text)).maxPoolSize, k.pool) << k.text;
}
