// What one client holding the shared role's credentials (the certificate every copy of
// the program carries) can do to the other clients, tried as a hostile client would:
// signal their backends, hold locks, store large objects, fill the disk, the log or the
// connection slots, reach other databases, change the role's password or defaults.
#include "support/TestServer.h"

#include "core/AppState.h"
#include "core/MekSqlKu.h"
#include "core/MekYcUser.h"
#include "platform/db/ConnectionPool.h"
#include "platform/db/DbConnection.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace vx;

namespace {

const QString kDenied = QStringLiteral("42501");        // insufficient_privilege
const QString kLimitExceeded = QStringLiteral("53400"); // configuration_limit_exceeded

// What an attack must leave as it was: every table and its rights, the shared role's
// stored settings, connection limit and password, and the large objects.
QString serverDigest()
{
    return test::allTablesDigest() + QLatin1Char('|')
        + test::serverColumn(QStringLiteral("SELECT setdatabase::text || '=' || array_to_string(setconfig, ',') FROM pg_db_role_setting"
                                            " WHERE setrole = 'zol'::regrole ORDER BY 1"))
              .join(QLatin1Char('|'))
        + QLatin1Char('|')
        + test::serverScalar(QStringLiteral("SELECT rolconnlimit::text || ':' || (rolpassword IS NULL)::text FROM pg_authid"
                                            " WHERE rolname = 'zol'"))
              .toString()
        + QLatin1Char('|') + test::serverScalar(QStringLiteral("SELECT count(*) FROM pg_largeobject_metadata")).toString();
}

// The server string without the pool: each connection its own.
QString unpooled(QString s = test::serverString()) { return s + QStringLiteral(";Pooling=false"); }

QString randomText(const char* prefix)
{
    return QString::fromLatin1(prefix) + QString::number(QRandomGenerator::global()->generate64(), 16);
}

// A login role of the administrators (a member of the owner role, by password through
// the socket: over TCP only zol logs in), for as long as it lives.
struct AdministratorLogin {
    AdministratorLogin()
    {
        test::serverRun(QStringLiteral("DROP ROLE IF EXISTS %1").arg(name));
        ok = test::serverRun(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE vx_owner").arg(name, password));
    }
    ~AdministratorLogin() { test::serverRun(QStringLiteral("DROP ROLE IF EXISTS %1").arg(name)); }
    QString connectionString() const
    {
        return QStringLiteral("Server=%1/sock,%2;database=ZolVexa100;Uid=%3;Pwd=%4;Pooling=false")
            .arg(test::clusterDir())
            .arg(test::serverPort())
            .arg(name, password);
    }
    QString name = QStringLiteral("vx_probe_admin");
    QString password = randomText("Adm-");
    bool ok = false;
};

// Waits until the superuser's own failure, logged as usual, shows in the log from
// offset on: everything logged before it is in the file by then.
QString logUpToAMark(qint64 offset)
{
    const QString mark = randomText("Mark-");
    test::serverExec(QStringLiteral("SELECT ?::integer"), {mark});
    QString added;
    for (int i = 0; i < 100 && !added.contains(mark); ++i) {
        QThread::msleep(20);
        added = test::serverLogFrom(offset);
    }
    return added.contains(mark) ? added : QString();
}

} // namespace

TEST(SharedRoleLimits, SignalsLocksLargeObjectsTempObjectsAndLimitsAreRefused)
{
    test::ClientSession victim;
    test::ClientSession zol;
    ASSERT_TRUE(victim.isOpen() && zol.isOpen());
    // The role may drop its own defaults; the superuser's limits stay.
    EXPECT_EQ(zol.run(QStringLiteral("ALTER ROLE zol RESET ALL")), QString());
    const QString settings = test::serverScalar(QStringLiteral("SELECT array_to_string(rolconfig, ',') FROM pg_roles WHERE rolname = 'zol'")).toString();
    for (const char* limit : {"temp_file_limit=64MB", "log_min_messages=log", "log_error_verbosity=terse"})
        EXPECT_TRUE(settings.contains(QString::fromLatin1(limit))) << limit;
    const QString before = serverDigest();
    ASSERT_FALSE(before.isEmpty());
    const QString pid = victim.scalar(QStringLiteral("SELECT pg_backend_pid()")).toString();
    ASSERT_FALSE(pid.isEmpty());
    const QString refused[] = {
        QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid),
        QStringLiteral("SELECT pg_terminate_backend(%1, 1000)").arg(pid),
        QStringLiteral("SELECT pg_cancel_backend(%1)").arg(pid),
        QStringLiteral("SELECT pg_advisory_lock(1)"),
        QStringLiteral("SELECT pg_advisory_lock(1, 2)"),
        QStringLiteral("SELECT pg_advisory_lock_shared(1)"),
        QStringLiteral("SELECT pg_try_advisory_lock(1)"),
        QStringLiteral("SELECT pg_advisory_xact_lock(1)"),
        QStringLiteral("SELECT lo_from_bytea(0, '\\x00')"),
        QStringLiteral("SELECT lo_create(0)"),
        QStringLiteral("SELECT lo_creat(-1)"),
        QStringLiteral("SELECT lo_import('/etc/hostname')"),
        QStringLiteral("SELECT lo_put(1, 0, '\\x00')"),
        QStringLiteral("SELECT lo_open(1, 131072)"),
        QStringLiteral("CREATE TEMP TABLE vx_probe (a INTEGER)"),
        QStringLiteral("CREATE TEMP VIEW vx_probe AS SELECT 1"),
        QStringLiteral("SET temp_file_limit = -1"),
        QStringLiteral("SET lo_compat_privileges = on"),
        QStringLiteral("SET log_min_messages = 'debug5'"),
        QStringLiteral("SET log_error_verbosity = 'verbose'"),
        QStringLiteral("ALTER ROLE zol SET temp_file_limit = -1"),
        QStringLiteral("ALTER ROLE zol RESET temp_file_limit"),
        QStringLiteral("ALTER ROLE zol IN DATABASE \"ZolVexa100\" SET log_min_messages = 'error'"),
        QStringLiteral("ALTER ROLE zol CONNECTION LIMIT -1"),
    };
    for (const QString& sql : refused)
        EXPECT_EQ(zol.run(sql), kDenied) << sql.toStdString();
    EXPECT_EQ(victim.run(QStringLiteral("SELECT 1")), QString()) << "the other client is still there";
    EXPECT_EQ(serverDigest(), before);
}

