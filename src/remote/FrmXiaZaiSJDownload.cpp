// The download of the selected paper: the click of Com下载数据.
#include "core/AppState.h"
#include "core/MekSqlKu.h"
#include "core/MekUser.h"
#include "core/MekYcUser.h"
#include "core/Rights.h"
#include "platform/db/SqlValues.h"
#include "platform/net/NetState.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/Geometry.h"
#include "remote/WindowBusyPointer.h"
#include "remote/FrmXiaZaiSJ.h"
#include "remote/MekMyShangXia.h"
#include "remote/PaperDownload.h"
#include "remote/PaperGridModel.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace vx {

namespace {

// Twips from the left edge at which the progress label starts; resetInfoLabels and showSummary
// both bring it back here.
constexpr int kProgressLeftTwips = 240;

// The index here is the index into m_labXinXi: each label's text is rebuilt as info(i) plus its
// number, so the order must stay in step with the indexes used below. Entry 7 belongs to the label
// that moves.
const char* const kInfoTexts[8] = {"成功新下载试卷数为：", "成功新修改试卷数为：", "新下载试题数为：",
                                   "新修改试题数为：",     "更新带图片的试题数为：", "更新试题中图片总数为：",
                                   "下载试题出错数为：",   "进度："};

QString info(int i) { return QString::fromUtf8(kInfoTexts[i]); }

const QString kCrLf2 = QStringLiteral("\r\n\r\n");
const QString kNoPaperChosen = QStringLiteral("你没有选择试卷，请选择【单个试卷】后再进行操作！");
const QString kServerLost = QStringLiteral("你没能下载此试卷集，出现未知错误或网络连接出现问题！");
const QString kRefused = QStringLiteral("你没能下载此试卷集，出现未知错误或你的权限不足！");
const QString kRunFailed = QStringLiteral("程序运行错误，有可能是断线了或远程数据库没有启用，请仔细检查网络状态！");

} // namespace

void FrmXiaZaiSJ::resetInfoLabels()
{
    for (int i = 0; i < 8; ++i)
        m_labXinXi[i]->setText(info(i));
    placeProgress(kProgressLeftTwips);
}

// The position is kept in twips and converted only for the move, so pixel rounding doesn't add up
// over many small steps. The label keeps its height on the frame.
void FrmXiaZaiSJ::placeProgress(int left)
{
    m_progressLeft = left;
    m_labXinXi[7]->move(ui::twipsToPixels(left), m_labXinXi[7]->y());
}

void FrmXiaZaiSJ::showPaperCounts(const DownloadCounts& counts)
{
    // A paper row that did not reach the local bank (a failed copy) is neither.
    m_labXinXi[0]->setText(info(0) + QString::number(counts.paperWritten && counts.paperInserted ? 1 : 0));
    // New and changed exclude each other: written and inserted gives 1 and 0, written but not
    // inserted gives 0 and 1.
    m_labXinXi[1]->setText(info(1) + QString::number(counts.paperWritten && !counts.paperInserted ? 1 : 0));
}

// Called through progress.questionDone while copyDownloadedPaper runs; m_progressStep must have
// been set by progress.setRead before.
void FrmXiaZaiSJ::showQuestionProgress(int n, const DownloadCounts& counts)
{
    m_labXinXi[2]->setText(info(2) + QString::number(counts.newQuestions));
    m_labXinXi[3]->setText(info(3) + QString::number(counts.updatedQuestions));
    m_labXinXi[7]->setText(info(7) + QStringLiteral("%1/%2").arg(n).arg(counts.questionCount));
    // The move is relative to the last position, so resetInfoLabels has to run before a download.
    // With a step of 30 twips, the third call puts the label at 240 + 3 * 30 = 330.
    placeProgress(m_progressLeft + m_progressStep);
    m_labXinXi[4]->setText(info(4) + QString::number(counts.pictureQuestions));
    m_labXinXi[5]->setText(info(5) + QString::number(counts.pictures));
    // While the copy runs the error count is shown as 0; the real figure comes with showSummary.
    m_labXinXi[6]->setText(info(6) + QString::number(0));
}

