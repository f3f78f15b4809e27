// The test screen: showing the current row (ShowKaoShiTi), laying the controls out for
// it, the picture viewer's place, moving between rows and the focus.
#include "mocktest/FrmKaoShi.h"

#include "core/AnswerRules.h"
#include "core/AppState.h"
#include "core/PictureStore.h"
#include "core/Rights.h"
#include "display/AnswerSheetGrid.h"
#include "display/MekPicGif.h"
#include "display/QuestionPanel.h"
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
// Puts the current question row on the screen and moves between rows. The move commands and a
// click on the answer sheet choose a position counted from 1 and pass it to goTo, which moves
// m_rows and then redraws through showQuestion. The methods that fill labels, the picture and the
// edit button read row(), so they show whatever row m_rows stands on at that moment.
int FrmKaoShi::typeCode() const { return testTypeCode(row().text(QStringLiteral("性质"))); }

void FrmKaoShi::showQuestion() { showCurrentRow(); }

bool FrmKaoShi::takesPictureLayout() const { return db::sortsAfterBlank(row().text(QStringLiteral("图片"))); }

void FrmKaoShi::afterRowShown() { m_butEdit->setVisible(YouQuanXiuGai(row().value(QStringLiteral("用户号")))); }

void FrmKaoShi::fillBoundValues()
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
    // The order fixes the target box: 位置 goes to m_txt[3] and 难度 to m_txt[7].
    const char* const codes[5] = {"位置", "阶段", "类别", "性质", "难度"};
    for (int i = 0; i < 5; ++i)
        m_txt[static_cast<std::size_t>(i + 3)]->setText(r.text(QString::fromUtf8(codes[i])));
    m_lbl[11]->setText(QString::number(m_rows.position()));
    m_panel->showRow(r);
}

void FrmKaoShi::showPicture()
{
    // The picture is written out afresh; one that cannot be written leaves no file, so
    // the viewer says "无图片" rather than show an earlier question's picture.
    const QString type = row().text(QStringLiteral("图片"));
    // Empty text, one blank or two blanks do not sort after two blanks, so such a row counts as
    // having no picture.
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
    // The move comes first because showQuestion reads the row m_rows stands on.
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
    // The notice comes before the move, and goTo still runs afterwards, so the row at
    // step.position is shown again even at the end.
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
    // With 50 rows, a click on 51 moves nothing, but the focus still goes on as after a valid
    // click.
    if (number >= 1 && number <= m_rows.count() && m_rows.onRow())
        goTo(number);
    focusNext();
}

} // namespace vx
