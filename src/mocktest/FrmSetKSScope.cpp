// The scope of the window: the current paper with its list, the three lookup codes,
// the summary of papers, questions and picture questions in scope, and the reset of
// the answer statistics.
#include "mocktest/FrmSetKS.h"

#include "core/AnswerCounters.h"
#include "core/AppState.h"
#include "core/CurrentPaper.h"
#include "core/LocalDatabase.h"
#include "core/MekLieBiao5ID.h"
#include "core/MekUser.h"
#include "core/PaperCounts.h"
#include "core/QuestionScope.h"
#include "core/StatementRunners.h"
#include "platform/db/LocalFileFault.h"
#include "platform/ui/BusyPointer.h"
#include "platform/notify/Notifier.h"
#include "platform/text/Blanks.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormKit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace vx {
namespace {

const QString kErrorTitle = QStringLiteral("出错了：");
const QString kNoPaperPrompt = QStringLiteral("* * * * * * * * * * 点击此处设置当前试卷　　　");

// The lookup list behind each code index of the window.
const LookupList& listOf(int code)
{
    const AppState& s = app();
    return code == 2 ? s.LieJieDuan : code == 3 ? s.LieLeiBie : s.LieNanDu;
}

// The name of a code in its list (exact match); "" when the list has no such code.
QString nameOfCode(int list, const QString& code)
{
    const LookupList& l = listOf(list);
    const int i = list == 2 ? SuoYin_JieDuanBianHao(code) : list == 3 ? SuoYin_LeiBieBianHao(code)
                                                                      : SuoYin_NanDuBianHao(code);
    return i >= 0 && i < l.names.size() ? l.names.at(i) : QString();
}

// The code of the first row whose trimmed name is the trimmed name; "" for none and for
// the empty entry.
QString codeOfName(int list, const QString& name)
{
    if (trimBlanks(name).isEmpty())
        return {};
    const LookupList& l = listOf(list);
    const int i = list == 2 ? SuoYin_JieDuanMingCheng(name) : list == 3 ? SuoYin_LeiBieMingCheng(name)
                                                                        : SuoYin_NanDuMingCheng(name);
    return i >= 0 && i < l.codes.size() ? l.codes.at(i) : QString();
}

// The study's code condition for the codes the window shows, which are the user's only
// once saved: they stand in for the stored ones while the builder runs.
SqlCondition codeScope(const QString& nanDu, const QString& jieDuan, const QString& leiBie)
{
    UserInfo& u = app().MyUserInfo;
    const QString stored[3] = {u.难度, u.阶段, u.类别};
    u.难度 = nanDu;
    u.阶段 = jieDuan;
    u.类别 = leiBie;
    SqlCondition c = XueXi_DaiMaTiaoJian();
    u.难度 = stored[0];
    u.阶段 = stored[1];
    u.类别 = stored[2];
    return c;
}

} // namespace

void FrmSetKS::buildScope()
{
    ui::make<QLabel>(this, QStringLiteral("LabMid1"))
        .text(QStringLiteral("设置三项参数："))
        .twips(240, 1710, 2280, 405)
        .font(ui::songTi(15.75, true));
    ui::make<QLabel>(this, QStringLiteral("LabMid2"))
        .text(QStringLiteral("未设置当前试卷时，就按类别、阶段及辅助信息进行学习测试。"))
        .twips(2640, 1755, 9030, 360);

    struct Code {
        int index;
        const char* caption;
        const char* tip;
        int left;
    };
    const Code codes[] = {{3, "行业类别", "请点击下拉列表，输入行业类别", 240},
                          {2, "学习阶段", "请点击下拉列表，输入学习阶段", 4140},
                          {5, "辅助信息", nullptr, 8040}};
    for (const Code& c : codes) {
        ui::make<QLabel>(this, QStringLiteral("lblLabels%1").arg(c.index))
            .text(QString::fromUtf8(c.caption))
            .twips(c.left, 2265, 1140, 360);
        const QString tip = c.tip ? QString::fromUtf8(c.tip) : QString();
        m_comboDrop[c.index] = dropBox(QStringLiteral("TextDrop%1").arg(c.index),
                                       QStringLiteral("ComboDrop%1").arg(c.index), c.left + 1140, 2220, 2220, {}, tip);
        m_txtFields[c.index] = ui::make<QLineEdit>(this, QStringLiteral("txtFields%1").arg(c.index)).hidden();
    }

    struct Summary {
        const char* text;
        const char* tip;
        int left, width;
    };
    const Summary summary[6] = {{"出题范围：", "学习培训及模拟测试的范围", 240, 1320},
                                {"", "学习培训及模拟测试的范围", 1560, 4200},
                                {"试题数：", nullptr, 5880, 1200},
                                {"", "试题总数", 7080, 1440},
                                {"图片题数：", nullptr, 8640, 1560},
                                {"", "试题中带图片的题数", 10200, 1500}};
    for (int i = 0; i < 6; ++i) {
        m_labelLx[i] = ui::make<QLabel>(this, QStringLiteral("LabelLx0%1").arg(i + 1))
                           .text(QString::fromUtf8(summary[i].text))
                           .twips(summary[i].left, 2820, summary[i].width, 360)
                           .tip(summary[i].tip ? QString::fromUtf8(summary[i].tip) : QString());
    }
}