TEST(SharedRoleLimits, OnlyTheProgramsDatabaseAndOnlyWithTheCertificate)
{
    const QString before = serverDigest();
    ASSERT_FALSE(before.isEmpty());
    db::ConnectionPool::clear();
    for (const char* other : {"postgres", "template1"}) {
        db::DbConnection conn(unpooled().replace(QStringLiteral("database=ZolVexa100"), QStringLiteral("database=%1").arg(QString::fromLatin1(other))));
        EXPECT_FALSE(conn.open()) << other;
    }
    // A password the role gives itself lets no one in, nor keeps the program out.
    const QString hostilePassword = randomText("Hostile-");
    struct PasswordBack {
        ~PasswordBack() { test::serverRun(QStringLiteral("ALTER ROLE zol PASSWORD NULL")); }
    } back;
    {
        test::ClientSession zol;
        ASSERT_TRUE(zol.isOpen());
        EXPECT_EQ(zol.run(QStringLiteral("ALTER ROLE zol PASSWORD '%1'").arg(hostilePassword)), QString());
    }
    QString withPassword = unpooled();
    withPassword.replace(db::parseConnectionString(withPassword).password, hostilePassword);
    {
        db::DbConnection conn(withPassword);
        EXPECT_TRUE(conn.open()) << "the program logs in by its certificate";
    }
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const QByteArray certDir = qgetenv("VX_CLIENT_CERT_DIR");
    qputenv("VX_CLIENT_CERT_DIR", empty.path().toLocal8Bit());
    {
        db::DbConnection conn(withPassword);
        EXPECT_FALSE(conn.open()) << "no certificate, the role's own password";
    }
    qputenv("VX_CLIENT_CERT_DIR", certDir);
    test::serverRun(QStringLiteral("ALTER ROLE zol PASSWORD NULL"));
    EXPECT_EQ(serverDigest(), before);
}

