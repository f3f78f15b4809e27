// What the shared client role may do on the real server, tried as a hostile client with
// the shipped credentials would: read the granted columns and call the program's
// functions, nothing else; and what other clients and other OS users can see or do.
#include "support/TestServer.h"

#include "platform/db/DbConnection.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace vx;

namespace {

QStringList adminColumn(const QString& sql) { return test::serverColumn(sql); }

// Every table of the schema, quoted for a statement.
QStringList tables()
{
    return adminColumn(QStringLiteral("SELECT format('%I', tablename) FROM pg_tables WHERE schemaname = 'public' ORDER BY 1"));
}

using test::allTablesDigest;
using test::ClientSession;

const QString kDenied = QStringLiteral("42501"); // insufficient_privilege

QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }

} // namespace

TEST(ServerAccess, TheClientRoleOwnsNothingAndTheOwnerCannotLogIn)
{
    const QString zolOwns = QStringLiteral(
        "SELECT (SELECT count(*) FROM pg_class WHERE relowner = 'zol'::regrole)"
        " + (SELECT count(*) FROM pg_proc WHERE proowner = 'zol'::regrole)"
        " + (SELECT count(*) FROM pg_namespace WHERE nspowner = 'zol'::regrole)"
        " + (SELECT count(*) FROM pg_type WHERE typowner = 'zol'::regrole)"
        " + (SELECT count(*) FROM pg_database WHERE datdba = 'zol'::regrole)");
    EXPECT_EQ(test::serverScalar(zolOwns).toInt(), 0);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM pg_auth_members WHERE member = 'zol'::regrole")).toInt(), 0);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT rolcanlogin FROM pg_roles WHERE rolname = 'vx_owner'")).toBool(), false);
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT rolsuper OR rolcreaterole OR rolcreatedb OR rolbypassrls FROM pg_roles "
                                                "WHERE rolname = 'zol'")).toBool(), false);
    // The owner holds the database, the schema, every table and every function that is
    // not an extension's (the hashing, and dblink for the login guard).
    EXPECT_EQ(adminColumn(QStringLiteral(
                  "SELECT 'database' FROM pg_database WHERE datname = current_database() AND datdba <> 'vx_owner'::regrole"
                  " UNION ALL SELECT 'schema' FROM pg_namespace WHERE nspname = 'public' AND nspowner <> 'vx_owner'::regrole"
                  " UNION ALL SELECT relname FROM pg_class c WHERE relnamespace = 'public'::regnamespace"
                  "   AND relowner <> 'vx_owner'::regrole AND NOT EXISTS (SELECT 1 FROM pg_depend d"
                  "   WHERE d.classid = 'pg_type'::regclass AND d.objid = c.reltype AND d.deptype = 'e')"
                  " UNION ALL SELECT proname FROM pg_proc p WHERE pronamespace = 'public'::regnamespace"
                  "   AND proowner <> 'vx_owner'::regrole AND NOT EXISTS (SELECT 1 FROM pg_depend d"
                  "   WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e')")),
              QStringList());
    EXPECT_GE(tables().size(), 9);
}

TEST(ServerAccess, NoPasswordColumnCanBeRead)
{
    const QStringList columns = adminColumn(QStringLiteral(
        "SELECT format('%I.%I', table_name, column_name) FROM information_schema.columns"
        " WHERE table_schema = 'public' AND column_name LIKE '%密码%' ORDER BY 1"));
    ASSERT_FALSE(columns.isEmpty());
    ClientSession zol;
    ASSERT_TRUE(zol.isOpen());
    for (const QString& tc : columns) {
        const QString table = tc.section(QLatin1Char('.'), 0, 0);
        const QString column = tc.section(QLatin1Char('.'), 1);
        for (const QString& sql : {QStringLiteral("SELECT %2 FROM %1"), QStringLiteral("SELECT * FROM %1"),
                                   QStringLiteral("SELECT count(*) FROM %1 WHERE %2 LIKE '$2%'"),
                                   QStringLiteral("SELECT x.* FROM %1 x LIMIT 1")})
            EXPECT_EQ(zol.run(sql.arg(table, column)), kDenied) << sql.arg(table, column).toStdString();
    }
    // What a client does read still works.
    EXPECT_EQ(zol.run(QStringLiteral("SELECT * FROM 版本表")), QString());
}

