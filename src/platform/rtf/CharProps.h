#pragma once
// The character properties RTF carries, resolved against the document's default font:
// one place decides what an unset property means, for the writer and the rich box.
#include <QColor>
#include <QFont>
#include <QString>
#include <QTextCharFormat>
#include <optional>

namespace vx::rtf {

struct CharProps {
    QString fontName;
    double points = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<QColor> color;   // none: the automatic (default) colour
    int offsetTwips = 0;           // positive raises
    bool operator==(const CharProps& o) const;
    bool operator!=(const CharProps& o) const { return !(*this == o); }
};

CharProps effectiveProps(const QTextCharFormat& f, const QFont& defaultFont);
QString fontNameOf(const QTextCharFormat& f, const QFont& defaultFont);
double pointSizeOf(const QTextCharFormat& f, const QFont& defaultFont);
// The family and size the text is drawn in.
QFont drawnFontOf(const QTextCharFormat& f, const QFont& defaultFont);

// A character format that holds every property explicitly.
QTextCharFormat formatFromProps(const CharProps& p);

} // namespace vx::rtf