TEST(SharedRoleLimits, TheCertificateIsReadFromAFolderOfAnyName)
{
    // Quotes, backslashes and blanks in the folder's name go to the connection as they
    // are; a ';', which Qt would turn into a blank, is not used at all.
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QByteArray certDir = qgetenv("VX_CLIENT_CERT_DIR");
    const QString from = certDir.isEmpty() ? test::clusterDir() + QStringLiteral("/client") : QString::fromLocal8Bit(certDir);
    const struct {
        QString folder;
        bool connects;
    } cases[] = {
        {QStringLiteral("it's a \\ folder 文件夹"), true},
        {QStringLiteral("a;sslmode=disable"), false},
    };
    for (const auto& c : cases) {
        const QString folder = base.filePath(c.folder);
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const char* file : {"zol.crt", "zol.key"}) {
            ASSERT_TRUE(QFile::copy(QDir(from).filePath(QString::fromLatin1(file)), QDir(folder).filePath(QString::fromLatin1(file))));
        }
        QFile::setPermissions(QDir(folder).filePath(QStringLiteral("zol.key")), QFile::ReadOwner | QFile::WriteOwner);
        qputenv("VX_CLIENT_CERT_DIR", folder.toLocal8Bit());
        db::DbConnection conn(unpooled());
        const bool opened = conn.open();
        qputenv("VX_CLIENT_CERT_DIR", certDir);
        EXPECT_EQ(opened, c.connects) << c.folder.toStdString() << ": " << conn.lastError().toStdString();
    }
}

TEST(SharedRoleLimits, TheConnectionLimitLeavesTheAdministratorsAWayIn)
{
    db::ConnectionPool::clear();
    const int limit = test::serverScalar(QStringLiteral("SELECT rolconnlimit FROM pg_roles WHERE rolname = 'zol'")).toInt();
    const int maxConnections = test::serverScalar(QStringLiteral("SELECT current_setting('max_connections')::int")).toInt();
    ASSERT_GT(limit, 0);
    ASSERT_LE(limit, maxConnections - 10);
    AdministratorLogin administrator;
    ASSERT_TRUE(administrator.ok);
    // The backends of earlier tests' connections may still be ending: counted while they
    // end, one that leaves during the loop would let it open one more than the limit.
    const auto zolBackends = [] {
        return test::serverScalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = 'zol'")).toInt();
    };
    for (int i = 0; i < 100 && zolBackends() > 0; ++i)
        QThread::msleep(100);
    const int already = zolBackends();
    std::vector<std::unique_ptr<db::DbConnection>> held;
    QString refusal;
    while (int(held.size()) + already <= limit) {
        auto conn = std::make_unique<db::DbConnection>(unpooled());
        if (!conn->open()) {
            refusal = conn->lastError();
            break;
        }
        held.push_back(std::move(conn));
    }
    EXPECT_EQ(int(held.size()) + already, limit);
    EXPECT_TRUE(refusal.contains(QStringLiteral("too many connections"))) << refusal.toStdString();
    // The administrators still get in: the superuser on the socket, a login of theirs by
    // password on the socket.
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT 1")).toInt(), 1);
    db::DbConnection admin(administrator.connectionString());
    EXPECT_TRUE(admin.open()) << admin.lastError().toStdString();
}

TEST(SharedRoleLimits, TheTemporaryFileLimitStopsABigSort)
{
    test::ClientSession zol;
    ASSERT_TRUE(zol.isOpen());
    // About 150 MB to sort: far past work_mem, so it spills to temporary files.
    EXPECT_EQ(zol.run(QStringLiteral("SELECT count(*) FROM (SELECT md5(g::text) || repeat('x', 200) AS v"
                                     " FROM generate_series(1, 600000) g ORDER BY 1) s")),
              kLimitExceeded);
    EXPECT_EQ(zol.run(QStringLiteral("SELECT count(*) FROM (SELECT md5(g::text) AS v FROM generate_series(1, 1000) g ORDER BY 1) s")),
              QString());
}

