#include "core/RecordIds.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Logging.h"
#include "core/StatementRunners.h"
#include "platform/db/Queries.h"
#include "platform/net/NetState.h"
#include "platform/text/Blanks.h"
#include "platform/notify/Notifier.h"

#include <QSet>

namespace vx {
namespace {

QString userPart(const QString& userId) { return trimBlanks(userId).left(8); }

// Century, two year digits, month, day, hour: "K128NE" for 2012-08-23 14h.
QString hourCode(const QDateTime& t)
{
    const QDate d = t.date();
    const QString year = QString::number(d.year());
    return ShuZiZiFu(year.left(2)) + year.right(2) + ShuZiZiFu(QString::number(d.month()))
           + ShuZiZiFu(QString::number(d.day())) + ShuZiZiFu(QString::number(t.time().hour()));
}

QString stamp(const QString& userId, const QDateTime& t)
{
    return userPart(userId) + hourCode(t) + t.toString(QStringLiteral("mmss"));
}

// Rows of table whose column equals value, with the database message on failure.
int probe(const QString& table, const QString& column, const QString& value)
{
    return JiLuShu_TiShi(QStringLiteral("Select %1 From %2 Where ( %1 = ? )").arg(column, table), {value});
}

// The paper IDs the server holds that begin with prefix, for a user logged in to the
// server: the same account on another PC makes IDs of the same hour, and a paper it has
// uploaded must not be met again by this PC's next upload. Empty without a login or a
// network; an unanswered server leaves the local probe alone to decide, as offline.
QSet<QString> serverPaperIds(const QString& prefix)
{
    QSet<QString> ids;
    if (!app().YuanChengDengLu || !IsNetConnected())
        return ids;
    const bool read = db::withConnection(app().CnnSql, false, [&](db::DbConnection& conn) {
        return db::forEachRow(conn, QStringLiteral("Select 编号 From 试卷库 Where ( substr(编号, 1, ?) = ? )"),
                              {static_cast<int>(prefix.toUcs4().size()), prefix},
                              [&](const QSqlQuery& q) { ids.insert(q.value(0).toString()); });
    });
    if (!read) {
        qCWarning(lcRemote) << "the server's paper IDs of this hour could not be read; a new paper ID is checked locally only";
        ids.clear();
    }
    return ids;
}

} // namespace

QString ShuZiZiFu(const QString& number)
{
    static const QString digits = QStringLiteral("0123456789ABCDEFGHIJKLMNPQRSTUVWXY");
    if (number.isEmpty() || number.size() > 2)
        return QStringLiteral("Z");
    for (QChar c : number)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QStringLiteral("Z");
    const int n = number.toInt();
    return n < digits.size() ? QString(digits.at(n)) : QStringLiteral("Z");
}

QString XinBianHao_ShiJuan(const QString& userId)
{
    const QString prefix = userPart(userId) + hourCode(now());
    const int taken = JiLuShu_TiShi(QStringLiteral("Select 编号 From 试卷库 Where ( substr(编号, 1, ?) = ? )"),
                                    {static_cast<int>(prefix.toUcs4().size()), prefix});
    if (taken < 0)
        return {};
    const QSet<QString> onServer = serverPaperIds(prefix);
    for (int k = taken + 1;; ++k) {
        if (k >= 100) {
            msgBox(QStringLiteral("每小时最多可发布99套试卷，请过后再发布！"), QStringLiteral("试卷数超标："));
            return {};
        }
        const QString candidate = prefix + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        if (onServer.contains(candidate))
            continue;
        const int found = probe(QStringLiteral("试卷库"), QStringLiteral("编号"), candidate);
        if (found == 0)
            return candidate;
        if (found < 0)
            return {}; // the probe has shown its message once; no run of the same box
    }
}

QString XinBianHao_ShiTi(const QString& userId, const QString& paperId)
{
    const QDateTime t = now();
    const QString paper = trimBlanks(paperId);
    if (paper.size() < 9 || paper.size() > 16)
        return stamp(userId, t);
    const int taken = JiLuShu_TiShi(QStringLiteral("Select 发表号 From 总题库 Where ( 试卷号 = ? )"), {paper});
    if (taken < 0)
        return {};
    for (int n = taken + 1;; ++n) {
        if (n > 9999) {
            msgBox(QStringLiteral("每套试卷中最多可发布9999道试题，请更换试卷后再发布！"), QStringLiteral("试题数超标："));
            return {};
        }
        const QString candidate = paper + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
        const int found = probe(QStringLiteral("总题库"), QStringLiteral("发表号"), candidate);
        if (found == 0)
            return candidate;
        if (found < 0)
            return {};
    }
}

QString XinBianHao(const QString& userId)
{
    AppState& state = app();
    const QString s = stamp(userId, now());
    if (s != state.ShangCiBianHao) {
        state.ShangCiBianHao = s;
        state.TongMiaoJiShu = 0;
        return s + QStringLiteral("00");
    }
    state.TongMiaoJiShu = state.TongMiaoJiShu <= 99 ? state.TongMiaoJiShu + 1 : 99;
    return s + QStringLiteral("%1").arg(state.TongMiaoJiShu, 2, 10, QLatin1Char('0')).right(2);
}

} // namespace vx
