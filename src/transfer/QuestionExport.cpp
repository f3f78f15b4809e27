/*
 * Builds the whole export as one string in memory and hands it to SaveTextFile at the end. The
 * chosen questions first go into the work table through collect, then exportedIds lists them in
 * output order and each one passes through the caller's buffer into the string. A refusal or
 * failure on the way returns early with reachedWrite still false.
 */
#include "transfer/QuestionExport.h"

#include "core/AppState.h"
#include "core/RandomKeys.h"
#include "platform/notify/Notifier.h"
#include "platform/text/Blanks.h"
#include "platform/text/TextFile.h"
#include "transfer/ExportTable.h"
#include "transfer/RichBoxText.h"

namespace vx {

namespace {

const QString kReadFailure = QStringLiteral("读取本地数据库中的试题时，出现错误!");

bool confirmed(const ExportCounts& c)
{
    return msgYesNo(QStringLiteral("按你的设置，将导出 %1 道单选题；%2 道其它题。").arg(c.single).arg(c.other)
                        + QStringLiteral("\r\n\r\n")
                        + QStringLiteral("有 %1 道试题可供选择。请确认：是否继续导出？ ").arg(app().DangQianShiJuan.总题数),
                    QStringLiteral("是否继续导出试卷？"));
}

// Collects the chosen questions in the work table; false after the messages.
bool collect(const QString& paperId, const ExportCounts& c, const QString& selectionOrder)
{
    const QString paper = QStringLiteral(" Where ( 试卷号 = ? ) and ");
    // Type 0 meets neither condition, and Abs lets a negative code count like its positive one.
    // The chain stops at the first failure, so nothing is filled into a table that could not be
    // cleared.
    const bool collected =
        ClearDaoChuKu()
        && FillDaoChuKu(paper + QStringLiteral("Abs(性质) > 0  and Abs(性质) < 8") + selectionOrder, {paperId}, c.single)
        && FillDaoChuKu(paper + QStringLiteral("Abs(性质) > 7") + selectionOrder, {paperId}, c.other);
    if (!collected)
        msgBox(kReadFailure);
    return collected;
}

} // namespace

ExportResult ExportShiJuan(const QString& paperId, const QString& fileName, const ExportCounts& counts,
                           const ExportOptions& options, ShiTiRecord& buffer)
{
    ExportResult result;
    const QString extension = GetFileExt(fileName);
    if (!confirmed(counts))
        return result;
    // The selection order decides which questions are taken when fewer are wanted than the paper
    // has; the output order decides how those taken are arranged.
    QString selectionOrder = QStringLiteral(" Order By 排序 Asc, Abs(性质) Asc ");
    QString outputOrder = selectionOrder;
    if (options.random) {
        // The new keys must be stored before collect runs, since its selection sorts by them.
        // Sorting by key first draws a random sample, while the output order puts the type first
        // and shuffles only within a type.
        ChongZhi_SuiJiShu(QStringLiteral(" Where ( 试卷号 = ? ) "), {paperId});
        selectionOrder = QStringLiteral(" Order By 随机数 Asc, Abs(性质) Asc ");
        outputOrder = QStringLiteral(" Order By Abs(性质) Asc, 随机数 Asc ");
    }
    const qint32 n = counts.single + counts.other;
    const QString head = exportHead(app().DangQianShiJuan.名称, options.random, n);
    const bool rtf = extension == QStringLiteral("RTF");
    QString out = rtf ? QStringLiteral("{\\rtf1 ") + app().BanBenInfo.格式串 + richBoxRtf(head) : head;

    if (!collect(paperId, counts, selectionOrder))
        return result;
    // With both counts 0 no question is read and the file gets the heading alone.
    if (n > 0) {
        const std::optional<QStringList> ids = exportedIds(n, outputOrder);
        db::DbConnection conn(app().CnnLocal);
        if (!ids || !conn.open()) {
            msgBox(kReadFailure);
            return result;
        }
        ShiTiLoader loader(conn);
        for (const QString& id : *ids) {
            const qint32 k = result.loaded + 1;
            if (!loader.LoadShiTi(id, buffer)) {
                msgBox(QStringLiteral("第 %1 道试题，发表号 = %2， Error !").arg(k).arg(trimBlanks(id)));
                return result;
            }
            // Raised only after a successful load, so a failure at question 5 leaves 4 here.
            result.loaded = k;
            out += FormatShiTi(buffer, k, extension, options);
        }
    }
    // Ends the group opened by "{\rtf1 " above.
    if (rtf)
        out += QLatin1Char('}');
    // Set before the save, so it stays true even when SaveTextFile fails.
    result.reachedWrite = true;
    if (SaveTextFile(out, fileName))
        msgBox(QStringLiteral("成功导出了 %1 道试题。 OK ！").arg(result.loaded));
    return result;
}

} // namespace vx