void FrmSetKS::LoadDropLists()
{
    for (int i : {2, 3, 5}) {
        QComboBox* list = m_comboDrop[i].list;
        list->clear();
        list->addItem(QString());
        list->addItems(listOf(i).names);
    }
}

void FrmSetKS::ShowDropNames()
{
    m_comboDrop[2].box->setText(nameOfCode(2, m_txtFields[2]->text()));
    m_comboDrop[3].box->setText(nameOfCode(3, m_txtFields[3]->text()));
    // A difficulty code missing from its list is cleared here (and so by the next
    // save); a stage or category code stays, with an empty name.
    SetNanDuByName(nameOfCode(5, m_txtFields[5]->text()));
}

void FrmSetKS::SetJieDuanByName(const QString& name)
{
    m_comboDrop[2].box->setText(name);
    m_txtFields[2]->setText(codeOfName(2, name));
}

void FrmSetKS::SetLeiBieByName(const QString& name)
{
    m_comboDrop[3].box->setText(name);
    m_txtFields[3]->setText(codeOfName(3, name));
}

void FrmSetKS::SetNanDuByName(const QString& name)
{
    m_comboDrop[5].box->setText(name);
    m_txtFields[5]->setText(codeOfName(5, name));
}

void FrmSetKS::pickCode(int list, int entry)
{
    if ((list != 2 && list != 3 && list != 5) || entry < 0 || entry >= m_comboDrop[list].list->count())
        return;
    const QString name = m_comboDrop[list].list->itemText(entry);
    if (list == 2)
        SetJieDuanByName(name);
    else if (list == 3)
        SetLeiBieByName(name);
    else
        SetNanDuByName(name);
    // With a current paper the scope is the paper's, whatever the codes.
    if (!scopeTextPresent(app().MyUserInfo.试卷号))
        ShowTestScope();
}

bool FrmSetKS::showPaperScope(const QString& paper)
{
    AppState& s = app();
    // The recount is a write. Held by another program, it would wait out the busy
    // time-out with the window frozen and no word; refused, it leaves the stored counts,
    // which are shown with the cause. Neither is "no current paper".
    db::LocalFileFault fault = db::LocalFileFault::None;
    if (localDatabaseHeld(s.CnnLocal, kLocalHeldWaitSeconds))
        fault = db::LocalFileFault::InUse;
    else
        TongJi_TiShu(paper, &fault);
    bool readFailed = false;
    const bool paperRead = DuRu_DangQianShiJuan(paper, &readFailed);
    if (!paperRead && s.MyUserInfo.试卷号.isEmpty())
        return false; // the paper's row is gone
    if (paperRead || s.DangQianShiJuan.编号 == paper) {
        const PaperInfo& p = s.DangQianShiJuan;
        m_labTop3->setText(p.名称);
        m_labelLx[1]->setText(trimBlanks(MingCheng_LeiBie(p.类别)));
        m_labelLx[3]->setText(QString::number(p.总题数) + QStringLiteral(" 道"));
        m_labelLx[5]->setText(QString::number(p.图片题数) + QStringLiteral(" 道"));
    } else {
        m_labTop3->setText(paper);
        for (int i : {1, 3, 5})
            m_labelLx[i]->clear();
    }
    m_labelLx[0]->setText(QStringLiteral("试卷类别："));
    s.MyUserInfo.试卷号 = paper;
    if (!paperRead) {
        if (fault == db::LocalFileFault::None)
            fault = db::LocalFileFault::Other;
        msgBox(QStringLiteral("当前试卷的信息未能读取：") + db::localFileFaultText(fault)
                   + QStringLiteral("\r\n\r\n当前试卷仍保留，显示的是上次读取的题数。"),
               kErrorTitle);
    } else if (fault != db::LocalFileFault::None) {
        msgBox(QStringLiteral("当前试卷的题数未能重新统计：") + db::localFileFaultText(fault)
                   + QStringLiteral("\r\n\r\n显示的是上次统计的题数。"),
               kErrorTitle);
    }
    return true;
}

