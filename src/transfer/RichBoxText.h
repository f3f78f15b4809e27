#pragma once
// The rich boxes of the import and export window as the import and the export use them,
// without a widget: every box writes in Times New Roman 20.25 pt (\fs40), and what a box
// gives back for a text put into it is what vx::ui::RichTextBox gives in that font.
#include <QFont>
#include <QString>

namespace vx {

// Times New Roman, 20.25 points.
QFont richBoxFont();

// R(x): the RTF of a box holding the plain text x (CR LF, CR or LF separate paragraphs).
QString richBoxRtf(const QString& plainText);

// T(x) (TextToRtf): R(x) without its empty last paragraph.
QString TextToRtf(const QString& text);

// A box given a stored text (RTF, or anything else as plain text; an empty text is an
// empty box): what it shows as plain text (paragraphs joined by CR LF) and the RTF it
// gives back.
struct RichBoxContent {
    QString text;
    QString rtf;
};
RichBoxContent richBoxContent(const QString& stored);
// Only what the box shows, as plain text.
QString richBoxText(const QString& stored);

} // namespace vx
