#pragma once
// Helpers of the tests that replay what a holder of the client role's certificate could
// do to the server with plain SQL, and check what the watchdog beside the server does.
#include "support/TestServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace vx::test::guards {

// A plain TCP connection to the test server on loopback, nothing sent: its descriptor,
// or -1 when the server did not take it.
inline int connectRaw()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(quint16(serverPort()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

inline QString clientCertDir()
{
    const QByteArray fromEnvironment = qgetenv("VX_CLIENT_CERT_DIR");
    return fromEnvironment.isEmpty() ? test::clusterDir() + QStringLiteral("/client") : QString::fromLocal8Bit(fromEnvironment);
}

// psql as the client role with the certificate, over TLS, as any holder of a copy can
// run it; the script goes in on stdin, which stays open (a transaction left open waits
// there) until the process ends or is killed with this object.
class ZolPsql {
public:
    explicit ZolPsql(const QString& name, const QStringList& commands = {})
    {
        const QString dir = clientCertDir();
        QStringList args{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-At")};
        for (const QString& c : commands)
            args << QStringLiteral("-c") << c;
        args << QStringLiteral("host=127.0.0.1 port=%1 dbname=ZolVexa100 user=zol sslmode=require connect_timeout=10"
                               " sslcert=%2/zol.crt sslkey=%2/zol.key application_name=%3")
                    .arg(test::serverPort())
                    .arg(dir, name);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("psql"), args);
        m_process.waitForStarted();
    }
    ~ZolPsql()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    void send(const QString& sql)
    {
        m_process.write(sql.toUtf8() + '\n');
        m_process.waitForBytesWritten(5000);
    }
    // No more statements: psql ends once it has run those sent.
    void closeInput() { m_process.closeWriteChannel(); }
    bool waitForEnd(int ms) { return m_process.waitForFinished(ms); }
    QString output() { return QString::fromUtf8(m_process.readAll()); }

private:
    QProcess m_process;
};

// The zol backends of the tests' psql processes named so.
inline int backendsNamed(const QString& name)
{
    return test::serverScalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = 'zol' AND application_name = ?"), {name})
        .toInt();
}

inline QStringList pidsNamed(const QString& name)
{
    return test::serverColumn(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE usename = 'zol' AND application_name = '%1'"
                                             " AND backend_type = 'client backend' ORDER BY pid")
                                  .arg(name));
}

// Waits up to ms for a condition, polling every 100 ms.
template <typename Condition>
inline bool within(int ms, Condition condition)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(100);
    }
    return true;
}

// A server setting of the watchdog, changed as an administrator would (ALTER SYSTEM and
// a reload), for as long as this lives.
class WatchdogSetting {
public:
    WatchdogSetting(const char* name, const QString& value) : m_name(QString::fromLatin1(name))
    {
        m_ok = test::serverRun(QStringLiteral("ALTER SYSTEM SET %1 = '%2'").arg(m_name, value))
            && test::serverRun(QStringLiteral("SELECT pg_reload_conf()"));
        // The watchdog reads it at its next round (every second) from a new session.
        QThread::msleep(2500);
    }
    ~WatchdogSetting()
    {
        test::serverRun(QStringLiteral("ALTER SYSTEM RESET %1").arg(m_name));
        test::serverRun(QStringLiteral("SELECT pg_reload_conf()"));
        QThread::msleep(1500);
    }
    bool ok() const { return m_ok; }

private:
    QString m_name;
    bool m_ok = false;
};

inline bool watchdogRuns()
{
    const QString pid = test::serverScalar(QStringLiteral("SELECT pg_read_file('vx-watchdog.pid')")).toString().trimmed();
    return !pid.isEmpty() && QFile::exists(QStringLiteral("/proc/%1").arg(pid));
}

inline double medianMs(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace vx::test::guards