bool FrmSetKS::ShowTestScope()
{
    AppState& s = app();
    const QString paper = s.MyUserInfo.试卷号;
    if (scopeTextPresent(paper) && showPaperScope(paper))
        return true;
    // No current paper, or one whose row is gone: dropped in memory (the next save
    // stores that), and the codes' scope is shown.
    s.MyUserInfo.试卷号.clear();
    m_labTop3->setText(kNoPaperPrompt);
    const SqlCondition c = codeScope(trimBlanks(m_txtFields[5]->text()), trimBlanks(m_txtFields[2]->text()),
                                     trimBlanks(m_txtFields[3]->text()));
    const QString pictures = QStringLiteral("(图片 > ' ' or 图片2 > ' ')");
    const int paperCount = CountRecords(s.CnnLocal, QStringLiteral("试卷库"), c.text, c.values);
    const int questionCount = CountRecords(s.CnnLocal, QStringLiteral("总题库"), c.text, c.values);
    const int pictureCount = CountRecords(s.CnnLocal, QStringLiteral("总题库"),
                                          c.isAbsent() ? pictures : c.text + QStringLiteral(" And ") + pictures, c.values);
    if (paperCount < 0 || questionCount < 0 || pictureCount < 0) {
        msgBox(QStringLiteral("读取试卷的名称、题数、图片数等信息时，出现异常！"), kErrorTitle);
        return false;
    }
    m_labelLx[0]->setText(QStringLiteral("试卷范围："));
    m_labelLx[1]->setText(QString::number(paperCount) + QStringLiteral(" 套试卷"));
    m_labelLx[3]->setText(QString::number(questionCount) + QStringLiteral(" 道"));
    m_labelLx[5]->setText(QString::number(pictureCount) + QStringLiteral(" 道"));
    return true;
}

void FrmSetKS::togglePaperList()
{
    ui::toggleDropList(m_listTop, paperChoiceEntries);
}

void FrmSetKS::choosePaper(int entry)
{
    m_listTop->hide();
    AppState& s = app();
    // Entry 0, or none, removes the current paper.
    const QString paperId =
        entry > 0 && entry < s.ShiJuanLieBiao_BianHao.size() ? s.ShiJuanLieBiao_BianHao.at(entry) : QString();
    db::LocalFileFault fault = db::LocalFileFault::None;
    if (SheZhi_DangQianShiJuan(s.ShuJuKuWenJian, s.ShuJuKuMiMa, s.MyUserInfo.用户号, paperId, &fault)) {
        s.MyUserInfo.试卷号 = paperId;
    } else {
        s.MyUserInfo.试卷号.clear();
        s.DangQianShiJuan.编号.clear();
        s.DangQianShiJuan.名称.clear();
        msgBox(db::withFileFaultCause(QStringLiteral("[向数据库中写入试卷号]时出错了！"), fault));
    }
    DuQuBenDiUser(s.MyUserInfo.用户号);
    ShowTestScope();
}

void FrmSetKS::resetStatistics()
{
    if (!msgYesNo(QStringLiteral("要整理试卷并{初始化答题信息}吗？---即清空[难点学习]记录。\r\n\r\n"
                                 "点击【是】将本机所有试题的答题数、答对数重置为零！需等待一小段时间！")))
        return;
    bool zeroed = false;
    bool recounted = false;
    {
        BusyPointer busy;
        // The zeroing reports an empty bank as false; there is nothing to zero then.
        zeroed = QingLing_DaTiShu(QStringLiteral("总题库"))
                 || JiLuShu(QStringLiteral("Select 发表号 From 总题库")) == 0;
        recounted = zeroed && TongJi_QuanBuShiJuan();
    }
    if (!zeroed)
        msgBox(QStringLiteral("将答题数、答对数重置为零时出现异常，学习记录未能清零！"), kErrorTitle);
    else if (!recounted)
        msgBox(QStringLiteral("答题数、答对数已重置为零，但重新统计各试卷的题数时出现异常！"), kErrorTitle);
    else
        msgBox(QStringLiteral("已完成【初始化试卷信息】，已将答题数、答对数重置为零！"));
}

} // namespace vx
