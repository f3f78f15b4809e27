// Compacting the 100,000-question bank by both methods against a plain copy of the same
// file (written and flushed to the disk, as method one flushes its copy), each on a fresh
// copy of the bank. Prints the median times, their ratios to the copy and the sizes.
// The bank comes from VX_LARGE_BANK (scripts/bench.sh) or is made here.
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "papers/LocalCompaction.h"
#include "support/LargeBank.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kRounds = 5;

bool flush(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

struct Run {
    double ms = -1;
    qint64 sizeAfter = 0;
};

// Times one method (or the copy) on a fresh copy of the bank in its own folder; only the
// work itself is timed.
Run timeOne(const QString& bank, const QString& work, int method)
{
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    const QString dir = work + QLatin1Char('/');
    const QString file = dir + QStringLiteral("Vexa100.mdb");
    Run r;
    if (!QFile::copy(bank, file) || !flush(file))
        return r;
    vx::AppState& s = vx::app();
    s.ChengXuMuLu = dir;
    s.ShuJuKuWenJian = file;
    s.ShuJuKuMiMa.clear();
    s.CnnLocal = vx::localConnectionString(file, {});
    QElapsedTimer t;
    t.start();
    bool ok = false;
    if (method == 0) {
        ok = QFile::copy(file, dir + QStringLiteral("Copy.mdb")) && flush(dir + QStringLiteral("Copy.mdb"));
    } else {
        const auto how = method == 1 ? vx::CompactMethod::CopyAndReplace : vx::CompactMethod::InPlace;
        ok = vx::compactLocalDatabase(dir, file, how).isEmpty();
    }
    const double ms = t.nsecsElapsed() / 1e6;
    if (ok) {
        r.ms = ms;
        r.sizeAfter = QFileInfo(method == 0 ? dir + QStringLiteral("Copy.mdb") : file).size();
    }
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    QString bank = qEnvironmentVariable("VX_LARGE_BANK");
    if (bank.isEmpty() || !QFileInfo::exists(bank)) {
        bank = dir.filePath(QStringLiteral("bank.mdb"));
        if (!vx::bench::makeLargeBank(bank))
            return 1;
    }
    const qint64 before = QFileInfo(bank).size();
    const char* names[] = {"plain copy", "method one (VACUUM INTO, rename)", "method two (VACUUM in place)"};
    double median[3] = {};
    qint64 after[3] = {};
    for (int method = 0; method < 3; ++method) {
        std::vector<double> ms;
        for (int round = 0; round < kRounds; ++round) {
            const Run r = timeOne(bank, dir.filePath(QStringLiteral("work")), method);
            if (r.ms < 0) {
                std::printf("%s failed\n", names[method]);
                return 1;
            }
            ms.push_back(r.ms);
            after[method] = r.sizeAfter;
        }
        std::sort(ms.begin(), ms.end());
        median[method] = ms[ms.size() / 2];
    }
    std::printf("bank: %lld bytes\n", static_cast<long long>(before));
    for (int method = 0; method < 3; ++method)
        std::printf("%-34s %9.1f ms  x%.2f of the copy  size after %lld bytes\n", names[method], median[method],
                    median[method] / median[0], static_cast<long long>(after[method]));
    return 0;
}
