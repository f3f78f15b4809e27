// Every caption and list item of the editor's palette, drawn in its control's font under
// the program's font set-up, leaves ink: a font that claims a character but draws it
// empty (℃, ǎ, Ⅴ ...) must not be the one chosen.
#include "editor/EditorFixture.h"
#include "editor/EditorPalette.h"
#include "platform/ui/AppSetup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

using namespace vx;

namespace {

// The pixels that text drawn in font changes on a white ground.
int inkOf(const QString& text, const QFont& font)
{
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ink += line[x] != qRgb(255, 255, 255);
    }
    return ink;
}

// The program's font mapping for one test; the mapping before it comes back after.
class ProgramFonts {
public:
    ProgramFonts()
    {
        for (const QString& family : QFont::substitutions())
            m_before.append({family, QFont::substitutes(family)});
        ui::mapDesignFonts();
    }
    ~ProgramFonts()
    {
        for (const QString& family : QFont::substitutions())
            QFont::removeSubstitutions(family);
        for (const auto& [family, substitutes] : m_before)
            QFont::insertSubstitutions(family, substitutes);
    }
    ProgramFonts(const ProgramFonts&) = delete;
    ProgramFonts& operator=(const ProgramFonts&) = delete;

private:
    QList<std::pair<QString, QStringList>> m_before;
};

struct PaletteGlyphsTest : test::EditorTest {};

} // namespace

TEST_F(PaletteGlyphsTest, EveryCaptionAndListItemLeavesInk)
{
    ProgramFonts fonts;
    addPaper(QStringLiteral("P1"));
    ASSERT_TRUE(openPaper());
    QList<std::pair<QString, QFont>> shown; // every caption and item with the font it is drawn in
    for (const auto& f : editor::paletteFormatButtons()) {
        auto* b = child<QPushButton>(QString::fromUtf8(f.control));
        shown.append({b->text(), b->font()});
    }
    for (const auto& c : editor::paletteCharButtons()) {
        auto* b = child<QPushButton>(QString::fromUtf8(c.control));
        shown.append({b->text(), b->font()});
    }
    for (const auto& l : editor::paletteLists()) {
        auto* list = child<QComboBox>(QString::fromUtf8(l.control));
        for (int i = 0; i < list->count(); ++i)
            shown.append({list->itemText(i), list->view()->font()});
    }
    QStringList blank;
    for (const auto& [text, font] : shown) {
        if (inkOf(text, font) == 0)
            blank << text + QStringLiteral(" (") + QFontInfo(font).family() + QLatin1Char(')');
    }
    EXPECT_EQ(blank, QStringList()) << blank.join(QLatin1Char(' ')).toStdString();
}
