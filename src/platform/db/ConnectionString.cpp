/*
 * Turns a connection string into a ConnectionInfo and holds the helpers for its values and hosts.
 * splitPairs cuts the text into key and value pairs, and parseConnectionString goes through them
 * in order, so a later key overrides an earlier one of the same meaning. What depends on several
 * keys, namely the TLS mode, the kind and the pool size of a local file, is settled after the
 * loop. quoteConnectionValue writes values in the form splitPairs reads back.
 */
#include "platform/db/ConnectionString.h"

#include "AppSettings.h"

#include <QList>
#include <arpa/inet.h>
#include <utility>

namespace vx::db {
namespace {

// Splits "k=v;k={v;v};..." into pairs; keys trimmed and lower-cased.
QList<std::pair<QString, QString>> splitPairs(const QString& text)
{
    QList<std::pair<QString, QString>> pairs;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype eq = text.indexOf(QLatin1Char('='), i);
        qsizetype semi = text.indexOf(QLatin1Char(';'), i);
        if (eq < 0 || (semi >= 0 && semi < eq)) { // a part without '=': skip it
            if (semi < 0)
                break;
            i = semi + 1;
            continue;
        }
        // The first '=' ends the key and later ones belong to the value: a=b=c gives a and b=c.
        const QString key = text.mid(i, eq - i).trimmed().toLower();
        qsizetype j = eq + 1;
        while (j < n && text.at(j) == QLatin1Char(' '))
            ++j;
        QString value;
        if (j < n && text.at(j) == QLatin1Char('{')) {
            // Braced value taken literally; "}}" stands for one '}'.
            ++j;
            // Reads up to a single closing brace, so {a;b}}c} gives a;b}c. Without a closing brace
            // the value runs to the end of the text.
            while (j < n) {
                const QChar c = text.at(j);
                if (c == QLatin1Char('}')) {
                    if (j + 1 < n && text.at(j + 1) == QLatin1Char('}')) {
                        value += c;
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += c;
                ++j;
            }
            // Whatever stands between the closing brace and the next ';' is dropped.
            const qsizetype next = text.indexOf(QLatin1Char(';'), j);
            i = next < 0 ? n : next + 1;
        } else {
            const qsizetype next = text.indexOf(QLatin1Char(';'), j);
            value = text.mid(j, (next < 0 ? n : next) - j).trimmed();
            i = next < 0 ? n : next + 1;
        }
        if (!key.isEmpty())
            pairs.append({key, value});
    }
    return pairs;
}

} // namespace

ConnectionInfo parseConnectionString(const QString& text)
{
    ConnectionInfo info;
    QString driver;
    bool pooling = true;
    for (const auto& [key, value] : splitPairs(text)) {
        if (key == u"driver" || key == u"provider") {
            // Collected over both keys, since the check for a local driver after the loop looks
            // for words anywhere in them.
            driver += value.toLower() + QLatin1Char(' ');
        } else if (key == u"dbq" || (key == u"data source" && value.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))) {
            // A Data Source gets here only when it ends in .mdb; any other one falls through to
            // the server branch below, so this test must stay first.
            info.file = value;
        } else if (key == u"server" || key == u"data source" || key == u"address" || key == u"addr"
                   || key == u"host") {
            // Taken apart from the right: tcp:db1\inst,5433 sets port 5433, then loses the
            // instance and the prefix, leaving db1. A port that is no number or out of range is
            // cut off as well, but info.port stays as it was.
            QString server = value;
            const qsizetype comma = server.lastIndexOf(QLatin1Char(','));
            if (comma >= 0) {
                bool ok = false;
                const int port = server.mid(comma + 1).trimmed().toInt(&ok);
                if (ok && port > 0 && port < 65536)
                    info.port = port;
                server.truncate(comma);
            }
            const qsizetype slash = server.indexOf(QLatin1Char('\\'));
            if (slash >= 0)
                server.truncate(slash);
            server = server.trimmed();
            if (server.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive))
                server.remove(0, 4);
            info.host = server;
        } else if (key == u"database" || key == u"initial catalog") {
            info.database = value;
        } else if (key == u"uid" || key == u"user id" || key == u"user") {
            info.user = value;
        } else if (key == u"pwd" || key == u"password") {
            info.password = value;
        } else if (key == u"connect timeout" || key == u"connection timeout" || key == u"timeout") {
            bool ok = false;
            const int t = value.toInt(&ok);
            // Zero, a negative number or text that is no number leaves the time-out as it was, 15
            // seconds by default.
            if (ok && t > 0)
                info.connectTimeout = t;
        } else if (key == u"max pool size") {
            bool ok = false;
            const int n = value.toInt(&ok);
            if (ok && n > 0 && pooling)
                info.maxPoolSize = n;
        } else if (key == u"pooling") {
            pooling = value.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0 && value != u"0"
                && value.compare(QLatin1String("no"), Qt::CaseInsensitive) != 0;
            // Works in either order: a size read earlier is set back to 0 here, and one read later
            // is ignored because pooling is false.
            if (!pooling)
                info.maxPoolSize = 0;
        }
    }
    // Has to wait for the end of the loop, because the host may come after any other key.
    info.sslMode = sslModeFor(info.host, QLatin1String(settings::kRemoteSslMode));
    // A file alone makes the string local, whatever the driver says; a driver name alone does so
    // too, and file may then be empty.
    if (!info.file.isEmpty() || driver.contains(QLatin1String("access")) || driver.contains(QLatin1String("jet"))
        || driver.contains(QLatin1String("sqlite")))
        info.kind = ConnectionInfo::Kind::Local;
    if (info.isLocal())
        info.maxPoolSize = 0;
    return info;
}

bool isLoopbackHost(const QString& host)
{
    const QString h = host.trimmed().toLower();
    if (h == u"localhost" || h.startsWith(QLatin1Char('/')))
        return true;
    // The system's own parser (strict dotted quads, IPv6 text forms): the program's
    // start need not map the network library for it. A form it refuses is no loopback.
    const QByteArray text = h.toLatin1();
    if (text.contains('\0'))
        return false;
    in_addr v4{};
    // The address is in network byte order; after ntohl the top byte is the first number, so the
    // whole 127.x.x.x range matches.
    if (inet_pton(AF_INET, text.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.constData(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    return false;
}

QString sslModeFor(const QString& host, const QString& configured)
{
    // Only the exact mode require is relaxed; a mode that verifies the certificate stays in force
    // for loopback hosts too.
    if (configured == u"require" && isLoopbackHost(host))
        return QStringLiteral("prefer");
    return configured;
}

QString quoteConnectionValue(const QString& value)
{
    // Unquoted, a ';' would end the value early and splitPairs would trim blanks at its edges.
    const bool needs = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{'))
        || value.contains(QLatin1Char('}')) || value.startsWith(QLatin1Char(' '))
        || value.endsWith(QLatin1Char(' '));
    if (!needs)
        return value;
    QString escaped = value;
    // Only the closing brace is doubled, since it alone ends a braced value: a}b;c becomes
    // {a}}b;c} and is read back as a}b;c.
    escaped.replace(QLatin1String("}"), QLatin1String("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

bool isSafeHost(const QString& host, int maxLength)
{
    if (host.isEmpty() || host.size() > maxLength)
        return false;
    // Compares with ASCII ranges, so accented letters are refused, as are the characters that have
    // a meaning in a connection string, such as ';', '=', ',' and '\'.
    for (const QChar c : host) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.'
            || u == '-' || u == ':';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace vx::db
