// The question editor's rich-text palette: format buttons, character buttons and
// character lists in the frame Frame8, acting on the rich box the user left last.
// Buttons and lists take the focus on a click, so the box's focus-out names the
// target before the click acts.
#include "editor/FrmTianJia.h"

#include "display/QuestionPanel.h"
#include "editor/EditorPalette.h"
#include "platform/notify/Notifier.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace vx {

namespace {

QPushButton* paletteButton(QWidget* frame, const char* control, const QString& caption, const char* tooltip,
                           int left, int top)
{
    QPushButton* b = ui::make<QPushButton>(frame, QString::fromUtf8(control))
                         .text(caption)
                         .tip(QString::fromUtf8(tooltip))
                         .twips(left, top, editor::kPaletteButtonWidth, editor::kPaletteButtonHeight)
                         .cursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

} // namespace

void FrmTianJia::buildPalette()
{
    m_muBiaoKuang = m_panel->questionBox();

    const auto& formats = editor::paletteFormatButtons();
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const editor::PaletteFormatButton& f = formats[i];
        QPushButton* b = paletteButton(m_frame8, f.control, QString::fromUtf8(f.caption), f.tooltip, f.left, f.top);
        if (f.face) {
            ui::setButtonColour(b, *f.face);
            if (*f.face == 0)
                ui::setForeColour(b, 0xFFFFFF); // a caption that shows on the black face
        }
        connect(b, &QPushButton::clicked, this, [this, i] { paletteFormat(int(i)); });
    }

    for (const editor::PaletteCharButton& c : editor::paletteCharButtons()) {
        QPushButton* b = paletteButton(m_frame8, c.control, c.text(), c.tooltip, c.left, c.top);
        const bool lengthTest = editor::paletteLengthTest(QString::fromUtf8(c.control));
        const QString character = c.text();
        connect(b, &QPushButton::clicked, this, [this, character, lengthTest] { chaRuZiFu(character, lengthTest); });
    }

    for (const editor::PaletteList& l : editor::paletteLists()) {
        QComboBox* list = ui::make<QComboBox>(m_frame8, QString::fromUtf8(l.control))
                              .tip(QString::fromUtf8(l.tooltip))
                              .twips(l.left, editor::kPaletteListTop, editor::kPaletteListWidth,
                                     editor::kPaletteListHeight)
                              .cursor(Qt::PointingHandCursor);
        list->addItems(l.items);
        list->setEditable(false);
        list->setFocusPolicy(Qt::StrongFocus);
        list->setMaxVisibleItems(20);
        connect(list, &QComboBox::activated, this, [this, list](int index) {
            chaRuZiFu(list->itemText(index), true);
        });
    }
}

void FrmTianJia::trackPaletteTarget(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The application's events reach here from the window's first moments on.
    if ((type != QEvent::FocusOut && type != QEvent::FocusIn) || !m_panel || !m_frame8)
        return;
    for (int i = 0; i < 7; ++i) {
        ui::RichTextBox* box = m_panel->box(i);
        if (box && watched == box) {
            if (type == QEvent::FocusOut)
                m_muBiaoKuang = box;
            else
                m_frame8->show();
            return;
        }
    }
    if (type == QEvent::FocusOut && std::find(m_txt.begin(), m_txt.end(), watched) != m_txt.end())
        m_muBiaoKuang = m_panel->questionBox();
}

void FrmTianJia::paletteFormat(int button)
{
    using A = editor::PaletteAction;
    const editor::PaletteFormatButton& f = editor::paletteFormatButtons().at(std::size_t(button));
    ui::RichTextBox* box = m_muBiaoKuang;
    switch (f.action) {
    case A::Superscript:
    case A::Subscript: {
        const auto shift = f.action == A::Superscript ? editor::superscriptShift(box->selFontSize(), box->selCharOffset())
                                                      : editor::subscriptShift(box->selFontSize(), box->selCharOffset());
        box->setSelFontSize(shift.size);
        box->setSelCharOffset(shift.offset);
        break;
    }
    case A::Baseline:
        box->setSelFontSize(f.size);
        box->setSelCharOffset(0);
        box->setSelFontName(editor::kPaletteFontName);
        break;
    case A::Size:
        box->setSelFontName(editor::kPaletteFontName);
        box->setSelFontSize(f.size);
        break;
    case A::Bold:
        box->setSelBold(box->selBold() != std::optional<bool>(true)); // mixed counts as not bold
        break;
    case A::Italic:
        box->setSelItalic(box->selItalic() != std::optional<bool>(true));
        break;
    case A::Underline:
        box->setSelUnderline(box->selUnderline() != std::optional<bool>(true));
        break;
    case A::Colour:
        box->setSelColor(f.colour);
        break;
    }
}

void FrmTianJia::chaRuZiFu(const QString& c, bool lengthTest)
{
    ui::RichTextBox* box = m_muBiaoKuang;
    const int m = box->maxLength();
    // The whole text against the limit: a selection that c would replace is not
    // subtracted.
    if (lengthTest && box->text().size() >= m) {
        msgBox(editor::kPaletteTooLong);
        return;
    }
    box->setSelText(c);
    // The whole box takes the palette's font (sizes, offsets, styles and colours stay),
    // and the caret goes to the end.
    box->setSelStart(0);
    box->setSelLength(m);
    box->setSelFontName(editor::kPaletteFontName);
    box->setSelStart(m);
    box->setFocus();
}

} // namespace vx