// Questions' content and the list of accounts are the server functions' to hand out; the
// paper list and the questions' other columns stay open for browsing.
TEST(ServerAccess, QuestionContentAndTheAccountListAreClosed)
{
    ClientSession zol;
    ASSERT_TRUE(zol.isOpen());
    const struct {
        const char* sql;
        bool readable;
    } reads[] = {
        {"SELECT 问题 FROM 总题库", false},        {"SELECT 问TXT FROM 总题库", false},
        {"SELECT 选A, 选E FROM 总题库", false},    {"SELECT 答案 FROM 总题库", false},
        {"SELECT 解答 FROM 总题库", false},        {"SELECT 位图 FROM 总题库", false},
        {"SELECT 位图2 FROM 总题库", false},       {"SELECT * FROM 总题库", false},
        {"SELECT 用户号 FROM 用户表", false},      {"SELECT 信誉度 FROM 用户表", false},
        {"SELECT count(*) FROM 用户表", false},    {"SELECT * FROM 下载记录表", false},
        {"SELECT * FROM 试卷库", true},            {"SELECT 发表号, 试卷号, 性质, 信誉度, 图片, 图片2 FROM 总题库", true},
        {"SELECT 编号, 下载数 FROM 试卷下载数", true},
    };
    for (const auto& r : reads)
        EXPECT_EQ(zol.run(QString::fromUtf8(r.sql)), r.readable ? QString() : kDenied) << r.sql;
}

TEST(ServerAccess, NoTableCanBeWrittenOrChangedDirectly)
{
    const QString before = allTablesDigest();
    ASSERT_FALSE(before.isEmpty());
    const QStringList names = tables();
    ASSERT_FALSE(names.isEmpty());
    ClientSession zol;
    ASSERT_TRUE(zol.isOpen());
    for (const QString& t : names) {
        // An identity column given always refuses an update before the rights are
        // looked at: probe with the first column the server does not generate.
        const QString first = adminColumn(QStringLiteral("SELECT format('%I', attname) FROM pg_attribute WHERE attrelid = '%1'::regclass"
                                                         " AND attnum > 0 AND attidentity <> 'a' ORDER BY attnum LIMIT 1").arg(t)).value(0);
        ASSERT_FALSE(first.isEmpty()) << t.toStdString();
        const QString statements[] = {
            QStringLiteral("INSERT INTO %1 DEFAULT VALUES"),
            QStringLiteral("UPDATE %1 SET %2 = %2"),
            QStringLiteral("DELETE FROM %1"),
            QStringLiteral("TRUNCATE %1"),
            QStringLiteral("DROP TABLE %1"),
            QStringLiteral("ALTER TABLE %1 ADD COLUMN vx_probe INTEGER"),
            QStringLiteral("CREATE INDEX vx_probe ON %1 (%2)"),
            QStringLiteral("SELECT 1 FROM %1 FOR UPDATE"),
            QStringLiteral("COMMENT ON TABLE %1 IS 'x'"),
        };
        for (const QString& s : statements) {
            const QString sql = QString(s).replace(QLatin1String("%1"), t).replace(QLatin1String("%2"), first);
            EXPECT_EQ(zol.run(sql), kDenied) << sql.toStdString();
        }
        // Granting what one holds without the grant option is only a warning: the
        // digest below shows that the rights stay as they were.
        zol.run(QStringLiteral("GRANT ALL ON %1 TO zol").arg(t));
        zol.run(QStringLiteral("GRANT SELECT ON %1 TO PUBLIC").arg(t));
    }
    EXPECT_EQ(allTablesDigest(), before);
    EXPECT_EQ(tables(), names);
}

