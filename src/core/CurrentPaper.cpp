/*
 * Loads and stores the current paper and builds the list of papers to choose from. A load reads
 * one 试卷库 row into a separate record and puts it into app() once the whole row has been accepted.
 * SheZhi_DangQianShiJuan writes the database alone, so memory follows only when
 * DuRu_DangQianShiJuan is called as well. DuRu_ShiJuanLieBiao fills three parallel arrays in which
 * one index means one paper, and paperChoiceEntries reloads them before it formats its lines.
 */
#include "core/CurrentPaper.h"

#include "core/AppState.h"
#include "platform/text/Blanks.h"
#include "core/LocalDatabase.h"
#include "core/MekMain.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"

namespace vx {
namespace {

// Absent text leaves the field as it was, so the record passed in must start from initial values
// or it would keep another paper's text.
void copyText(const QVariant& v, QString& field)
{
    if (db::isPresentText(v))
        field = v.toString();
}

// A number column: Null keeps the field; text or a value past the int32 range fails
// the read, so the previous paper stays in effect.
bool copyInt(const QVariant& v, qint32& field)
{
    const auto n = db::strictInt32(v, field);
    if (!n)
        return false;
    field = *n;
    return true;
}

// A byte column: a value outside 0..255 does not fit and fails the read.
bool copyByte(const QVariant& v, quint8& field)
{
    if (v.isNull())
        return true;
    // The fallback -1 lies outside the byte range, so a value without a usable number is refused
    // just as 256 is.
    const qint64 n = db::intOr(v, -1);
    if (n < 0 || n > 255)
        return false;
    field = static_cast<quint8>(n);
    return true;
}

void copyDate(const QVariant& v, QDateTime& field)
{
    const QDateTime d = db::toDateTime(v);
    if (d.isValid())
        field = d;
}

// Stops at the first number that does not fit and may leave p partly filled, so the caller must
// discard p on false.
bool readPaperRow(const QSqlRecord& row, PaperInfo& p)
{
    auto col = [&](const char* name) { return db::field(row, QString::fromUtf8(name)); };
    if (!(copyInt(col("排序"), p.排序)
          && copyInt(col("总题数"), p.总题数)
          && copyInt(col("知识题数"), p.知识题数)
          && copyInt(col("判断题数"), p.判断题数)
          && copyInt(col("单选题数"), p.单选题数)
          && copyInt(col("多选题数"), p.多选题数)
          && copyInt(col("填空题数"), p.填空题数)
          && copyInt(col("解答题数"), p.解答题数)
          && copyInt(col("未审题数"), p.未审题数)
          && copyInt(col("图片题数"), p.图片题数)
          && copyInt(col("上传数"), p.上传数)
          && copyInt(col("下载数"), p.下载数)))
        return false;
    copyText(col("编号"), p.编号);
    copyText(col("名称"), p.名称);
    copyText(col("用户号"), p.用户号);
    copyText(col("父关联"), p.父关联);
    copyText(col("位置"), p.位置);
    copyText(col("阶段"), p.阶段);
    copyText(col("类别"), p.类别);
    copyText(col("性质"), p.性质);
    copyText(col("难度"), p.难度);
    copyText(col("位关联"), p.位关联);
    copyText(col("备注"), p.备注);
    p.修改否 = db::yesNo(col("修改否"));
    if (!copyByte(col("信誉度"), p.信誉度) || !copyByte(col("虚拟金"), p.虚拟金))
        return false;
    copyDate(col("新建日期"), p.新建日期);
    copyDate(col("修改日期"), p.修改日期);
    copyText(col("审核员"), p.审核员);
    copyDate(col("审核日期"), p.审核日期);
    return true;
}

void clearCurrentPaper()
{
    ChuShiHua_DangQianShiJuan();
    app().MyUserInfo.试卷号.clear();
}

QString listedText(const QVariant& v)
{
    const QString s = v.isNull() ? QString() : v.toString();
    return db::sortsAfterBlank(s) ? s : QStringLiteral("------");
}

} // namespace

bool DuRu_DangQianShiJuan(const QString& paperId, bool* readFailed)
{
    const QString id = trimBlanks(paperId);
    if (id.isEmpty()) {
        clearCurrentPaper();
        return false;
    }
    bool failed = false;
    // A missing paper and a failed statement both come back without a row, and failed tells them
    // apart: the first clears the current paper, the second keeps it.
    const auto row = db::firstRow(app().CnnLocal, QStringLiteral("Select * From 试卷库 Where ( 编号 = ? )"), {id}, &failed);
    if (!row) {
        if (!failed)
            clearCurrentPaper();
        else if (readFailed)
            *readFailed = true;
        return false;
    }
    // Read into a fresh record and make it current only when the whole row was read.
    const PaperInfo previous = app().DangQianShiJuan;
    // The reset works on the shared record, so the old paper is saved first, the initial values
    // are copied out and the old paper is put back. In another order a row that fails below would
    // cost the user the current paper.
    ChuShiHua_DangQianShiJuan();
    PaperInfo p = app().DangQianShiJuan;
    app().DangQianShiJuan = previous;
    if (!readPaperRow(*row, p))
        return false;
    app().DangQianShiJuan = p;
    // Takes the number as the row holds it, not the argument, so both records name the same paper.
    app().MyUserInfo.试卷号 = p.编号;
    return true;
}

bool SheZhi_DangQianShiJuan(const QString& databasePath, const QString& databasePassword, const QString& userId,
                            const QString& paperId, db::LocalFileFault* fault)
{
    db::DbConnection conn(localConnectionString(databasePath, databasePassword));
    // A failed open and a failed statement both leave changed empty; conn stays in scope because
    // its last error names the cause below.
    const auto changed =
        !conn.open() ? std::nullopt
                     : db::changedRows(conn, QStringLiteral("Update 用户表 Set 试卷号 = ? Where ( 用户号 = ? )"),
                                       {paperId, userId});
    const bool stored = changed.value_or(0) > 0;
    if (fault) // Other without the user's row
        *fault = !changed ? db::failureCauseOf(conn.lastSqlError())
                          : stored ? db::LocalFileFault::None : db::LocalFileFault::Other;
    return stored;
}

QString currentPaperNotStoredText(db::LocalFileFault fault)
{
    return db::isFileFault(fault) ? QStringLiteral("[设置当前试卷]时出错了：") + db::localFileFaultText(fault)
                                  : QStringLiteral("[设置当前试卷]时出错了，请联系程序员！");
}

int DuRu_ShiJuanLieBiao()
{
    AppState& s = app();
    // The placeholders go in first, so the rows appended below start at index 1: three papers give
    // four entries and a count of 3.
    QStringList ids{QString()};
    QStringList names{QStringLiteral("\u3000 ").repeated(6)}; // twelve characters
    QList<qint32> totals{0};
    db::DbConnection conn(s.CnnLocal);
    const bool ok = conn.open()
                    && db::forEachRow(conn, QStringLiteral("Select 编号,名称,总题数 From 试卷库 Order By 排序 Asc"), {},
                                      [&](const QSqlQuery& q) {
                                          ids << listedText(q.value(0));
                                          names << listedText(q.value(1));
                                          totals << static_cast<qint32>(db::intOr(q.value(2), 0));
                                      });
    // A read that breaks off may already have appended rows. Cutting all three arrays back to slot
    // 0 keeps them equal in length and offers no partial list.
    if (!ok) {
        ids.resize(1);
        names.resize(1);
        totals.resize(1);
    }
    s.ShiJuanLieBiao_BianHao = ids;
    s.ShiJuanLieBiao_MingCheng = names;
    s.ShiJuanLieBiao_ZongTiShu = totals;
    s.ShiJuanGeShu = static_cast<qint32>(ids.size() - 1);
    return s.ShiJuanGeShu;
}

QStringList paperChoiceEntries()
{
    const int n = DuRu_ShiJuanLieBiao();
    const AppState& s = app();
    QStringList entries{QStringLiteral(" -").repeated(20)};
    // The number is padded to at least three digits, so 7 becomes "007" and 1200 stays whole. The
    // name is joined on after arg has run, so a "%1" inside it remains plain text.
    for (int i = 1; i <= n && i < s.ShiJuanLieBiao_BianHao.size(); ++i)
        entries << QStringLiteral("%1道 - ").arg(s.ShiJuanLieBiao_ZongTiShu.value(i), 3, 10, QLatin1Char('0'))
                       + s.ShiJuanLieBiao_MingCheng.value(i);
    return entries;
}

bool GengXin_YiYongFenZhong(qint32 minutes)
{
    // Writes the row only; MyUserInfo.已用分钟 in memory keeps its value.
    return db::changedRows(app().CnnLocal, QStringLiteral("Update 用户表 Set 已用分钟 = ? Where ( 用户号 = ? )"),
                           {minutes, app().MyUserInfo.用户号})
        .has_value();
}

} // namespace vx
