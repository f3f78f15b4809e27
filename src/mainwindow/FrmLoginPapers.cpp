// The main window's paper list, paper header with its counts (or the user's scope
// with the scope's counts) and the motto.
#include "mainwindow/FrmLogin.h"

#include "core/AppState.h"
#include "core/CurrentPaper.h"
#include "core/MekLieBiao5ID.h"
#include "core/PaperCounts.h"
#include "core/Renumbering.h"
#include "core/StatementRunners.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormKit.h"
#include "core/Clock.h"
#include "core/QuestionScope.h"

#include <QLabel>
#include <QListWidget>

namespace vx {

namespace {

const QString kErrorTitle = QStringLiteral("出错了：");

} // namespace

void FrmLogin::XianShi_ShiJuanLieBiao()
{
    ui::toggleDropList(m_listTop, paperChoiceEntries);
}

// Row 0 stands for no paper and gives a null ID. Any other row takes the ID at the same index, so
// row 3 reads ShiJuanLieBiao_BianHao.at(3) and entry 0 of that list is never read here.
void FrmLogin::chooseListEntry(int index)
{
    AppState& s = app();
    // The widget and the ID list are checked separately because at() needs a valid index. Row 0
    // passes even when the ID list is empty.
    if (index < 0 || index >= m_listTop->count() || (index > 0 && index >= s.ShiJuanLieBiao_BianHao.size())) {
        msgBox(QStringLiteral("读取试卷的信息时，出现异常！"), kErrorTitle);
        return;
    }
    const QString paperId = index == 0 ? QString() : s.ShiJuanLieBiao_BianHao.at(index);
    m_listTop->hide();
    db::LocalFileFault fault = db::LocalFileFault::None;
    // The choice is stored first and the copy in memory follows only on success, so a failed write
    // leaves 试卷号 as it was.
    if (SheZhi_DangQianShiJuan(s.ShuJuKuWenJian, s.ShuJuKuMiMa, s.MyUserInfo.用户号, paperId, &fault)) {
        s.MyUserInfo.试卷号 = paperId;
        if (scopeTextPresent(paperId))
            TongJi_TiShu(paperId);
        DuRu_DangQianShiJuan(paperId);
    } else {
        // The stored choice is unchanged, so the paper in effect stays on show.
        msgBox(currentPaperNotStoredText(fault));
    }
    XianShi_DangQianShiJuan();
}

// Even labels hold captions and odd ones hold values. A set paper shows the counts it carries,
// while a scope has its counts queried afresh.
void FrmLogin::XianShi_DangQianShiJuan()
{
    const AppState& s = app();
    const PaperInfo& p = s.DangQianShiJuan;
    // An ID without a name, or a name without an ID, counts as no paper and shows the scope.
    const bool paperSet = scopeTextPresent(p.编号) && scopeTextPresent(p.名称);
    if (paperSet) {
        m_lab标题->setText(p.名称);
        m_labelLx[0]->setText(QStringLiteral("类别:"));
        m_labelLx[1]->setText(trimBlanks(MingCheng_LeiBie(p.类别)));
        m_labelLx[2]->setText(QStringLiteral("题数："));
        m_labelLx[3]->setText(QString::number(p.总题数) + QStringLiteral(" 道"));
        m_labelLx[4]->setText(QStringLiteral("图片题："));
        m_labelLx[5]->setText(QString::number(p.图片题数) + QStringLiteral(" 道"));
        return;
    }
    const UserInfo& u = s.MyUserInfo;
    m_lab标题->setText(QStringLiteral("* * * * * * * * * * 点击此处设置当前试卷　　　"));
    m_labelLx[0]->setText(QStringLiteral("范围:"));
    QString scope = trimBlanks(u.LeiBieMing);
    // This compares text, not numbers: an empty 阶段 or "0" adds nothing, while "1" appends the
    // stage name.
    if (u.阶段 > QStringLiteral("0"))
        scope += QStringLiteral("～") + trimBlanks(u.JieDuanMing);
    m_labelLx[1]->setText(scope);
    m_labelLx[2]->setText(QStringLiteral("题数："));
    m_labelLx[4]->setText(QStringLiteral("图片题："));
    TongJi_XueXiFanWei();
}

// Labels 3 and 5 are written only after their own query succeeds. If the first fails both keep
// their old text; if the second fails only the picture count does.
void FrmLogin::TongJi_XueXiFanWei()
{
    const SqlCondition c = XueXi_DaiMaTiaoJian();
    const QString base = QStringLiteral("Select 发表号 From 总题库 ");
    // The parentheses keep the two picture tests together once a scope is put in front, since And
    // binds tighter than or. The clause binds no values, so c.values serves both queries.
    const QString picture = QStringLiteral("(图片 > ' ' or 图片2 > ' ')");
    const int all = JiLuShu(c.isAbsent() ? base : base + QStringLiteral(" Where ( ") + c.text + QStringLiteral(" ) "),
                            c.values);
    if (all < 0) {
        msgBox(QStringLiteral("读取试卷的题数、图片数等信息时，出现异常！"), kErrorTitle);
        return;
    }
    m_labelLx[3]->setText(QString::number(all) + QStringLiteral(" 道"));
    const int pictures = JiLuShu(c.isAbsent() ? base + QStringLiteral(" Where ") + picture + QStringLiteral(" ")
                                              : base + QStringLiteral(" Where ( ") + c.text + QStringLiteral(" And ")
                                                    + picture + QStringLiteral(" ) "),
                                 c.values);
    if (pictures < 0) {
        msgBox(QStringLiteral("读取试卷的题数、图片数等信息时，出现异常！"), kErrorTitle);
        return;
    }
    m_labelLx[5]->setText(QString::number(pictures) + QStringLiteral(" 道"));
}

// The number runs from 1 to 60: 10:00 asks for 1 and 10:59 for 60. Ticks within the same minute
// ask for the same one.
void FrmLogin::TimerGY_Tick()
{
    m_labGeYan->setText(DuQu_GeYan(qint16(now().time().minute() + 1)));
}

} // namespace vx