TEST(SharedRoleLimits, NoCallPutsALongInputIntoTheLog)
{
    const qint64 start = test::serverLogSize();
    ASSERT_GE(start, 0) << "the server keeps no log file: it runs without its logging collector (restart it)";
    const QString big(2 << 20, QLatin1Char('x'));
    test::ClientSession zol;
    ASSERT_TRUE(zol.isOpen());
    // Errors that quote their input in full, in a statement, a bound value, a block of
    // code and a call of a program function.
    EXPECT_FALSE(zol.run(QStringLiteral("SELECT '%1'::integer").arg(big)).isEmpty());
    EXPECT_FALSE(zol.run(QStringLiteral("SELECT * FROM vx_no_such_function('%1')").arg(big)).isEmpty());
    EXPECT_FALSE(zol.run(QStringLiteral("DO $$BEGIN RAISE EXCEPTION '%', repeat('y', 2000000); END$$")).isEmpty());
    QSqlQuery q;
    EXPECT_FALSE(zol.connection().exec(q, QStringLiteral("SELECT ?::integer"), {big}));
    EXPECT_FALSE(zol.connection().exec(q, QStringLiteral("SELECT * FROM YcUserDengLu_ChangShi(?, ?) WHERE ?::integer = 1"), {big, big, big}));
    const QString added = logUpToAMark(start);
    ASSERT_FALSE(added.isEmpty()) << "the superuser's mark never reached the log";
    EXPECT_LT(added.toUtf8().size(), 4096) << added.left(300).toStdString();
}

TEST(SharedRoleLimits, TheProgramKeepsItsSettingsWhateverTheRoleDefaults)
{
    test::TempAccounts accounts;
    const QString id = accounts.add(QStringLiteral("Own-pw"), 3);
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 虚拟金 = 12.5 WHERE 用户号 = ?"), {id}));
    test::HostileRoleDefaults hostile;
    ASSERT_TRUE(hostile.ok());
    const struct {
        const char* name;
        QString expected;
    } settings[] = {
        {"search_path", QStringLiteral("public, pg_temp")},
        {"statement_timeout", QStringLiteral("15s")},
        {"lock_timeout", QStringLiteral("0")},
        {"idle_in_transaction_session_timeout", QStringLiteral("0")},
        {"idle_session_timeout", QStringLiteral("0")},
        {"transaction_read_only", QStringLiteral("off")},
        {"transaction_isolation", QStringLiteral("read committed")},
        {"default_transaction_deferrable", QStringLiteral("off")},
        {"standard_conforming_strings", QStringLiteral("on")},
        {"DateStyle", QStringLiteral("ISO, MDY")},
        {"IntervalStyle", QStringLiteral("postgres")},
        {"extra_float_digits", QStringLiteral("1")},
        {"TimeZone", QString::fromUtf8(QTimeZone::systemTimeZoneId())},
        {"work_mem", QStringLiteral("4MB")},
        {"synchronous_commit", QStringLiteral("on")},
        {"local_preload_libraries", QString()},
        {"exit_on_error", QStringLiteral("off")},
    };
    // A new connection, then the same one again from the pool.
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            ASSERT_GT(db::ConnectionPool::idleCount(), 0);
        }
        db::DbConnection conn(test::serverString());
        ASSERT_TRUE(conn.open()) << conn.lastError().toStdString();
        for (const auto& s : settings) {
            QSqlQuery q;
            ASSERT_TRUE(conn.exec(q, QStringLiteral("SELECT current_setting(?)"), {QString::fromLatin1(s.name)}) && q.next());
            EXPECT_EQ(q.value(0).toString(), s.expected) << s.name << " round " << round;
        }
        // A value with a backslash and a quote comes back as it went.
        const QString tricky = QStringLiteral("a\\b'c\\");
        QSqlQuery q;
        ASSERT_TRUE(conn.exec(q, QStringLiteral("SELECT ?::text"), {tricky}) && q.next());
        EXPECT_EQ(q.value(0).toString(), tricky);
    }
    // The program's own calls: the link test with the server's time, the login, the
    // account refresh.
    app().CnnSql = test::serverString();
    ASSERT_TRUE(CeShiYcSql(test::serverString()));
    const QDateTime serverNow = QDateTime::fromString(
        test::serverScalar(QStringLiteral("SELECT to_char(LOCALTIMESTAMP(0), 'YYYY-MM-DD\"T\"HH24:MI:SS')")).toString(), Qt::ISODate);
    EXPECT_LE(qAbs(app().SqlNow.secsTo(serverNow)), 5);
    EXPECT_GT(YcUserDengLu(id, QStringLiteral("Own-pw")), 0);
    ASSERT_TRUE(DuQuYcUser(id));
    EXPECT_EQ(app().YcUserInfo.虚拟金, 12.5);
}