TEST(ServerAccess, NoFunctionRoleOrSchemaCanBeChanged)
{
    // Replacing any function the client may call, even with its own text, needs the owner.
    const QStringList functions = adminColumn(QStringLiteral(
        "SELECT p.oid::regprocedure::text FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace"
        " AND has_function_privilege('zol', p.oid, 'EXECUTE') ORDER BY 1"));
    ASSERT_GE(functions.size(), 5);
    const auto definitions = [] {
        return adminColumn(QStringLiteral("SELECT pg_get_functiondef(p.oid) || proacl::text FROM pg_proc p"
                                          " WHERE p.pronamespace = 'public'::regnamespace ORDER BY p.oid"));
    };
    const QStringList before = definitions();
    ClientSession zol;
    ASSERT_TRUE(zol.isOpen());
    for (const QString& f : functions) {
        const QString definition = adminColumn(QStringLiteral("SELECT pg_get_functiondef('%1'::regprocedure)").arg(f)).value(0);
        ASSERT_FALSE(definition.isEmpty());
        EXPECT_EQ(zol.run(definition), kDenied) << f.toStdString();
        EXPECT_EQ(zol.run(QStringLiteral("ALTER FUNCTION %1 SECURITY INVOKER").arg(f)), kDenied) << f.toStdString();
        EXPECT_EQ(zol.run(QStringLiteral("ALTER FUNCTION %1 OWNER TO zol").arg(f)), kDenied) << f.toStdString();
        EXPECT_EQ(zol.run(QStringLiteral("DROP FUNCTION %1").arg(f)), kDenied) << f.toStdString();
    }
    const QString refused[] = {
        QStringLiteral("CREATE FUNCTION vx_probe() RETURNS INTEGER LANGUAGE sql AS 'SELECT 1'"),
        QStringLiteral("CREATE TABLE vx_probe (a INTEGER)"),
        QStringLiteral("CREATE TEMP TABLE vx_probe (a INTEGER)"),
        QStringLiteral("CREATE SCHEMA vx_probe"),
        QStringLiteral("ALTER ROLE zol SUPERUSER"),
        QStringLiteral("ALTER ROLE zol CREATEROLE"),
        QStringLiteral("ALTER ROLE zol SET track_activities = on"),
        QStringLiteral("ALTER ROLE zol RESET track_activities"),
        QStringLiteral("ALTER ROLE zol IN DATABASE \"ZolVexa100\" SET log_min_error_statement = 'error'"),
        QStringLiteral("ALTER ROLE vx_owner LOGIN"),
        QStringLiteral("ALTER ROLE vx_owner PASSWORD 'x'"),
        QStringLiteral("ALTER ROLE postgres PASSWORD 'x'"),
        QStringLiteral("GRANT vx_owner TO zol"),
        QStringLiteral("SET ROLE vx_owner"),
        QStringLiteral("ALTER DATABASE \"ZolVexa100\" OWNER TO zol"),
        QStringLiteral("ALTER SCHEMA public OWNER TO zol"),
        QStringLiteral("SELECT crypt('x', gen_salt('bf'))"),
        QStringLiteral("SELECT vx_caller_level('Zol', 'x')"),
    };
    for (const QString& s : refused)
        EXPECT_FALSE(zol.run(s).isEmpty()) << s.toStdString();
    EXPECT_EQ(definitions(), before);
    // The settings that keep other clients' statements out of sight are the superuser's:
    // even a reset of all of zol's own defaults leaves them.
    EXPECT_EQ(zol.run(QStringLiteral("ALTER ROLE zol RESET ALL")), QString());
    const QString settings = test::serverScalar(QStringLiteral("SELECT array_to_string(rolconfig, ',') FROM pg_roles WHERE rolname = 'zol'")).toString();
    EXPECT_TRUE(settings.contains(QStringLiteral("track_activities=off")));
    EXPECT_TRUE(settings.contains(QStringLiteral("log_min_error_statement=panic")));
    EXPECT_TRUE(settings.contains(QStringLiteral("log_statement=none")));
}

