#pragma once
// Another program holding the local database file, from a child process until it lets
// go or ends: in SQLite's exclusive locking mode after a write, which keeps every other
// connection out (from reading too) when it is the file's only user; or, where this
// program already has the file open (exclusive mode then cannot be had), in the middle
// of a write transaction, which keeps every other writer out.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace vx::test {

class OtherProgram {
public:
    enum class Hold { ExclusiveMode, OpenWrite };

    // Returns once the child holds the file (held()) or has failed to.
    explicit OtherProgram(const QString& databaseFile, Hold how = Hold::ExclusiveMode)
    {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0)
            return;
        if (::pipe(release) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const char held = holdInChild(databaseFile, how) ? '1' : '0';
            (void)!::write(ready[1], &held, 1);
            char any = 0;
            (void)!::read(release[0], &any, 1); // until the parent lets go or ends
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        char held = 0;
        m_held = m_pid > 0 && ::read(ready[0], &held, 1) == 1 && held == '1';
        ::close(ready[0]);
    }
    ~OtherProgram() { letGo(); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool held() const { return m_held; }

    // The child ends, and with it its hold on the file.
    void letGo()
    {
        if (m_release >= 0)
            ::close(m_release);
        m_release = -1;
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        m_held = false;
    }

private:
    static bool holdInChild(const QString& databaseFile, Hold how)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-program"));
        db.setDatabaseName(databaseFile);
        if (!db.open())
            return false;
        QSqlQuery q(db);
        if (how == Hold::OpenWrite && !q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            return false;
        return q.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"))
               && q.exec(QStringLiteral("Update 版本表 Set 本机计数 = 本机计数"));
    }

    pid_t m_pid = -1;
    int m_release = -1;
    bool m_held = false;
};

} // namespace vx::test