TEST(SharedRoleLimits, ReloadResetsTheRoleEndsItsSessionsAndDropsSupersededFunctions)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run the server script";
    // A cluster as an older script left it: functions whose arguments have changed since,
    // owned by the owner and callable by the client role; and a hostile client that gave
    // the role a password and defaults, its session still open.
    const QString superseded[] = {QStringLiteral("YcUserDengLu(text, text, text)"), QStringLiteral("vx_superseded_helper(integer)")};
    for (const QString& f : superseded) {
        const QString name = f.section(QLatin1Char('('), 0, 0);
        const QString args = f.section(QLatin1Char('('), 1);
        ASSERT_TRUE(test::serverRun(QStringLiteral("CREATE OR REPLACE FUNCTION public.%1(%2 RETURNS INTEGER LANGUAGE sql AS 'SELECT 1'").arg(name, args)));
        ASSERT_TRUE(test::serverRun(QStringLiteral("ALTER FUNCTION public.%1 OWNER TO vx_owner").arg(f)));
        ASSERT_TRUE(test::serverRun(QStringLiteral("GRANT EXECUTE ON FUNCTION public.%1 TO zol").arg(f)));
    }
    const QString tables = test::allTablesDigest();
    ASSERT_FALSE(tables.isEmpty());
    test::HostileRoleDefaults hostile;
    ASSERT_TRUE(hostile.ok());
    test::ClientSession attacker;
    ASSERT_TRUE(attacker.isOpen());
    ASSERT_EQ(attacker.run(QStringLiteral("ALTER ROLE zol PASSWORD 'Hostile-1'")), QString());

    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral("bash"), {QStringLiteral(VX_SOURCE_DIR "/server/pgserver.sh"), QStringLiteral("reload-schema")});
    ASSERT_TRUE(script.waitForFinished(120000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAll().toStdString();

    for (const QString& f : superseded)
        EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT to_regprocedure(?) IS NULL"), {QStringLiteral("public.") + f}).toBool(), true)
            << f.toStdString();
    EXPECT_FALSE(test::serverScalar(QStringLiteral("SELECT to_regprocedure('public.YcUserDengLu(text)') IS NULL")).toBool())
        << "the current functions are back";
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM pg_db_role_setting WHERE setrole = 'zol'::regrole AND setdatabase <> 0"))
                  .toInt(),
              0);
    const QString roleSettings = test::serverScalar(QStringLiteral("SELECT array_to_string(setconfig, ',') FROM pg_db_role_setting"
                                                                   " WHERE setrole = 'zol'::regrole AND setdatabase = 0")).toString();
    for (const char* hostileName : {"search_path", "statement_timeout", "DateStyle", "TimeZone", "local_preload_libraries"})
        EXPECT_FALSE(roleSettings.contains(QString::fromLatin1(hostileName) + QLatin1Char('='), Qt::CaseInsensitive)) << hostileName;
    EXPECT_TRUE(roleSettings.contains(QStringLiteral("temp_file_limit=")));
    EXPECT_TRUE(test::serverScalar(QStringLiteral("SELECT rolpassword IS NULL FROM pg_authid WHERE rolname = 'zol'")).toBool());
    EXPECT_FALSE(attacker.run(QStringLiteral("SELECT 1")).isEmpty()) << "the hostile session was ended";
    EXPECT_EQ(test::allTablesDigest(), tables);
    EXPECT_TRUE(CeShiYcSql(test::serverString()));
}
