/*
 * Translates between a character format, which may leave properties unset, and CharProps, which
 * holds resolved values. Reading takes what the format lacks from the default font; writing sets
 * the properties explicitly, except a colour that is absent. Family and size are resolved by the
 * same two functions for effectiveProps and drawnFontOf, so both agree on the font.
 */
#include "platform/rtf/CharProps.h"

#include "platform/rtf/CharOffset.h"

namespace vx::rtf {

bool CharProps::operator==(const CharProps& o) const
{
    return fontName == o.fontName && points == o.points && bold == o.bold && italic == o.italic
        && underline == o.underline && color == o.color && offsetTwips == o.offsetTwips;
}

QString fontNameOf(const QTextCharFormat& f, const QFont& defaultFont)
{
    if (f.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList names = f.fontFamilies().toStringList();
        if (!names.isEmpty() && !names.first().isEmpty())
            return names.first();
    }
    // The single-family property of older formats (QTextFormat::FontFamily, 0x2000),
    // named by value because the enumerator is deprecated.
    const QString single = f.stringProperty(0x2000);
    if (!single.isEmpty())
        return single;
    const QStringList names = defaultFont.families();
    return names.isEmpty() ? defaultFont.family() : names.first();
}

double pointSizeOf(const QTextCharFormat& f, const QFont& defaultFont)
{
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        return f.fontPointSize();
    // A font sized in pixels reports -1 points, so 12 stands in and the result is always positive.
    return defaultFont.pointSizeF() > 0 ? defaultFont.pointSizeF() : 12;
}

QFont drawnFontOf(const QTextCharFormat& f, const QFont& defaultFont)
{
    QFont font(fontNameOf(f, defaultFont));
    font.setPointSizeF(pointSizeOf(f, defaultFont));
    return font;
}

CharProps effectiveProps(const QTextCharFormat& f, const QFont& defaultFont)
{
    CharProps p;
    p.fontName = fontNameOf(f, defaultFont);
    p.points = pointSizeOf(f, defaultFont);
    // DemiBold and heavier count as bold, so a weight of 600 comes back from formatFromProps as
    // 700.
    p.bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold : defaultFont.bold();
    p.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : defaultFont.italic();
    p.underline = (f.hasProperty(QTextFormat::FontUnderline) || f.hasProperty(QTextFormat::TextUnderlineStyle))
        ? f.fontUnderline()
        : defaultFont.underline();
    // Without a brush the colour stays unset, as a font has none to fall back on.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        p.color = f.foreground().color();
    p.offsetTwips = charOffsetTwips(f);
    return p;
}

QTextCharFormat formatFromProps(const CharProps& p)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{p.fontName});
    f.setFontPointSize(p.points);
    f.setFontWeight(p.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(p.italic);
    f.setFontUnderline(p.underline);
    if (p.color)
        f.setForeground(*p.color);
    QFont drawn(p.fontName);
    // The shift is a percentage of this font's line height, so the size must be positive. For 60
    // twips, or 3 points, at size 12 and a height of 1.2 em, it is 3 / 14.4, about 20.8 percent.
    drawn.setPointSizeF(p.points > 0 ? p.points : 12);
    setCharOffsetTwips(f, p.offsetTwips, drawn);
    return f;
}

} // namespace vx::rtf
