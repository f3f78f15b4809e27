#pragma once
// Paragraph clean-up on the RTF of a rich-text box, relying on the writer's shape:
// every paragraph ends in "\par" CR LF, the document in "}".
#include <QString>

namespace vx {

// Blanks before line ends removed and runs of empty paragraphs collapsed (four empty
// paragraphs in a row leave one "\par"); "" for a text of 3 characters or fewer.
QString CollapseRtfPars(const QString& rtf);

// The RTF without an empty last paragraph: "\par" right before the closing "}"
// removed; "" for a text of 3 characters or fewer.
QString TrimRtfLastPar(const QString& rtf);

} // namespace vx
