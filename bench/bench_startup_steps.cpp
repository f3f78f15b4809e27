// The start-up's database steps one by one against the large bank (VX_LARGE_BANK or
// the first argument), each repeated; prints the median time of each in milliseconds.
#include "core/AppState.h"
#include "core/MekBanBen.h"
#include "core/MekLieBiao5ID.h"
#include "core/MekMain.h"
#include "core/MekUser.h"
#include "core/LocalDatabase.h"
#include "core/LocalFileKeeper.h"
#include "platform/db/DbConnection.h"
#include "support/Timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>


int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString bank = argc > 1 ? QString::fromLocal8Bit(argv[1]) : qEnvironmentVariable("VX_LARGE_BANK");
    if (bank.isEmpty() || !QFileInfo::exists(bank)) {
        std::fprintf(stderr, "usage: bench_startup_steps <large bank database> (or set VX_LARGE_BANK)\n");
        return 2;
    }
    const QString dir = QFileInfo(bank).absolutePath();
    // The first calls of a process pay for loading the SQL driver and warming the caches.
    QElapsedTimer first;
    first.start();
    {
        vx::db::DbConnection c(QStringLiteral("Driver={Microsoft Access Driver (*.mdb)};Dbq=") + bank + QLatin1Char(';'));
        QSqlQuery q;
        c.open() && c.exec(q, QStringLiteral("Select 1"));
    }
    std::printf("%-40s        %7.2f ms\n", "first own connection of the process", first.nsecsElapsed() / 1e6);
    // Paths and CnnLocal as the start-up sets them, then each step's first call.
    vx::app().ShuJuKuWenJian = bank;
    vx::app().CnnLocal = vx::localConnectionString(bank, {});
    // The start-up holds the file open from here on (LocalFileKeeper).
    vx::keepLocalFileOpen(vx::app().CnnLocal);
    const struct {
        const char* name;
        std::function<void()> step;
    } firstCalls[] = {
        {"first DuQuBenDiUser", [] { vx::DuQuBenDiUser(QStringLiteral("单机用户")); }},
        {"first ZengJiaBenJiJiShu", [] { vx::ZengJiaBenJiJiShu(); }},
        {"first DuQuBanBenBiao", [] { vx::DuQuBanBenBiao(); }},
        {"first loadAllLookupLists", [] { vx::loadAllLookupLists(); }},
    };
    for (const auto& s : firstCalls) {
        first.restart();
        s.step();
        std::printf("%-40s        %7.2f ms\n", s.name, first.nsecsElapsed() / 1e6);
    }
    if (vx::runStartupSequence(dir, nullptr).outcome != vx::StartupResult::Outcome::Ok)
        return 1;
    const struct {
        const char* name;
        std::function<void()> step;
    } steps[] = {
        {"own connection: open, one read, close",
         [] {
             vx::db::DbConnection c(vx::app().CnnLocal);
             QSqlQuery q;
             c.open() && c.exec(q, QStringLiteral("Select 1"));
         }},
        {"single-instance lock: take and release",
         [&] {
             QLockFile lock(dir + QStringLiteral("/Vexa100.lock"));
             lock.tryLock(0);
         }},
        {"DuQuBenDiUser", [] { vx::DuQuBenDiUser(QStringLiteral("单机用户")); }},
        {"ZengJiaBenJiJiShu", [] { vx::ZengJiaBenJiJiShu(); }},
        {"DuQuBanBenBiao", [] { vx::DuQuBanBenBiao(); }},
        {"loadAllLookupLists", [] { vx::loadAllLookupLists(); }},
    };
    for (const auto& s : steps)
        std::printf("%-40s median %7.2f ms\n", s.name, vx::bench::medianMs(31, [&] { s.step(); return true; }));
    // As a program run meets it: the file not yet held (the release, which checkpoints
    // the earlier run's commits, is not timed).
    std::vector<double> whole;
    for (int i = 0; i < 31; ++i) {
        vx::releaseLocalFile();
        QElapsedTimer t;
        t.start();
        vx::runStartupSequence(dir, nullptr);
        whole.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(whole.begin(), whole.end());
    std::printf("%-40s median %7.2f ms\n", "whole start-up sequence", whole[whole.size() / 2]);
    return 0;
}
