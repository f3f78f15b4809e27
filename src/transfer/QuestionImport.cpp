#include "transfer/QuestionImport.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/MekMain.h"
#include "core/PaperCounts.h"
#include "core/Rights.h"
#include "platform/db/LocalFileFault.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"
#include "platform/text/Blanks.h"
#include "platform/text/TextFile.h"
#include "platform/ui/BusyPointer.h"
#include "transfer/ImportSession.h"
#include "transfer/PageNumber.h"
#include "transfer/QuestionTextRules.h"
#include "transfer/RichBoxText.h"

#include <QFileInfo>
#include <QSqlError>

namespace vx {

namespace {

const QString kBlankLine = QStringLiteral("\r\n\r\n");
constexpr qsizetype kShortStem = 110;

QString withoutBlanksAndBreaks(QString digest)
{
    digest.remove(QChar(0x3000)).remove(QLatin1Char(' ')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    return digest;
}

// The checks before anything is read or written; false after the refusal's message.
bool fileMayBeImported(const QString& fileName, const QString& extension)
{
    if (!YouQuanXiuGai(app().DangQianShiJuan.用户号)) {
        msgBox(QStringLiteral("这是他人的试卷，你仅能向本人的试卷中导入试题！") + kBlankLine
                   + QStringLiteral("建议您先创建自己的试卷，再导入试题！"),
               QStringLiteral("提示："));
        return false;
    }
    if (extension != QStringLiteral("TXT")) {
        msgBox(QStringLiteral("请重新指定 .txt 格式文件。") + kBlankLine + QStringLiteral("导入试卷必须使用软件支持的 .txt 文件。"),
               QStringLiteral("文件格式错误！"));
        return false;
    }
    if (!QFileInfo(fileName).isFile()) {
        msgBox(QStringLiteral("左上角指定的文件不存在，无法读取试卷文件！") + kBlankLine + QStringLiteral("请重新设置 .txt 源文件。"),
               QStringLiteral("文件不存在！"));
        return false;
    }
    return true;
}

// The split file, confirmed and within the limits; false after the message.
bool blocksMayBeImported(MekTextRTF& parser, const QString& fileName)
{
    const QString text = ReadTextFile(fileName);
    // Stray bytes or a file that is not text at all would be stored as gibberish.
    if (const qsizetype line = firstUnreadableLine(text); line > 0) {
        msgBox(QStringLiteral("文件《%1》第 %2 行有无法识别的字符，它不是 GBK 或 UTF-8 编码的文本文件，无法导入！")
                       .arg(fileName, QString::number(line))
                   + kBlankLine + QStringLiteral("请用文本编辑器检查、修正此文件，存为 GBK 或 UTF-8 编码的 .txt 文件后，再导入。"),
               QStringLiteral("文件编码错误！"));
        return false;
    }
    if (!parser.SplitQuestionBlocks(text)) {
        msgBox(QStringLiteral("数据文件错误，无法读取试卷！"), QStringLiteral("格式错误！"));
        return false;
    }
    const qint32 n = parser.TxtKuaiShu;
    if (n < 1) {
        msgBox(QStringLiteral("文件中无试题，无法读取相关信息！"), QStringLiteral("没有试题？"));
        return false;
    }
    // A file refused for its size is refused before the user is asked to go on with it.
    if (n > kMaxImportBlocks) {
        msgBox(QStringLiteral("Txt文件中试题数超过了1500道，请减少试题数后再导入！"), QStringLiteral("试题数太多了！"));
        return false;
    }
    if (qint64(app().DangQianShiJuan.总题数) + n > kMaxPaperQuestions) {
        msgBox(QStringLiteral("导入后，试题总数将超过9000道，一套试卷不要超过9000道题！"), QStringLiteral("试题数太多了！"));
        return false;
    }
    // A question no screen can lay out in good time would be stored, then freeze every
    // window that shows it: the whole file is refused before anything is written.
    for (qint32 i = 1; i <= n; ++i) {
        const qsizetype length = parser.TxtKuai.at(i).size();
        if (length > kMaxImportQuestionChars) {
            msgBox(QStringLiteral("第 %1 题太长（%2 个字符），一道试题不能超过 %3 个字符。").arg(i).arg(length).arg(kMaxImportQuestionChars)
                       + kBlankLine + QStringLiteral("请缩短或拆分此题后再导入，本次没有导入任何试题。"),
                   QStringLiteral("试题太长！"));
            return false;
        }
    }
    if (!msgYesNo(QStringLiteral("初步查明，源文件中共有 %1 道试题。").arg(n) + kBlankLine
                      + QStringLiteral("请确认：是否继续导入？ 执行导入操作后，无法逆转数据库！"),
                  QStringLiteral("是否继续导入试卷？")))
        return false;
    return true;
}

// The cause of a refused write, as one line for the user.
QString writeFailureText(const QSqlError& failure)
{
    return db::localFileFaultText(db::localFileFaultOf(failure));
}

// cause: why the run's rows could not be stored, when the engine said (a failed commit).
void showSummary(const ImportResult& r, const QString& cause = {})
{
    const qint32 n = r.saved + r.failed;
    if (r.failed == 0)
        msgBox(QStringLiteral("已成功导入 %1 道试题！").arg(n), QStringLiteral("O K !"));
    else
        msgBox(QStringLiteral("成功导入 %1 道试题！").arg(r.saved) + kBlankLine
                   + QStringLiteral("但有 %1 道试题无法导入！ ").arg(r.failed)
                   + (cause.isEmpty() ? QStringLiteral("未知错误？") : cause),
               QStringLiteral("异常："));
}

} // namespace

void fillImportBuffer(ShiTiRecord& buffer, const TxtShiTiRecord& q, const ImportOptions& o, qint32 paperCount,
                      const QString& today)
{
    const QString stem = o.keepNumbers ? q.WenTi : StripQuestionNumber(q.WenTi);
    const bool lineBreak = o.lineBreakBeforeShortStem && stem.size() < kShortStem;
    buffer.问题 = richBoxRtf(lineBreak ? QStringLiteral("\r\n") + stem : stem);
    const QString options[5] = {q.XuanA, q.XuanB, q.XuanC, q.XuanD, q.XuanE};
    QString digest = stem;
    for (int i = 0; i < 5; ++i) {
        buffer.选项[i] = richBoxRtf(options[i]);
        digest += options[i];
    }
    buffer.解答 = richBoxRtf(o.storeExplanations ? q.JieDa : QString());
    if (o.storeExplanations)
        digest += q.JieDa;
    buffer.问TXT = trimBlanks(withoutBlanksAndBreaks(digest));
    buffer.答案 = trimBlanks(q.DaAn);
    buffer.下载数 = QString::number(YeMaFromJieDa(q.JieDa));
    buffer.codes[int(CodeSlot::XingZhi)] = QString::number(q.XingZhi);
    buffer.用户号 = app().MyUserInfo.用户号;
    buffer.表情号 = QStringLiteral("102");
    buffer.信誉度 = QStringLiteral("1");
    for (QString* counter : {&buffer.虚拟金, &buffer.修改数, &buffer.答题数, &buffer.答对数, &buffer.上传数})
        *counter = QStringLiteral("0");
    buffer.发表日期 = today;
    buffer.修改日期 = today;
    buffer.答题秒数 = QString::number(MoRenDaTiMiaoShu(q.XingZhi));
    buffer.排序 = QString::number((qint64(paperCount) + 1) * 10);
    const auto& points = app().MoRenFenZhi;
    buffer.得分数 = QString::number(q.XingZhi >= 0 && q.XingZhi < qint16(points.size()) ? points[q.XingZhi] : 0.0f);
}

ImportResult importQuestionFile(const QString& fileName, const QString& extension, const QString& paperId,
                                const ImportOptions& options, ShiTiRecord& buffer)
{
    ImportResult result;
    if (!fileMayBeImported(fileName, extension))
        return result;
    const BusyPointer busy;
    MekTextRTF& parser = mekTextRtf();
    if (!blocksMayBeImported(parser, fileName))
        return result;

    result.loopRan = true;
    PaperInfo& paper = app().DangQianShiJuan;
    const qint32 countBefore = paper.总题数;
    const qint32 n = parser.TxtKuaiShu;
    const QString today = db::dateText(now().date());
    bool counted = false; // the paper's stored counts include the rows stored
    QString commitCause;
    {
        ImportSession session(app().MyUserInfo.用户号, paperId);
        if (!session.ready()) {
            // Every question would fail alike: one message before the first.
            msgBox(QStringLiteral("无法导入试题：") + writeFailureText(session.failure()) + kBlankLine
                       + QStringLiteral("没有导入任何试题。"),
                   QStringLiteral("存储异常？"));
            result.loopRan = false;
            return result;
        }
        for (qint32 i = 1; i <= n; ++i) {
            parser.ParseQuestionBlock(parser.TxtKuai.at(i), options.fourOptionTypes); // every block is imported
            fillImportBuffer(buffer, parser.TxtShiTi, options, paper.总题数, today);
            buffer.发表号 = session.NewFaBiaoHao();
            if (session.SaveNewShiTi(buffer, buffer.发表号)) {
                ++paper.总题数;
                ++result.saved;
                continue;
            }
            const db::LocalFileFault fault = db::localFileFaultOf(session.failure());
            if (db::isFileFault(fault)) {
                // The disk or the file failed, not this question: the rest would fail
                // alike, and the run's rows go back with its transaction.
                msgBox(QStringLiteral("第 %1 题无法保存，导入已停止：").arg(i) + db::localFileFaultText(fault) + kBlankLine
                           + QStringLiteral("本次导入的试题都没有保存。"),
                       QStringLiteral("存储异常？"));
                paper.总题数 = countBefore;
                result.saved = 0;
                result.failed = n;
                return result;
            }
            msgBox(QStringLiteral("第 %1 题，保存数据异常！").arg(i), QStringLiteral("存储异常？"));
            ++result.failed;
        }
        // The counts of the new rows join the paper's in the same transaction, instead
        // of a recount of the whole paper after every file.
        counted = result.saved == 0 || session.addCounts();
        if (result.saved > 0 && !session.commit()) {
            counted = false;
            if (session.failure().isValid())
                commitCause = writeFailureText(session.failure());
            // Count what the paper really gained, whatever the engine kept of the run.
            const qint32 stored = session.storedNow();
            const qint32 gained =
                stored < 0 || session.storedAtStart() < 0 ? 0 : qBound(0, stored - session.storedAtStart(), n);
            result.saved = gained;
            result.failed = n - gained;
            paper.总题数 = countBefore + gained;
        }
    }
    showSummary(result, commitCause);
    if (!counted)
        TongJi_TiShu(paperId);
    return result;
}

} // namespace vx
