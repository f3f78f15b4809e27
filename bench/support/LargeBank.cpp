/*
 * Builds a synthetic question bank in a new database file and can make it the running program's
 * own. useLargeBank calls makeLargeBank, which creates the file and has fillBank insert the rows
 * in one transaction; the application state is switched over only after the commit. Row content is
 * computed from the paper and question numbers, with no randomness, so equal counts give equal
 * rows.
 */
#include "support/LargeBank.h"

#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "core/MekLieBiao5ID.h"
#include "core/MekUser.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Transaction.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSqlQuery>

#include <cstdio>

namespace vx::bench {

QByteArray pngPicture(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

QByteArray pngPicture(int width, int height, int seed)
{
    QImage img(width, height, QImage::Format_RGB32);
    const int r = (seed * 37) % 256, g = (seed * 91) % 256;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        // Red grows with x and green with y, both wrapping at 256. Blue switches between 0 and 160
        // every 8 diagonal steps and adds 0 to 63 from the product term, so for seeds from 0 up it
        // peaks at 223 and stays within its byte.
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((r + x) % 256, (g + y) % 256, ((x + y + seed) / 8 % 2) * 160 + (x * y + seed) % 64);
    }
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG", 80); // a light compression: a thousand of them are made at each run
    return bytes;
}

// Paper 123 ends in "0123": 123 / 100 gives "01" and 123 % 100 gives "23". Two digits are a
// minimum width, so from p = 10000 the ID gets longer.
QString largeBankPaper(int p)
{
    return QStringLiteral("单机用户K26C%1%2").arg(p / 100, 2, 10, QLatin1Char('0')).arg(p % 100, 2, 10, QLatin1Char('0'));
}

namespace {

// The answer a question of this type would hold: option letters or typed text.
QString answerFor(int type, int n)
{
    static const char* const letters[] = {"A", "B", "C", "D", "E"};
    if (type == 0)
        return {};
    if (type == 1)
        return QLatin1String(letters[n % 2]);
    if (type <= 7)
        return QLatin1String(letters[n % 5]);
    // The type is n % 16, so n and type are both odd or both even: type 9 gets "AC", type 8 gets
    // "BDE".
    if (type <= 13)
        return n % 2 ? QStringLiteral("AC") : QStringLiteral("BDE");
    return QStringLiteral("答案%1").arg(n);
}

// Stops at the first failing statement and undoes nothing itself; the caller owns the transaction
// and must not commit after false.
bool fillBank(db::DbConnection& conn, int papers, int questionsPerPaper)
{
    const QByteArray picture = pngPicture(24, 24);
    const QString user = QStringLiteral("单机用户");
    const QString date = QStringLiteral("2026-12-01 08:00:00");

    QSqlQuery paper = conn.query();
    if (!paper.prepare(QStringLiteral(
            "Insert Into 试卷库 (排序, 编号, 名称, 用户号, 位置, 阶段, 类别, 性质, 难度, 备注, 总题数, 知识题数, "
            "判断题数, 单选题数, 多选题数, 填空题数, 解答题数, 图片题数, 新建日期, 修改日期, 审核日期) "
            "Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return false;
    QSqlQuery question = conn.query();
    if (!question.prepare(QStringLiteral(
            "Insert Into 总题库 (用户号, 表情号, 信誉度, 发表日期, 修改日期, 位置, 阶段, 类别, 性质, 难度, 排序, "
            "发表号, 试卷号, 问题, 问TXT, 图片, 位图, 选A, 选B, 选C, 选D, 选E, 答案, 解答, 答题秒数, 得分数) "
            "Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return false;

    for (int p = 0; p < papers; ++p) {
        const QString paperId = largeBankPaper(p);
        // Tallied while the questions go in, which is why the paper's own row is inserted after
        // them.
        int perKind[6] = {0, 0, 0, 0, 0, 0};
        int pictures = 0;
        for (int k = 0; k < questionsPerPaper; ++k) {
            // Numbered across the whole bank, so the type cycle does not restart with a paper: at
            // 500 questions each, paper 1 begins at n = 500, which is type 4.
            const int n = p * questionsPerPaper + k;
            const int type = n % 16;
            const int kind = type == 0 ? 0 : type == 1 ? 1 : type <= 7 ? 2 : type <= 13 ? 3 : type == 14 ? 4 : 5;
            ++perKind[kind];
            const bool withPicture = n % 50 == 0;
            pictures += withPicture;
            const QString stem = QStringLiteral("第%1题：下列关于学习方法的说法，哪一项最恰当？").arg(k + 1);
            // Bound by position: the order here must match the column list of the prepared insert.
            // A question without a picture binds a null typed as a byte array, so the blob column
            // gets NULL.
            const QVariantList values = {
                user, 100, 5, date, date, QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                QString::number(type), QStringLiteral("02"), (k + 1) * 10,
                paperId + QStringLiteral("%1").arg(k + 1, 4, 10, QLatin1Char('0')), paperId, stem, stem,
                withPicture ? QStringLiteral("png") : QString(),
                withPicture ? QVariant(picture) : QVariant(QMetaType(QMetaType::QByteArray)),
                QStringLiteral("选项甲"), QStringLiteral("选项乙"), QStringLiteral("选项丙"), QStringLiteral("选项丁"),
                QStringLiteral("选项戊"), answerFor(type, n), QStringLiteral("解答：温故而知新。"),
                type == 0 ? 120 : type <= 7 ? 60 : type == 15 ? 180 : 90,
                type == 0 ? 0.5 : type <= 7 ? 1.0 : type <= 14 ? 2.0 : 5.0};
            for (int i = 0; i < values.size(); ++i)
                question.bindValue(i, values[i]);
            if (!question.exec())
                return false;
        }
        const QVariantList values = {
            (p + 1) * 10, paperId, QStringLiteral("大题库第%1套").arg(p + 1), user, QStringLiteral("01"),
            QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("2"), QStringLiteral("02"),
            QStringLiteral("基准测试用试卷"), questionsPerPaper, perKind[0], perKind[1], perKind[2], perKind[3],
            perKind[4], perKind[5], pictures, date, date, date};
        for (int i = 0; i < values.size(); ++i)
            paper.bindValue(i, values[i]);
        if (!paper.exec())
            return false;
    }
    paper.finish();
    question.finish();
    return true;
}

} // namespace

bool makeLargeBank(const QString& dbPath, int papers, int questionsPerPaper)
{
    if (!createLocalDatabase(dbPath))
        return false;
    bool ok = false;
    {
        // The block ends the transaction and then the connection before the clean-up below, so the
        // files are no longer held open here when they are removed.
        db::DbConnection conn(localConnectionString(dbPath, {}));
        conn.open();
        db::Transaction tx(conn);
        ok = tx.active() && fillBank(conn, papers, questionsPerPaper) && tx.commit();
    }
    if (!ok) {
        // SQLite may keep a write-ahead log and a shared-memory file beside the database; they go
        // with it.
        QFile::remove(dbPath);
        QFile::remove(dbPath + QStringLiteral("-wal"));
        QFile::remove(dbPath + QStringLiteral("-shm"));
    }
    return ok;
}

bool useLargeBank(const QString& folder, const char* bench, int papers, int questionsPerPaper)
{
    const QString dbPath = folder + QStringLiteral("/Vexa100.mdb");
    if (!makeLargeBank(dbPath, papers, questionsPerPaper)) {
        std::fprintf(stderr, "%s: cannot make the bank\n", bench);
        return false;
    }
    AppState& s = app();
    // The folder comes without a trailing slash: "/tmp/b" gives "/tmp/b/" here and
    // "/tmp/b/Vexa100.mdb" above. These fields are set before the lists and the user are loaded.
    s.ChengXuMuLu = folder + QLatin1Char('/');
    s.ShuJuKuWenJian = dbPath;
    s.CnnLocal = localConnectionString(dbPath, {});
    loadAllLookupLists();
    DuQuBenDiUser(QStringLiteral("单机用户"));
    return true;
}

} // namespace vx::bench
