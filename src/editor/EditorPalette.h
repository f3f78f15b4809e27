#pragma once
// The editor's rich-text palette as data: its sixteen format buttons, fifty-three
// character buttons and three character lists (names, captions, tooltips, places in
// twips inside the palette frame), and the size and offset that superscript and
// subscript give a selection. No widgets: the window builds and applies it.
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>

namespace vx::editor {

// The font every insertion gives the whole box, and the baseline button its selection.
inline const QString kPaletteFontName = QStringLiteral("Times New Roman");
inline const QString kPaletteTooLong = QStringLiteral("插入的字符，将超出输入控件的最大长度限制！");

// Palette buttons are 360 x 330 twips, lists 975 x 360.
constexpr int kPaletteButtonWidth = 360;
constexpr int kPaletteButtonHeight = 330;
constexpr int kPaletteListWidth = 975;
constexpr int kPaletteListHeight = 360;
constexpr int kPaletteListTop = 2640;

enum class PaletteAction { Superscript, Baseline, Subscript, Size, Bold, Italic, Underline, Colour };

struct PaletteFormatButton {
    const char* control;
    const char* caption;
    const char* tooltip;
    int left;
    int top;
    PaletteAction action;
    int size;          // Size: the points it sets
    quint32 colour;    // Colour: the SelColor it sets (BGR)
    std::optional<quint32> face; // the colour the button is filled with (BGR)
};

struct PaletteCharButton {
    const char* control;
    const char* character; // UTF-8, also the caption
    const char* tooltip;   // line breaks as CR LF
    int left;
    int top;
    QString text() const { return QString::fromUtf8(character); }
};

struct PaletteList {
    const char* control;
    const char* tooltip;
    int left;
    QStringList items;
};

constexpr std::size_t kPaletteFormatButtons = 16;
constexpr std::size_t kPaletteCharButtons = 53;

const std::array<PaletteFormatButton, kPaletteFormatButtons>& paletteFormatButtons();
const std::array<PaletteCharButton, kPaletteCharButtons>& paletteCharButtons();
const std::array<PaletteList, 3>& paletteLists();
// Whether an insertion first refuses a box already at its maximum length: every
// character button and list but "Ξ", which leaves a full box to the box's own limit.
bool paletteLengthTest(const QString& control);

// The size and offset (twips) one press of superscript or subscript gives a selection
// of the size and offset read from it (no value when the selection is mixed).
struct PaletteShift {
    int size;
    int offset;
};
PaletteShift superscriptShift(std::optional<double> size, std::optional<int> offset);
PaletteShift subscriptShift(std::optional<double> size, std::optional<int> offset);

} // namespace vx::editor
