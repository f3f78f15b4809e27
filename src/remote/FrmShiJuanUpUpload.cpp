// The upload click of FrmShiJuanUp: the checks in their order, the confirmations, the
// paper row and then the questions with the running report.
#include "AppSettings.h"
#include "core/AppState.h"
#include "core/MekSqlKu.h"
#include "core/MekUser.h"
#include "core/MekYcUser.h"
#include "core/PaperCounts.h"
#include "platform/db/SqlValues.h"
#include "platform/net/NetState.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/FormKit.h"
#include "remote/WindowBusyPointer.h"
#include "remote/FrmShiJuanUp.h"
#include "remote/MekMyShangXia.h"
#include "remote/PaperUploadCalls.h"
#include "remote/PaperUploadRun.h"
#include "remote/ServerTransaction.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <optional>

namespace vx {
namespace {

const QString kCancelTitle = QStringLiteral("取消上传操作");
const QString kTooLongText = QStringLiteral("试卷的文字信息超出了服务器允许的长度，服务器拒绝了此试卷！\r\n\r\n"
                                            "试卷名称最多50个字，简单说明最多2000个字，编制单位、关联项最多20个字。"
                                            "请在{编辑试卷}中修改后再上传！");
// The progress line's travel over a whole upload, in twips.
constexpr int kProgressTravel = 3800;

const char* const kReportHeads[] = {"成功新上传试卷数为：", "成功新修改试卷数为：", "新上传试题数为：",
                                    "新修改试题数为：",     "更新带图片的试题数为：", "更新试题中图片总数为：",
                                    "上传试题出错数为：",   "进度："};

QString head(int k) { return QString::fromUtf8(kReportHeads[k]); }

// The question before a server paper of the same ID is replaced. The ID alone does not
// make it the same paper (the same account on another PC numbers its papers of the
// hour alike): where the server's paper is not the local one by name and owner, both are
// named, the server's as the server holds it.
QString replaceQuestion(const RemotePaper& server, const QString& localName, const QString& localOwner)
{
    const bool same = server.name == localName && server.owner == localOwner;
    const QString named = same ? localName
                               : server.name + QStringLiteral("（用户号：") + server.owner + QStringLiteral("）\r\n\r\n本机试卷：")
                                     + localName + QStringLiteral("（用户号：") + localOwner + QStringLiteral("）");
    return QStringLiteral("在远程服务器中，已保存有同名试卷：") + named
           + QStringLiteral("\r\n\r\n如选择【是】按钮，将删除原试卷(包含 ") + QString::number(server.questions)
           + QStringLiteral(" 题)，重新上传此试卷！\r\n\r\n点击【否】，将取消本次操作，不上传、修改任何信息。");
}

} // namespace

void FrmShiJuanUp::onUpload()
{
    WindowBusyPointer busy(this);
    const AppState& s = app();
    const QString user = s.MyUserInfo.用户号;
    const int level = s.MyUserInfo.信誉度;
    if (level < 8 && m_labelS2->text().toInt() <= 0) {
        m_upload->setEnabled(false);
        msgBox(QStringLiteral("当前用户不能进行上传操作了，上传试卷总数已满，需提升你的信誉度了！"));
        return;
    }
    if (user == kStandaloneUser) {
        m_upload->setEnabled(false);
        msgBox(QStringLiteral("当前用户不能进行上传操作，请更换其他用户身份登录后，再执行此操作！"));
        return;
    }
    if (cell(3).toUpper() != user.toUpper() && level < 8) {
        msgBox(QStringLiteral("请注意，按权限只能上传自己的试卷，【不能上传他人的试卷】！"), kCancelTitle);
        return;
    }
    if (qRound(cell(14).toDouble()) < 30) {
        msgBox(QStringLiteral("请注意，试题数超过30时，才能上传此试卷！-- 请录入30道试题后再来！"), kCancelTitle);
        return;
    }
    if (!IsNetConnected()) {
        m_upload->setEnabled(false);
        msgBox(QStringLiteral("当前【无网络连接】，请检查后再执行此操作！"));
        return;
    }
    if (!LianJieYcSql()) {
        m_upload->setEnabled(false);
        msgBox(s.CuoWuXinXi);
        return;
    }
    const QString paperId = cell(1);
    if (!(paperId >= QStringLiteral(" "))) {
        msgBox(QStringLiteral("你没有选择试卷，请选择【单个试卷】后再操作！"));
        return;
    }
    uploadChecked(paperId, cell(2), cell(3));
}

void FrmShiJuanUp::uploadChecked(const QString& paperId, const QString& paperName, const QString& paperOwner)
{
    const AppState& s = app();
    const QString user = s.MyUserInfo.用户号;
    const int level = s.MyUserInfo.信誉度;
    TongJi_TiShu(paperId);

    RemotePaper server;
    const qint16 found = ReadRemoteShiJuan(paperId, server);
    if (found == -1) {
        msgBox(QStringLiteral("可能当前【无网络连接】，服务器无应答，请检查后再执行此操作！"));
        return;
    }
    if (found == 1 && server.level >= 8 && user != QStringLiteral("Mek")) {
        msgBox(QStringLiteral("服务器内的【同名远程试卷】管理员已审核固化了，你无法上传新的试题了。\r\n\r\n如需重新上传，请联系管理员 -- QQ：")
               + QString::fromUtf8(settings::kAdminContact) + QStringLiteral(" ！"));
        return;
    }
    if (found == 0) {
        if (!msgYesNo(QStringLiteral("请确认：是否上传【") + paperName + QStringLiteral("】试卷？"), QStringLiteral("确认上传试卷")))
            return;
    } else {
        if (user != server.owner && level < 8) {
            msgBox(QStringLiteral("服务器中已有他人的【同名远程试卷】，你无权修改此试卷！"));
            return;
        }
        const QString ask = replaceQuestion(server, paperName, paperOwner);
        if (!msgYesNo(ask, QStringLiteral("是否上传同名试卷？"))
            || !msgYesNo(ask, QStringLiteral("*** 再次确认：是否上传该试卷的所有试题？ ***")))
            return;
    }

    for (int k = 0; k < 8; ++k)
        m_labXinXi[k]->setText(head(k));
    moveProgress(kProgressLeft);
    m_frameXinXi->show();
    m_frameXinXi->raise();

    // The paper row, the removal of the old server questions and every question go in
    // one server transaction: a refusal or a lost connection leaves the shared paper as
    // it was.
    // Released once committed, so that the reads after it take its connection from the pool.
    std::optional<ServerTransaction> upload(std::in_place);
    const int sent = upload->active() ? ShangChuan_ShiJuan(upload->connection(), paperId) : -2;
    const char* newPaper = sent == 3 ? " 1" : sent == 2 || sent == 1 || sent == 0 || sent == 4 ? " 0" : " 错误";
    const char* changedPaper = sent == 2 ? " 1" : sent == 3 || sent == 1 || sent == 0 || sent == 4 ? " 0" : " 错误";
    m_labXinXi[0]->setText(head(0) + QString::fromUtf8(newPaper));
    m_labXinXi[1]->setText(head(1) + QString::fromUtf8(changedPaper));
    if (sent == 1) {
        msgBox(QStringLiteral("你无权修改此试卷！中断操作！"), kCancelTitle);
        return;
    }
    if (sent == 0) {
        msgBox(QStringLiteral("请注意，试题数超过20时，才能上传此试卷集！--请录入多道试题后再来！"), kCancelTitle);
        return;
    }
    if (sent == 4) {
        msgBox(kTooLongText, kCancelTitle);
        return;
    }
    // Every failure from here on undoes the whole upload; the report then shows what the
    // server holds, not the counts of the undone steps.
    const auto undone = [&] {
        upload->rollback();
        showUndone(paperId);
    };
    const auto lost = [&] {
        msgBox(QStringLiteral("出现网络连接错误或未知错误！中断上传操作！"), QStringLiteral("中断上传操作"));
        undone();
    };
    if (sent != 2 && sent != 3) {
        if (toldAnotherUploadRuns(upload->connection()))
            undone();
        else
            lost();
        return;
    }
    if (found == 1 && sent == 2 && !DeleteRemoteShiTi(upload->connection(), paperId)) {
        msgBox(QStringLiteral("删除服务器内【同名试卷】的试题时，出现了未知错误。\r\n\r\n有可能，网络异常无法连接，服务器无应答 ！"));
        undone();
        return;
    }

    int step = 1;
    const QuestionsUpload run =
        ShangChuan_ShiTiQuanBu(upload->connection(), paperId, found == 1, [&](const UploadCounters& c, int i, int total) {
            if (i == 1)
                step = qMax(1, qRound(double(kProgressTravel) / total));
            showCounters(c);
            showProgress(i, total);
            moveProgress(m_progressLeft + step);
        });
    switch (run.end) {
    case QuestionsUpload::End::ListFailed:
        msgBox(QStringLiteral("程序运行错误，有可能是无试卷可选或无法连接远程数据库，有疑问请通知【管理员】！"));
        undone();
        return;
    case QuestionsUpload::End::NoQuestions:
        if (!upload->commit()) {
            lost();
            return;
        }
        for (int k = 2; k < 7; ++k)
            m_labXinXi[k]->setText(head(k) + QStringLiteral(" 0"));
        m_labXinXi[7]->setText(QStringLiteral("没有试题可以上传！"));
        return;
    case QuestionsUpload::End::Interrupted:
        undone(); // after its message
        return;
    case QuestionsUpload::End::Done:
        break;
    }
    if (!upload->commit()) {
        lost();
        return;
    }
    upload.reset();
    showCounters(run.counters);
    m_labXinXi[7]->setText(QStringLiteral("完成处理的总题数为：") + QString::number(run.total));
    moveProgress(kProgressLeft);
    DuQuYcUser(user);
    ShowYongHuXinXi();
}

void FrmShiJuanUp::showCounters(const UploadCounters& c)
{
    const int values[] = {c.newQuestions, c.changedQuestions, c.withPictures, c.pictures, c.errors};
    for (int k = 0; k < 5; ++k)
        m_labXinXi[k + 2]->setText(head(k + 2) + QString::number(values[k]));
}

void FrmShiJuanUp::showUndone(const QString& paperId)
{
    m_labXinXi[0]->setText(head(0) + QStringLiteral(" 0"));
    m_labXinXi[1]->setText(head(1) + QStringLiteral(" 0"));
    // Every local question of the paper stayed off the server.
    UploadCounters none;
    none.errors = std::max(localQuestionCount(paperId), 0);
    showCounters(none);
    RemotePaper server;
    const qint16 found = ReadRemoteShiJuan(paperId, server);
    m_labXinXi[7]->setText(found == 1   ? QStringLiteral("服务器内此试卷现有试题数为：") + QString::number(server.questions)
                           : found == 0 ? QStringLiteral("服务器内没有此试卷")
                                        : QStringLiteral("服务器无应答，未能查看此试卷"));
    moveProgress(kProgressLeft);
}

void FrmShiJuanUp::showProgress(int i, int total)
{
    m_labXinXi[7]->setText(head(7) + QString::number(i) + QLatin1Char('/') + QString::number(total));
}

void FrmShiJuanUp::moveProgress(int leftTwips)
{
    m_progressLeft = leftTwips;
    m_labXinXi[7]->setGeometry(ui::twipsRect(leftTwips, kProgressTop, kProgressWidth, 300));
}

} // namespace vx