void FrmXiaZaiSJ::showSummary(const DownloadCounts& counts, int errors)
{
    showPaperCounts(counts);
    m_labXinXi[2]->setText(info(2) + QString::number(counts.newQuestions));
    m_labXinXi[3]->setText(info(3) + QString::number(counts.updatedQuestions));
    // Replaces the running "n/total" with another caption and the total; resetInfoLabels restores
    // the usual caption for the next download.
    m_labXinXi[7]->setText(QStringLiteral("完成处理的总题数为：") + QString::number(counts.questionCount));
    placeProgress(kProgressLeftTwips);
    m_labXinXi[4]->setText(info(4) + QString::number(counts.pictureQuestions));
    m_labXinXi[5]->setText(info(5) + QString::number(counts.pictures));
    m_labXinXi[6]->setText(info(6) + QString::number(errors));
    ShowYongHuXinXi();
    StartYanShi();
}

void FrmXiaZaiSJ::rereadCoins()
{
    const QString me = app().MyUserInfo.用户号;
    // The local row is written only after a successful server read; the labels are refreshed
    // either way.
    if (DuQuYcUser(me))
        XieRuBenDiUser(me);
    ShowYongHuXinXi();
}

// Goes from the cheap tests to the costly ones: login, network, downloads left, server connection,
// selection, local copy, amount, coins. Each refusal or cancelled question returns before
// XiaZai_ShiJuan, the call that charges, and without showSummary, so it starts no pause.
void FrmXiaZaiSJ::onDownload()
{
    WindowBusyPointer busy(this);
    AppState& s = app();
    const QString me = s.MyUserInfo.用户号;
    if (me == kStandaloneUser || !s.YuanChengDengLu) {
        msgBox(QStringLiteral("当前用户不能进行下载试卷集的操作，请更换其他用户身份登录后再操作！"));
        return;
    }
    if (!IsNetConnected()) {
        msgBox(QStringLiteral("当前无任何网络连接，请检查后再执行此操作！"));
        return;
    }
    // The test below reads the number from the label's text, so the labels must be refreshed
    // first. Text that is not a number becomes 0 and refuses as well.
    ShowYongHuXinXi();
    if (m_labelS2->text().toInt() <= 0) {
        msgBox(QStringLiteral("你的下载数已满，不能再下载试卷了。请删除部分试卷，再来下载！"));
        return;
    }
    if (!LianJieYcSql()) {
        m_com下载数据->setEnabled(false);
        msgBox(s.CuoWuXinXi);
        return;
    }
    const int row = currentRow();
    if (row < 0) {
        msgBox(kNoPaperChosen);
        return;
    }
    DownloadCounts counts;
    const auto picked = readSelection(m_model->shownText(row, PaperGridModel::kIdColumn),
                                      m_model->shownText(row, PaperGridModel::kPriceColumn),
                                      m_model->shownText(row, PaperGridModel::kDateColumn));
    // A row whose texts readSelection can't use skips the whole download and ends below with
    // kRunFailed and a summary of zeros and one error.
    bool failed = !picked;
    if (picked) {
        const DownloadSelection& sel = *picked;
        // A text comparison: an empty ID or a single blank sorts before two blanks and counts as
        // no choice, while an ID beginning with a digit or letter passes.
        if (sel.paperId.compare(QStringLiteral("  ")) < 0) {
            msgBox(kNoPaperChosen);
            return;
        }
        quint8 again = 0;
        // A local owner that sorts after blank means the paper is already in the local bank.
        if (db::sortsAfterBlank(ShiJuan_YongHuHao(sel.paperId))) {
            // This extra question comes only when the local date is not older. Local the 5th
            // against server the 4th asks both questions; local the 3rd asks only the second.
            if (ShiJuan_ShenHeRiQi(sel.paperId).date() >= sel.serverDate
                && !msgYesNo(QStringLiteral("本地数据库中的【试卷版本】高于或等于远程数据库，点击【是】将重新下载此试卷集，覆盖原有数据！")
                                 + kCrLf2 + QStringLiteral("程序员建议您：点击【否】，将取消本次操作，不下载任何信息。"),
                             QStringLiteral("是否下载该试卷的【原有版本】？")))
                return;
            if (!msgYesNo(QStringLiteral("在本地数据库中，该试卷已存在，如选择【是】按钮，将重新下载此试卷集，覆盖原有数据！") + kCrLf2
                              + QStringLiteral("点击【否】，将取消本次操作，不下载任何信息。"),
                          QStringLiteral("是否下载该试卷的所有试题？")))
                return;
            // The same value goes to XiaZai_JiaGe and XiaZai_ShiJuan, so the amount named and the
            // charge concern the same kind of download.
            again = 1;
        }
        // The amount named is the server's for this caller (its price now, 1 coin for a
        // re-download it has recorded, nothing for a purchase whose questions it never
        // handed out), never a guess from the grid and the local copy.
        const std::optional<int> amount = XiaZai_JiaGe(sel.paperId, again);
        // No value means the question to the server failed, a negative amount is a refusal, and 0
        // is a download without charge.
        if (!amount) {
            msgBox(kServerLost);
            return;
        }
        if (*amount < 0) {
            msgBox(kRefused);
            return;
        }
        // The user's row is read again first, so that the comparison uses the server's current
        // coins if that read succeeds.
        if (sel.price >= 1 || *amount >= 1) {
            if (DuQuYcUser(me))
                XieRuBenDiUser(me);
            const double coins = s.YcUserInfo.虚拟金;
            // An amount of 0 skips this test and the question below, even when the grid shows a
            // price of 5. With an amount of 5 and 3 coins the download stops here.
            if (*amount >= 1 && (coins < sel.price || coins < *amount)) {
                msgBox(QStringLiteral("由于虚拟金不足，无法下载此试题集，已取消当前操作！") + kCrLf2
                           + QStringLiteral("要增加虚拟金，你必须编辑并上传试题集，管理员审核后给予U币！"),
                       QStringLiteral("你的虚拟金为：") + QString::number(coins, 'g', 15) + QStringLiteral(" 个 U 币"));
                return;
            }
            if (*amount >= 1
                && !msgYesNo(QStringLiteral("下载该试卷将扣减你") + QString::number(*amount) + QStringLiteral("个 U 币！") + kCrLf2
                                 + QStringLiteral("点击【是】将继续下载；点击【否】将取消本次操作。"),
                             QStringLiteral("是否下载U币试卷？")))
                return;
        }
        // Done only after the last question, so a cancelled download leaves the previous figures
        // standing.
        resetInfoLabels();
        // The charge and the record are committed by this call, before any question is
        // read: the questions go only to a purchase an earlier transaction committed.
        QSqlRecord answer;
        const bool answered = XiaZai_ShiJuan(sel.paperId, again, answer);
        // Must come before the failure returns below, because the coins may have changed even when
        // no answer arrived.
        if (*amount >= 1)
            rereadCoins(); // charged or not, the label shows what the server holds
        if (!answered) {
            msgBox(kServerLost);
            return;
        }
        // Again a text comparison: an empty value or "-1" sorts before "0" and is a refusal, while
        // "0" and "12" pass.
        if (db::field(answer, QStringLiteral("编号")).toString().compare(QStringLiteral("0")) < 0) {
            msgBox(kRefused);
            return;
        }
        // A priced purchase whose questions were not handed out stays on the server when
        // the copy fails, and the next download costs nothing: say so.
        const bool priced = db::intOr(db::field(answer, QStringLiteral("虚拟金")), 0) >= 1;
        const bool hasQuestions = db::intOr(db::field(answer, QStringLiteral("总题数")), 0) > 0;
        const QString keptPurchase = priced && hasQuestions
                                         ? kCrLf2 + QStringLiteral("此试卷已记入你的下载记录，再次下载时不再扣减 U 币。")
                                         : QString();
        m_frameXinXi->show();
        DownloadProgress progress;
        // The callbacks capture this and update the labels while copyDownloadedPaper runs; the
        // step is worked out once the number of questions is known.
        progress.paperWritten = [this](const DownloadCounts& c) { showPaperCounts(c); };
        progress.setRead = [this](const DownloadCounts& c) { m_progressStep = progressStep(c.questionCount); };
        progress.questionDone = [this](int n, const DownloadCounts& c) { showQuestionProgress(n, c); };
        const DownloadEnd end = copyDownloadedPaper(answer, counts, progress);
        if (end != DownloadEnd::Done) {
            counts = DownloadCounts(); // nothing of the paper was kept locally
            // Only ServerFailed blames the connection; any other unfinished end gets the general
            // message. The summary still follows, so the pause starts after a failed copy too.
            msgBox((end == DownloadEnd::ServerFailed ? kServerLost : kRunFailed) + keptPurchase);
            showSummary(counts, 1);
            return;
        }
    }
    if (failed)
        msgBox(kRunFailed);
    showSummary(counts, failed ? 1 : 0);
}

} // namespace vx
