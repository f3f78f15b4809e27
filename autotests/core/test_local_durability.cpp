// The local file's commits: WAL with synchronous=NORMAL (a commit does not wait for the
// disk), and a program killed in the middle of answering loses no committed answer.
#include "core/AnswerCounters.h"
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "platform/db/DbConnection.h"
#include "support/TempLocalDb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace vx;

namespace {

QVariant pragma(const QString& path, const QString& statement)
{
    db::DbConnection conn(localConnectionString(path, {}));
    QSqlQuery q;
    if (!conn.open() || !conn.exec(q, statement) || !q.next())
        return {};
    return q.value(0);
}

// The child's side: answers Q1 for ever, every third answer right, and after each
// commit appends the answer's number to the log. Never returns. Like the study screen
// it keeps one idle connection open, so the answers' own connections never close the
// file last (which would checkpoint it).
[[noreturn]] void answerUntilKilled(const QString& dbPath, const QString& logPath)
{
    db::DbConnection idle(localConnectionString(dbPath, {}));
    if (!idle.open())
        std::_Exit(2);
    QFile log(logPath);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        std::_Exit(3);
    for (qint64 i = 1;; ++i) {
        if (!ZengJia_DaTiShu(dbPath, {}, QStringLiteral("总题库"), QStringLiteral("Q1"), i % 3 == 0))
            std::_Exit(4);
        log.write(QByteArray::number(i) + '\n'); // a write to the kernel survives SIGKILL
    }
}

qint64 lastLoggedAnswer(const QString& logPath)
{
    QFile f(logPath);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        if (!it->isEmpty())
            return it->toLongLong();
    return 0;
}

} // namespace

TEST(LocalDurability, LocalConnectionsUseWalWithNormalSync)
{
    test::TempLocalDb db;
    ASSERT_TRUE(db.ok());
    EXPECT_EQ(pragma(db.path(), QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(pragma(db.path(), QStringLiteral("PRAGMA synchronous")).toInt(), 1); // NORMAL

    // A file in another journal mode keeps the full wait for the disk.
    ASSERT_TRUE(db.exec(QStringLiteral("PRAGMA journal_mode = DELETE")));
    ASSERT_EQ(pragma(db.path(), QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    EXPECT_EQ(pragma(db.path(), QStringLiteral("PRAGMA synchronous")).toInt(), 2); // FULL
}

// A child process answers as fast as it can and is killed with SIGKILL at a different
// moment each round; the counters then hold every answer it logged (and at most the one
// committed before its log line), right answers included, and the file is sound.
TEST(LocalDurability, KilledWhileAnsweringLosesNoCommittedAnswer)
{
    const QString childDb = qEnvironmentVariable("VX_KILL_CHILD_DB");
    if (!childDb.isEmpty())
        answerUntilKilled(childDb, qEnvironmentVariable("VX_KILL_CHILD_LOG"));

    test::TempLocalDb db;
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO 总题库 (发表号, 试卷号) VALUES ('Q1', 'P1')")));
    QTemporaryDir logs;
    qint64 answered = 0;   // committed answers of the rounds before
    qint64 rightSoFar = 0; // of them right: every third answer of a round
    const int killAfter[] = {1, 40, 150};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const QString log = logs.filePath(QStringLiteral("answers-%1.log").arg(round));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VX_KILL_CHILD_DB"), db.path());
        env.insert(QStringLiteral("VX_KILL_CHILD_LOG"), log);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=LocalDurability.KilledWhileAnsweringLosesNoCommittedAnswer")});
        ASSERT_TRUE(child.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (lastLoggedAnswer(log) < killAfter[round] && waited.elapsed() < 30000
               && child.state() == QProcess::Running)
            QThread::msleep(1);
        QThread::usleep(static_cast<unsigned long>(std::rand() % 2000)); // somewhere inside an answer
        child.kill(); // SIGKILL
        ASSERT_TRUE(child.waitForFinished());
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the child stopped by itself: " << child.exitCode();
        const qint64 logged = lastLoggedAnswer(log);
        ASSERT_GE(logged, killAfter[round]);

        const qint64 total = db.scalar(QStringLiteral("SELECT 答题数 FROM 总题库 WHERE 发表号 = 'Q1'")).toLongLong();
        const qint64 right = db.scalar(QStringLiteral("SELECT 答对数 FROM 总题库 WHERE 发表号 = 'Q1'")).toLongLong();
        const qint64 thisRound = total - answered;
        EXPECT_GE(thisRound, logged);
        EXPECT_LE(thisRound, logged + 1);
        EXPECT_EQ(right, rightSoFar + thisRound / 3);
        EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        answered = total;
        rightSoFar = right;
    }
}