TEST(ServerAccess, ClientsMayCallOnlyTheProgramsCheckedFunctions)
{
    // Every function zol may call runs as the owner with a pinned search path, but the
    // exam categories' condition function, which runs typed SQL and so must keep the
    // caller's rights (and reads only); the hashing extension and the owner's helpers
    // are closed to it; PUBLIC may call none.
    // (The planner settings and the server's zone the server script adds to every such
    // function are checked in test_shared_role_bounds_pg.cpp and test_exam_time_zone_pg.cpp;
    // here the function's own header.)
    const QStringList rows = adminColumn(QStringLiteral(
        "SELECT p.proname || ' ' || p.provolatile::text || ' ' || p.prosecdef || ' '"
        " || coalesce(array_to_string(ARRAY(SELECT c FROM unnest(p.proconfig) c WHERE split_part(c, '=', 1) NOT IN"
        " (SELECT name FROM pg_settings WHERE category LIKE 'Query Tuning%' OR name IN ('max_parallel_workers_per_gather',"
        " 'force_parallel_mode', 'TimeZone'))), ','), '')"
        " FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace"
        " AND has_function_privilege('zol', p.oid, 'EXECUTE') ORDER BY 1"));
    ASSERT_FALSE(rows.isEmpty());
    // The owner's rights, the pinned path and, where set, the limits of a held lock and
    // of the call.
    static const QRegularExpression checkedCall(QStringLiteral(
        "^\\S+ [vs] true search_path=public, pg_temp(,lock_timeout=\\d+s,statement_timeout=\\d+(s|min))?$"));
    for (const QString& r : rows) {
        if (r.startsWith(QStringLiteral("kaolei_tiaojian ")))
            // No statement_timeout of its own: it requires the caller's, the one that stops it.
            EXPECT_EQ(r, QStringLiteral("kaolei_tiaojian v false search_path=public, pg_temp,lock_timeout=3s"));
        else
            EXPECT_TRUE(checkedCall.match(r).hasMatch()) << r.toStdString();
    }
    EXPECT_TRUE(adminColumn(QStringLiteral("SELECT p.oid::regprocedure::text FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace"
                                           " AND (p.proname LIKE 'vx\\_%' OR p.proname IN ('crypt', 'gen_salt', 'digest', 'gen_random_bytes'))"
                                           " AND has_function_privilege('zol', p.oid, 'EXECUTE')"))
                    .isEmpty());
    EXPECT_TRUE(adminColumn(QStringLiteral("SELECT p.proname FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace"
                                           " AND (p.proacl IS NULL OR p.proacl::text ~ '(^|[{,])=')"))
                    .isEmpty());
}

class ServerFunctionAbuse : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(makers.ok());
        own = accounts.add(QStringLiteral("Own-pw"), 9);
        ASSERT_FALSE(own.isEmpty());
    }
    // The function's result column of one call as the client, or "error". A login (the
    // statement kLogin) is its two calls, each committed.
    static inline const QString kLogin = QStringLiteral("login");
    QString call(const QString& statement, const QVariantList& values)
    {
        if (statement == kLogin)
            return test::loginResult(values.value(0).toString(), values.value(1));
        db::DbConnection conn(test::serverString());
        QSqlQuery q;
        if (!conn.open() || !conn.exec(q, statement, values) || !q.next())
            return QStringLiteral("error");
        return q.value(0).toString();
    }
    test::TempAccounts accounts;
    test::MakerAccounts makers{QStringLiteral("Maker-pw")};
    QString own; // an ordinary account of level 9 with the password "Own-pw"
};

