/*
 * Builds the data folder for question-screen benches and dresses its papers with coloured RTF and
 * PNG pictures. makeQuestionScreenFolder creates the bank, decorates the named papers through
 * decoratePaper, and only then points AppState at the folder. giveDistinctPictures is a separate
 * pass over an existing bank that replaces the shared pictures of the first paper.
 */
#include "support/DecoratedPaper.h"

#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "core/LocalFileKeeper.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Transaction.h"
#include "platform/ui/RichTextBox.h"
#include "support/LargeBank.h"

#include <QDir>
#include <QSqlQuery>

namespace vx::bench {
namespace {

QString rtf(const QString& text)
{
    ui::RichTextBox box;
    box.setBoxFont(QFont(QStringLiteral("Times New Roman"), 20));
    box.setText(text);
    // The colour applies to the selection, so the text must be set and selected first.
    box.selectAll();
    box.setSelColor(0x00C00000);
    return box.textRtf();
}

} // namespace

bool decoratePaper(const QString& dbPath, const QString& paper)
{
    db::DbConnection conn(localConnectionString(dbPath, {}));
    QSqlQuery q;
    // One Update covers the whole paper, so its questions share the same texts and pictures. The
    // values bind by position: seven texts, two pictures, then the paper.
    return conn.open()
           && conn.exec(q,
                        QStringLiteral("Update 总题库 Set 问题 = ?, 选A = ?, 选B = ?, 选C = ?, 选D = ?, 选E = ?, 解答 = ?, "
                                       "图片 = 'png', 位图 = ?, 图片2 = 'png', 位图2 = ? Where 试卷号 = ?"),
                        {rtf(QStringLiteral("下列关于学习方法的说法，哪一项最恰当？请结合图片回答。")),
                         rtf(QStringLiteral("温故而知新")), rtf(QStringLiteral("学而不思则罔")),
                         rtf(QStringLiteral("思而不学则殆")), rtf(QStringLiteral("三人行必有我师")),
                         rtf(QStringLiteral("知之为知之")), rtf(QStringLiteral("解答：温故而知新，可以为师矣。")),
                         pngPicture(480, 360), pngPicture(320, 240), paper});
}

bool giveDistinctPictures(const QString& dbPath)
{
    db::DbConnection conn(localConnectionString(dbPath, {}));
    if (!conn.open())
        return false;
    QStringList ids;
    QSqlQuery q;
    if (!conn.exec(q, QStringLiteral("Select 发表号 From 总题库 Where 试卷号 = ? Order By 排序"), {kFirstPaper}))
        return false;
    // The ids are read out in full first, because the loop below reuses q for its updates.
    while (q.next())
        ids << q.value(0).toString();
    db::Transaction tx(conn);
    for (int i = 0; i < ids.size(); ++i) {
        // The offset keeps the two seed ranges apart: question 5 gets seeds 5 and 100005.
        if (!conn.exec(q, QStringLiteral("Update 总题库 Set 位图 = ?, 位图2 = ? Where 发表号 = ?"),
                       {pngPicture(480, 360, i), pngPicture(320, 240, i + 100000), ids[i]}))
            return false;
    }
    q.finish();
    return tx.commit();
}

bool makeQuestionScreenFolder(const QString& folder, const QStringList& decorated)
{
    const QString dbPath = folder + QStringLiteral("/Vexa100.mdb");
    if (!makeLargeBank(dbPath, 100, 1000) || !QDir(folder).mkpath(QStringLiteral("VxPicS")))
        return false;
    for (const QString& paper : decorated)
        if (!decoratePaper(dbPath, paper))
            return false;
    AppState& s = app();
    // The trailing slash matters, as the paths below are built by plain appending: folder /tmp/b
    // gives /tmp/b/VxPicS/MyTempTu01.
    s.ChengXuMuLu = folder + QLatin1Char('/');
    s.ShiTiTuMuLu = s.ChengXuMuLu + QStringLiteral("VxPicS/");
    s.LinShiTu1 = s.ShiTiTuMuLu + QStringLiteral("MyTempTu01");
    s.LinShiTu2 = s.ShiTiTuMuLu + QStringLiteral("MyTempTu02");
    s.ShuJuKuWenJian = dbPath;
    s.CnnLocal = localConnectionString(dbPath, {});
    keepLocalFileOpen(s.CnnLocal);
    s.MyUserInfo.用户号 = QStringLiteral("单机用户");
    return true;
}

} // namespace vx::bench
