#include "platform/db/ServerSession.h"

#include "AppSettings.h"
#include "platform/Logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

namespace vx::db {
namespace {

// Settings whose value the program's statements and the server functions depend on,
// with the value they assume. Each one a hostile default could break: a search path
// without public, a time-out of one millisecond, read-only or serializable
// transactions, a date or number format the driver does not read, a library that does
// not load, a small work_mem that spills every sort into the temporary-file limit.
struct Setting {
    const char* name;
    const char* value;
};
constexpr Setting kSessionSettings[] = {
    {"search_path", "public, pg_temp"},
    {"lock_timeout", "0"}, // lock waits end with the statement's time-out
    {"idle_in_transaction_session_timeout", "0"},
    {"idle_session_timeout", "0"},
    {"default_transaction_read_only", "off"},
    {"default_transaction_isolation", "read committed"},
    {"default_transaction_deferrable", "off"},
    {"client_encoding", "UTF8"},
    {"standard_conforming_strings", "on"},
    {"DateStyle", "ISO,MDY"},
    {"IntervalStyle", "postgres"},
    {"extra_float_digits", "1"},
    {"work_mem", "4MB"},
    {"synchronous_commit", "on"},
    {"local_preload_libraries", ""},
    // A default of "on" would turn every refused call into a dropped connection.
    {"exit_on_error", "off"},
};

// A value for a libpq connection string: quoted, with backslash and quote escaped.
QString conninfoValue(const QString& value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// One "-c name=value" of the start-up options; the server splits them at blanks, so a
// blank inside the value is escaped.
QString startupOption(const QString& name, const QString& value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char(' '), QLatin1String("\\ "));
    return QStringLiteral("-c %1=%2").arg(name, escaped);
}

// The session's time zone: this machine's zone, where it has a plain zone name; else
// UTC, never a default stored for the role. The server functions read their clock in
// the server's own zone whatever the session says (server/pgserver.sh pins it on each);
// the session's zone only shapes what the session itself shows.
QString sessionTimeZone()
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_+/-]{1,64}$"));
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    return plain.match(zone).hasMatch() ? zone : QStringLiteral("UTC");
}

} // namespace

QString clientCertificateDir()
{
    const QString fromEnvironment = qEnvironmentVariable("VX_CLIENT_CERT_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString fromBuild = QString::fromUtf8(settings::kClientCertDir);
    if (!fromBuild.isEmpty())
        return fromBuild;
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

QString serverConnectOptions(const ConnectionInfo& info, int statementTimeoutMs, const QString& certDir)
{
    QStringList options;
    for (const Setting& s : kSessionSettings)
        options << startupOption(QString::fromLatin1(s.name), QString::fromLatin1(s.value));
    options << startupOption(QStringLiteral("statement_timeout"), QString::number(statementTimeoutMs));
    options << startupOption(QStringLiteral("TimeZone"), sessionTimeZone());

    QStringList parts{QStringLiteral("connect_timeout=%1").arg(info.connectTimeout),
                      QStringLiteral("sslmode=%1").arg(conninfoValue(info.sslMode))};
    // Qt turns every ';' of the options into a blank: a folder with one cannot be named.
    if (!certDir.isEmpty() && !certDir.contains(QLatin1Char(';'))) {
        const QDir dir(certDir);
        parts << QStringLiteral("sslcert=") + conninfoValue(dir.filePath(QStringLiteral("zol.crt")))
              << QStringLiteral("sslkey=") + conninfoValue(dir.filePath(QStringLiteral("zol.key")));
    } else if (!certDir.isEmpty()) {
        qCWarning(lcDb) << "the client certificate's folder holds a ';' and is not used";
    }
    parts << QStringLiteral("options=") + conninfoValue(options.join(QLatin1Char(' ')));
    return parts.join(QLatin1Char(' '));
}

} // namespace vx::db
