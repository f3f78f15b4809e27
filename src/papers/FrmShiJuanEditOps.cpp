// The paper editor's paper-wide operations: make the shown paper current, renumber its
// questions, set one of its codes on all its questions, and hand the standalone user's
// papers and questions to the registered user.
#include "papers/FrmShiJuanEdit.h"

#include "core/AppState.h"
#include "core/CurrentPaper.h"
#include "core/HandOver.h"
#include "core/MekUser.h"
#include "core/PaperCounts.h"
#include "core/Renumbering.h"
#include "papers/PaperCurrent.h"
#include "platform/notify/Notifier.h"
#include "platform/text/Blanks.h"

#include <QPushButton>

namespace vx {

using namespace papers;

void FrmShiJuanEdit::setAsCurrent()
{
    // The stored paper is made current, not the fields: unsaved edits play no part.
    if (makePaperCurrent(m_records.key(m_position)))
        done(Accepted);
}

void FrmShiJuanEdit::renumberQuestions()
{
    if (!msgYesNo(QStringLiteral("是否将本试卷内所有试题的顺序号进行优化处理？\n\n"
                                 "即：顺序号以10为间隔规整排列，此后在试题修改时可内插顺序号。"),
                  QStringLiteral("优化顺序号")))
        return;
    setBusy(true);
    const int n = ChongPai_XuHao(trimBlanks(fieldText(col::编号)));
    setBusy(false);
    if (n < 0)
        msgBox(QStringLiteral("优化顺序号时出现错误，试题的顺序号没有改变！"));
    else
        msgBox(QStringLiteral("已经成功优化 %1 道试题，此后在试题修改时可内插顺序号。").arg(n));
}

void FrmShiJuanEdit::normalise(int index)
{
    if (!mayNormalise(app().MyUserInfo)) {
        msgBox(QStringLiteral("权力不足！无法操作。"));
        return;
    }
    // The code in the window's field, which may be chosen here and not yet saved.
    const QString value = trimBlanks(fieldText(col::位置 + index - 1));
    const QString title = QStringLiteral("是否将参数归一化？");
    if (!msgYesNo(QStringLiteral("确定要将该试卷内所有试题的此参数归一化吗？\n\n"
                                 "【归一化】也就是将所有试题的参数设置为试卷的参数，请慎重选择，无法回撤此操作！"),
                  title)
        || !msgYesNo(QStringLiteral("再次回答：是否要将该试卷内所有试题的参数归一化？"), title))
        return;
    setBusy(true);
    const int n = normaliseQuestions(index, value, trimBlanks(fieldText(col::编号)));
    setBusy(false);
    if (n < 0)
        msgBox(QStringLiteral("参数归一化时出现错误，试题的参数没有改变！"));
    else
        msgBox(QStringLiteral("已完成 %1 道试题的[参数归一化]。").arg(n));
}

void FrmShiJuanEdit::setStandaloneButton()
{
    const UserInfo& user = app().MyUserInfo;
    const bool registered = user.用户号 != kStandaloneUser;
    const int papers = registered ? YongHu_ShiJuanShu(kStandaloneUser) : 0;
    const int questions = registered ? YongHu_ShiTiShu(kStandaloneUser) : 0;
    m_dcBut单机试题->setEnabled(mayOfferHandOver(user, papers, questions));
}

void FrmShiJuanEdit::handOverStandalone()
{
    const QString userId = app().MyUserInfo.用户号;
    if (userId == kStandaloneUser)
        return;
    const QString question = QStringLiteral("要把本地[单机用户]的所有试题，都划归给注册用户[%1]吗？").arg(userId);
    if (!msgYesNo(question, QStringLiteral("单机试题归属?")) || !msgYesNo(question, QStringLiteral("再次确定：")))
        return;
    setBusy(true);
    const int papers = YongHu_ShiJuanShu(kStandaloneUser);
    const int questions = YongHu_ShiTiShu(kStandaloneUser);
    // All five renames or none: a half-done hand-over would leave questions pointing at
    // a paper ID that no longer exists.
    const GuiShuJieGuo result = GuiShu_QuanBu(userId);
    setBusy(false);
    msgBox(handOverReport(papers, questions, result));
    if (!result.committed)
        return;
    // The papers' keys and owners have changed: read them again, on the same place.
    if (m_records.open(app().CnnLocal))
        showPaperRecord();
    setStandaloneButton();
    setPaperButtons(false);
}

} // namespace vx
