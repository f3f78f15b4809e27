/*
 * Builds the number buttons and the colour legend of an answer sheet, then recolours single
 * numbers on request. The legend buttons' palettes are the source of the state colours: paint()
 * reads the colour from there and copies it to the number button. The frame is parent to the
 * controls; the grid keeps plain pointers to them, so it must not be used after the frame is gone.
 */
#include "display/AnswerSheetGrid.h"

#include "display/ApplyGeometry.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormKit.h"

#include <QPushButton>

namespace vx {
namespace {

// Not answered, answered, marked, right, wrong, no question (BGR).
constexpr std::array<quint32, kSheetStates> kLegendColours = {0x00FF9B48, 0x00FF80FF, 0x00FF0000,
                                                              0x0000FF00, 0x000000FF, 0x00808080};
// Texts, captions and colours are all indexed by the SheetState value, so the three tables must
// keep that enum's order.
const char* const kLegendTexts[kSheetStates] = {"未答题", "已答题", "标记题", "正确题", "错误题", "无题"};
const char* const kLegendCaptions[kSheetStates] = {"6", "16", "26", "36", "46", "106"};

// Never default: Enter has only the screen's meaning.
QPushButton* sheetButton(QWidget* parent, const QString& name, const QString& text)
{
    QPushButton* b = ui::make<QPushButton>(parent, name).text(text).cursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setFont(ui::songTi(10.5));
    return b;
}

} // namespace

AnswerSheetGrid::AnswerSheetGrid(QWidget* frame, std::function<void(int)> onNumber)
{
    for (int i = 1; i <= kSheetButtons; ++i) {
        const int column = (i - 1) % 30;
        const int line = (i - 1) / 30;
        QPushButton* b = sheetButton(frame, QStringLiteral("dcButton1_%1").arg(i), QString::number(i));
        applyGeometry(b, 120 + 480 * column, 80 + 360 * line, 495, 315);
        // Taken from the table because the legend buttons do not exist yet at this point.
        ui::setButtonColour(b, kLegendColours[0]);
        // Each connection holds its own copy of onNumber and the number, and nothing of the grid
        // object.
        QObject::connect(b, &QPushButton::clicked, b, [onNumber, i] { onNumber(i); });
        m_numbers[static_cast<std::size_t>(i)] = b;
    }
    m_caption = ui::make<ClickLabel>(frame, QStringLiteral("LabelTs1")).text(QStringLiteral("图例:"));
    applyGeometry(m_caption, 180, 1530, 735, 270);
    for (int k = 0; k < kSheetStates; ++k) {
        QPushButton* b = sheetButton(frame, QStringLiteral("dcButColor%1").arg(k), QString::fromUtf8(kLegendCaptions[k]));
        ui::setButtonColour(b, kLegendColours[static_cast<std::size_t>(k)]);
        // A click on the legend must not take the keyboard focus from the question.
        b->setFocusPolicy(Qt::NoFocus);
        applyGeometry(b, 960 + 1560 * k, 1500, 495, 315);
        m_legend[static_cast<std::size_t>(k)] = b;
        ClickLabel* text =
            ui::make<ClickLabel>(frame, QStringLiteral("LabTuLi%1").arg(k)).text(QString::fromUtf8(kLegendTexts[k]));
        // The label follows its button: for k = 2 the button spans 4080 to 4575 and the text
        // starts at 4680.
        applyGeometry(text, 1560 + 1560 * k, 1530, 900, 270);
    }
    legend(SheetState::NoQuestion)->setEnabled(false);
}

QColor AnswerSheetGrid::colour(SheetState s) const { return legend(s)->palette().color(QPalette::Button); }

void AnswerSheetGrid::paint(int n, SheetState s)
{
    // n must be 1 to 120; slot 0 holds a null pointer, which the next line would dereference.
    QPushButton* b = number(n);
    QPalette p = b->palette();
    p.setColor(QPalette::Button, colour(s));
    b->setPalette(p);
}

} // namespace vx