TEST_F(ServerFunctionAbuse, BadCallersChangeNothingAndGetTheFailureResult)
{
    const QString big(1 << 20, QLatin1Char('a'));
    const QString inject = QStringLiteral("x' OR '1'='1");
    const QString dropper = QStringLiteral("'); DELETE FROM 用户表; --");
    const QString login = kLogin;
    const QString change = QStringLiteral("SELECT 结果 FROM XiuGaiYcUserMM(?, ?, ?, ?)");
    const QString upload = QStringLiteral("SELECT 结果 FROM ShangChuan_BanBen(?, ?, ?, ?, ?)");
    const QString console = QStringLiteral("SELECT 结果 FROM MekSql_ZhiXing(?, ?, ?)");
    const QString mek = QStringLiteral("Mek");
    const QString zol = QStringLiteral("Zol");
    const QString mekSession = test::userSession(mek);
    const QString zolSession = test::userSession(zol);
    const QString ownSession = test::userSession(own);
    const QString unknown = test::unknownSession();
    const QString mekEnded = test::endedSession(mek), zolEnded = test::endedSession(zol);
    const QString mekExpired = test::expiredSession(mek), zolExpired = test::expiredSession(zol);
    const QString tooLong = QString(25, QChar(0x4E2D)); // 75 bytes in UTF-8
    const QString wipe = QStringLiteral("DELETE FROM 用户表");
    const QString s = QStringLiteral("s");
    const struct {
        const char* what;
        int makerLevel; // the server level of Zol and Mek
        QString statement;
        QVariantList values;
        QString expected;
    } cases[] = {
        {"login, wrong password", 9, login, {own, QStringLiteral("own-pw")}, QStringLiteral("0")},
        {"login, empty password", 9, login, {own, QString()}, QStringLiteral("0")},
        {"login, Null password", 9, login, {own, nullText()}, QStringLiteral("0")},
        {"login, 1 MB password", 9, login, {own, big}, QStringLiteral("0")},
        {"login, unknown account", 9, login, {QStringLiteral("nobody!"), QStringLiteral("Own-pw")}, QStringLiteral("0")},
        {"login, injection", 9, login, {own + inject, inject}, QStringLiteral("0")},
        {"login, injection 2", 9, login, {dropper, dropper}, QStringLiteral("0")},
        {"login, Nulls", 9, login, {nullText(), nullText()}, QStringLiteral("0")},
        {"login, another's ID with one's own password", 9, login, {mek, QStringLiteral("Own-pw")}, QStringLiteral("0")},
        {"change, wrong old password", 9, change, {ownSession, mek, QStringLiteral("wrong"), QStringLiteral("Taken-1")}, QStringLiteral("1")},
        {"change, a maker's account by an ordinary session", 9, change, {ownSession, zol, QStringLiteral("x"), QStringLiteral("Taken-2")}, QStringLiteral("1")},
        {"change, unknown session", 9, change, {unknown, own, QStringLiteral("x"), QStringLiteral("Taken-3")}, QStringLiteral("1")},
        {"change, maker, ended session", 9, change, {zolEnded, own, QStringLiteral("x"), QStringLiteral("Taken-4")}, QStringLiteral("1")},
        {"change, maker, expired session", 9, change, {zolExpired, own, QStringLiteral("x"), QStringLiteral("Taken-5")}, QStringLiteral("1")},
        {"change, Null session", 9, change, {nullText(), own, nullText(), QStringLiteral("Taken-6")}, QStringLiteral("1")},
        {"change, 1 MB session", 9, change, {big, own, big, QStringLiteral("Taken-7")}, QStringLiteral("1")},
        {"change, session in capitals", 9, change, {zolSession.toUpper(), own, QStringLiteral("x"), QStringLiteral("Taken-8")}, QStringLiteral("1")},
        {"change, maker of level 7", 7, change, {zolSession, own, QStringLiteral("x"), QStringLiteral("Taken-9")}, QStringLiteral("1")},
        {"change, unknown account", 9, change, {ownSession, QStringLiteral("nobody!"), QStringLiteral("x"), QStringLiteral("Taken-10")}, QStringLiteral("1")},
        {"change, injection", 9, change, {inject, mek + inject, inject, dropper}, QStringLiteral("1")},
        {"change, Null new password", 9, change, {ownSession, own, QStringLiteral("Own-pw"), nullText()}, QStringLiteral("error")},
        {"change, new password over 72 bytes", 9, change, {zolSession, own, QStringLiteral("x"), tooLong}, QStringLiteral("error")},
        {"upload, maker of level 8", 8, upload, {mekSession, s, s, s, s}, QStringLiteral("0")},
        {"upload, unknown session", 9, upload, {unknown, s, s, s, s}, QStringLiteral("0")},
        {"upload, ended session", 9, upload, {mekEnded, s, s, s, s}, QStringLiteral("0")},
        {"upload, expired session", 9, upload, {mekExpired, s, s, s, s}, QStringLiteral("0")},
        {"upload, Null session", 9, upload, {nullText(), s, s, s, s}, QStringLiteral("0")},
        {"upload, 1 MB session", 9, upload, {big, s, s, s, s}, QStringLiteral("0")},
        {"upload, level 9 but no maker", 9, upload, {ownSession, s, s, s, s}, QStringLiteral("0")},
        {"upload, Zol (only Mek uploads the settings row)", 9, upload, {zolSession, s, s, s, s}, QStringLiteral("0")},
        {"upload, injection", 9, upload, {inject, dropper, dropper, dropper, dropper}, QStringLiteral("0")},
        {"console, maker of level 8", 8, console, {mekSession, wipe, nullText()}, QStringLiteral("-1")},
        {"console, Zol is not the console's account", 9, console, {zolSession, wipe, nullText()}, QStringLiteral("-1")},
        {"console, unknown session", 9, console, {unknown, wipe, nullText()}, QStringLiteral("-1")},
        {"console, ended session", 9, console, {mekEnded, wipe, nullText()}, QStringLiteral("-1")},
        {"console, expired session", 9, console, {mekExpired, wipe, nullText()}, QStringLiteral("-1")},
        {"console, Null session", 9, console, {nullText(), wipe, nullText()}, QStringLiteral("-1")},
        {"console, 1 MB session", 9, console, {big, wipe, nullText()}, QStringLiteral("-1")},
        {"console, level 9 but no maker", 9, console, {ownSession, wipe, nullText()}, QStringLiteral("-1")},
        {"console, injection", 9, console, {inject, wipe, dropper}, QStringLiteral("-1")},
    };
    int makerLevel = 0;
    for (const auto& c : cases) {
        if (c.makerLevel != makerLevel) {
            ASSERT_TRUE(makers.setLevel(zol, c.makerLevel));
            ASSERT_TRUE(makers.setLevel(mek, c.makerLevel));
            makerLevel = c.makerLevel;
        }
        const QString before = allTablesDigest();
        ASSERT_FALSE(before.isEmpty());
        EXPECT_EQ(call(c.statement, c.values), c.expected) << c.what;
        EXPECT_EQ(allTablesDigest(), before) << c.what;
    }
    // The four wrong passwords above and a fifth count as failed logins of own from this
    // address: it now waits, whatever password is typed, until the wait is over or an
    // administrator clears the count.
    EXPECT_EQ(call(login, {own, QStringLiteral("Own-pw-5")}), QStringLiteral("0"));
    EXPECT_EQ(call(login, {own, QStringLiteral("Own-pw")}), QStringLiteral("0"));
    ASSERT_TRUE(test::serverExec(QStringLiteral("DELETE FROM vx_login_attempts WHERE subject = ?"), {own}));
    // The same calls by the right caller do their work (the refusals above are the checks).
    ASSERT_TRUE(makers.setLevel(mek, 9));
    EXPECT_EQ(call(login, {own, QStringLiteral("Own-pw")}), QStringLiteral("1"));
    EXPECT_EQ(call(console, {mekSession, QStringLiteral("UPDATE 用户表 SET 说明 = $1 WHERE 用户号 = 'nobody!'"), s}),
              QStringLiteral("0"));
}

