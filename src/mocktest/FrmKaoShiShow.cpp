// The test screen: showing the current row (ShowKaoShiTi), laying the controls out for
// it, the picture viewer's place, moving between rows and the focus.
#include "mocktest/FrmKaoShi.h"

#include "core/AnswerRules.h"
#include "core/AppState.h"
#include "core/MekLieBiao5ID.h"
#include "core/PictureStore.h"
#include "core/Rights.h"
#include "display/AnswerSheetGrid.h"
#include "display/ApplyGeometry.h"
#include "display/MekPicGif.h"
#include "display/MekSetWeiZhi.h"
#include "display/QuestionPanel.h"
#include "display/TimedScreenKit.h"
#include "platform/ui/BusyPointer.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/TextUtils.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/RichTextBox.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace vx {
int FrmKaoShi::typeCode() const { return testTypeCode(row().text(QStringLiteral("性质"))); }

void FrmKaoShi::showQuestion()
{
    BusyPointer busy;
    m_panel->hideQuestion();
    m_panel->clearTicks();
    m_textHuiDa->hide();
    m_butHuiDa->hide();
    showBoundValues();
    m_cmdBiaoJi->setText(QStringLiteral("标记 ") + m_lbl[11]->text());

    const int type = typeCode();
    applyRowLayout(rowView(), db::sortsAfterBlank(row().text(QStringLiteral("图片"))), answering());
    showLookupNames();
    showPicture();
    for (int i = 2; i < 5; ++i) {
        if (hidesBlankOption(type, i, m_panel->optionBox(i)->text()))
            m_panel->hideOption(i);
    }
    showRecordedAnswer(rowView(), answering());
    m_butEdit->setVisible(YouQuanXiuGai(row().value(QStringLiteral("用户号"))));
    const bool seesIds = hasMakerRights(app().MyUserInfo);
    m_lbl[9]->setVisible(seesIds);
    m_lbl[10]->setVisible(seesIds);
    focusNext();
}

void FrmKaoShi::showBoundValues()
{
    const TestScreenRow& r = row();
    const auto set = [this, &r](int index, const QString& column) { m_lbl[static_cast<std::size_t>(index)]->setText(r.text(column)); };
    set(0, QStringLiteral("用户号"));
    set(1, QStringLiteral("表情号"));
    set(2, QStringLiteral("信誉度"));
    set(8, QStringLiteral("主键"));
    set(9, QStringLiteral("发表号"));
    set(10, QStringLiteral("试卷号"));
    set(14, QStringLiteral("考试回答"));
    set(15, QStringLiteral("考试人"));
    set(17, QStringLiteral("图片"));
    set(18, QStringLiteral("答案"));
    set(20, QStringLiteral("图片2"));
    set(21, QStringLiteral("虚拟金"));
    const QVariant points = r.value(QStringLiteral("得分数"));
    m_lbl[12]->setText(points.isNull() ? QString() : formatFixed(points.toDouble(), 1));
    const char* const codes[5] = {"位置", "阶段", "类别", "性质", "难度"};
    for (int i = 0; i < 5; ++i)
        m_txt[static_cast<std::size_t>(i + 3)]->setText(r.text(QString::fromUtf8(codes[i])));
    m_lbl[11]->setText(QString::number(m_rows.position()));
    m_panel->showRow(r);
}

void FrmKaoShi::showLookupNames()
{
    const auto names = lookupNames({m_txt[3]->text(), m_txt[4]->text(), m_txt[5]->text(), m_txt[6]->text(), m_txt[7]->text()});
    for (std::size_t i = 0; i < 5; ++i)
        m_lbl[i + 3]->setText(names[i]);
}

void FrmKaoShi::showPicture()
{
    // The picture is written out afresh; one that cannot be written leaves no file, so
    // the viewer says "无图片" rather than show an earlier question's picture.
    const QString type = row().text(QStringLiteral("图片"));
    showQuestionPicture(QString::compare(type, QStringLiteral("  ")) > 0, [&] {
        const QString file = LinShiTuPianWenJian(app().LinShiTu1, type);
        if (!file.isEmpty())
            DuChuTuPian(row().text(QStringLiteral("发表号")), file, 1);
        return file;
    });
}

TimedRowView FrmKaoShi::rowView() const { return TimedRowView::of(row(), typeCode()); }

void FrmKaoShi::goTo(int position)
{
    m_rows.moveTo(position);
    showQuestion();
}

void FrmKaoShi::cmdFirst()
{
    if (m_rows.count() > 0)
        goTo(1);
}

void FrmKaoShi::cmdLast()
{
    if (m_rows.count() > 0)
        goTo(m_rows.count());
}

void FrmKaoShi::cmdNext()
{
    if (m_rows.count() < 1)
        return;
    const TestStep step = nextTestStep(m_rows.position(), m_rows.count());
    if (step.endMessage) {
        notifier().beep();
        inform(kTestEndOfRowsMessage, kAppTitle);
    }
    goTo(step.position);
}

void FrmKaoShi::cmdPrevious()
{
    if (m_rows.count() < 1)
        return;
    const TestStep step = previousTestStep(m_rows.position(), m_rows.count());
    if (step.beep)
        notifier().beep();
    goTo(step.position);
}

void FrmKaoShi::clickSheet(int number)
{
    if (number >= 1 && number <= m_rows.count() && m_rows.onRow())
        goTo(number);
    focusNext();
}

} // namespace vx
