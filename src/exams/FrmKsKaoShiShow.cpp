// The exam screen: reading the set, showing the current row (ShowKaoTi), laying the
// controls out for it, reading a written position again first (ReFetchKaoTi), moving and
// the focus.
#include "exams/FrmKsKaoShi.h"

#include "core/AnswerRules.h"
#include "core/AppState.h"
#include "core/MekSqlKu.h"
#include "core/PictureStore.h"
#include "display/AnswerSheetGrid.h"
#include "display/MekPicGif.h"
#include "display/QuestionPanel.h"
#include "exams/ExamScreenRules.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/RichTextBox.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vx {

bool FrmKsKaoShi::readSet()
{
    const ExamineeInfo& who = app().KaoShengInfo;
    auto rows = KaoShi_KaoTi(who.总题数);
    if (!rows)
        return false; // the failure was shown; the window stays as it was
    m_rows = std::move(*rows);
    // The flags follow the rows: a set beyond the 120 buttons keeps one per row.
    m_refetch.assign(static_cast<std::size_t>(std::max(kSheetButtons, rowCount())) + 1, 0);
    return true;
}

int FrmKsKaoShi::typeCode() const { return testTypeCode(row().text(QStringLiteral("性质"))); }

void FrmKsKaoShi::showKaoTi()
{
    if (onRow())
        showCurrentRow();
}

// ApplyKaoTiLayout's flag: a second picture alone still takes the picture layout.
bool FrmKsKaoShi::takesPictureLayout() const
{
    return db::sortsAfterBlank(row().text(QStringLiteral("图片"))) || db::sortsAfterBlank(row().text(QStringLiteral("图片2")));
}

void FrmKsKaoShi::fillBoundValues()
{
    const ExamRow& r = row();
    const auto set = [this, &r](std::size_t index, const char* column) { m_lbl[index]->setText(r.text(QString::fromUtf8(column))); };
    set(0, "用户号");
    set(1, "表情号");
    set(2, "信誉度");
    set(8, "主键");
    set(9, "发表号");
    set(10, "试卷号");
    set(12, "标记人");
    set(13, "考类");
    set(14, "考试回答");
    set(15, "考试人");
    set(17, "图片");
    set(18, "答案");
    set(20, "图片2");
    set(21, "虚拟金");
    const auto number = [&r](const char* column, int places) {
        const QVariant v = r.value(QString::fromUtf8(column));
        return v.isNull() ? QString() : formatFixed(v.toDouble(), places);
    };
    m_lbl[11]->setText(number("顺序号", 0));
    m_lbl[16]->setText(number("考试得分", 2));
    m_lbl[22]->setText(number("得分数", 1));
    const QVariant time = r.value(QStringLiteral("考试时间"));
    m_lbl[19]->setText(time.isNull() ? QString() : db::toDateTime(time).toString(QStringLiteral("yyyy-M-d")));
    const char* const codes[5] = {"位置", "阶段", "类别", "性质", "难度"};
    for (std::size_t i = 0; i < 5; ++i)
        m_txt[i + 3]->setText(r.text(QString::fromUtf8(codes[i])));
    m_panel->showRow(r);
}

void FrmKsKaoShi::showPicture()
{
    // Only a type the viewer shows gets a file, and a picture that cannot be read leaves
    // none, so an earlier question's picture is never shown in its place.
    const QString type = row().text(QStringLiteral("图片"));
    showQuestionPicture(db::sortsAfterBlank(type), [&] {
        const QString folder = app().KaoShiTuMuLu;
        QDir().mkpath(folder);
        const QString file = LinShiTuPianWenJian(folder + QStringLiteral("MyTempTu"), type);
        if (!file.isEmpty())
            DuChuYcTuPian(row().text(QStringLiteral("发表号")), file, 1);
        return file;
    });
}

void FrmKsKaoShi::afterRowShown()
{
    const int count = rowCount();
    m_position->setVisible(setBeyondSheet(count));
    if (!setBeyondSheet(count))
        return;
    m_position->setText(setPositionText(m_pos, count));
    m_position->setToolTip(unansweredText(count, unansweredCount()));
}

TimedRowView FrmKsKaoShi::rowView() const { return TimedRowView::of(row(), typeCode()); }

void FrmKsKaoShi::reFetchKaoTi(int position)
{
    BusyPointer busy;
    if (position < 1 || position > rowCount())
        return;
    if (refetchFlag(position)) {
        if (!readSet())
            return; // the failure was shown; the flag stays for the next try
        if (rowCount() < 1) {
            m_pos = 0;
            m_panel->hideQuestion();
            return;
        }
        m_pos = std::min(position, rowCount());
    }
    showKaoTi();
}

void FrmKsKaoShi::moveTo(int position)
{
    m_pos = position;
    reFetchKaoTi(position);
}

void FrmKsKaoShi::cmdFirst()
{
    if (rowCount() > 0)
        moveTo(1);
}

void FrmKsKaoShi::cmdLast()
{
    if (rowCount() > 0)
        moveTo(rowCount());
}

void FrmKsKaoShi::cmdNext()
{
    if (rowCount() < 1)
        return;
    const TestStep step = nextTestStep(m_pos, rowCount());
    if (step.endMessage) {
        notifier().beep();
        m_boxes.inform(kTestEndOfRowsMessage, kAppTitle);
    }
    moveTo(step.position);
}

void FrmKsKaoShi::cmdPrevious()
{
    if (rowCount() < 1)
        return;
    const TestStep step = previousTestStep(m_pos, rowCount());
    if (step.beep)
        notifier().beep();
    moveTo(step.position);
}

void FrmKsKaoShi::clickSheet(int number)
{
    if (number >= 1 && number <= rowCount())
        moveTo(number);
    focusNext();
}

} // namespace vx
