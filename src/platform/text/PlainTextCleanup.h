#pragma once
// Clean-up of plain text: runs of blanks and line feeds, and the tidy form of a
// rich-text box's plain text that the text export writes. A blank is U+0020 only.
#include <QString>

namespace vx {

// Every run of blanks reduced to one blank.
QString CollapseSpaces(const QString& text);
// Every run of line feeds (LF) reduced to one LF: empty lines vanish.
QString CollapseLineFeeds(const QString& text);

// The plain text of a rich-text box tidied: tabs and ideographic blanks as blanks,
// runs of blanks single, no blank before a line end, no empty line, no line break at
// either end, lines joined by CR LF. "" when nothing but white space is left.
QString NormalizeTextBlock(const QString& text);

} // namespace vx