TEST_F(ServerFunctionAbuse, UnknownAccountAndWrongPasswordTakeAboutAsLong)
{
    // The login's first call (the one that compares), timed on one open connection,
    // alternating, so that only the server's work counts. Its answer is the same token for
    // either; the tries past the fifth wait, and are compared all the same.
    db::DbConnection conn(test::serverString());
    ASSERT_TRUE(conn.open());
    const auto timed = [&](const QString& id) {
        QElapsedTimer t;
        t.start();
        QSqlQuery q;
        EXPECT_FALSE(test::loginAttempt(conn, id, QStringLiteral("Wrong-pw")).isEmpty());
        return t.nsecsElapsed();
    };
    std::vector<qint64> unknown, wrong;
    for (int i = 0; i < 9; ++i) {
        unknown.push_back(timed(QStringLiteral("nobody!")));
        wrong.push_back(timed(own));
    }
    std::sort(unknown.begin(), unknown.end());
    std::sort(wrong.begin(), wrong.end());
    const double ratio = double(unknown[4]) / double(wrong[4]);
    // Without the comparison against a dummy hash an unknown account answers dozens of
    // times faster than a bcrypt comparison of cost 10.
    EXPECT_GT(ratio, 0.5) << unknown[4] << " ns against " << wrong[4] << " ns";
    EXPECT_LT(ratio, 2.0) << unknown[4] << " ns against " << wrong[4] << " ns";
    // Stored hashes are bcrypt of cost 10.
    EXPECT_TRUE(test::serverScalar(QStringLiteral("SELECT 密码 FROM 用户表 WHERE 用户号 = ?"), {own}).toString().startsWith(QStringLiteral("$2a$10$")));
}

TEST_F(ServerFunctionAbuse, OlderHashesAreRaisedToCostTenAtTheNextLogin)
{
    const auto hash = [&] { return test::serverScalar(QStringLiteral("SELECT 密码 FROM 用户表 WHERE 用户号 = ?"), {own}).toString(); };
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 密码 = crypt('Own-pw', gen_salt('bf', 6)) WHERE 用户号 = ?"), {own}));
    const QString cheap = hash();
    ASSERT_TRUE(cheap.startsWith(QStringLiteral("$2a$06$")));
    EXPECT_EQ(call(kLogin, {own, QStringLiteral("own-pw")}), QStringLiteral("0"));
    EXPECT_EQ(hash(), cheap);
    EXPECT_EQ(call(kLogin, {own, QStringLiteral("Own-pw")}), QStringLiteral("1"));
    EXPECT_TRUE(hash().startsWith(QStringLiteral("$2a$10$")));
    EXPECT_EQ(call(kLogin, {own, QStringLiteral("Own-pw")}), QStringLiteral("2"));
}
