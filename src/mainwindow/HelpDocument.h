#pragma once
// The RTF help file "ZOL帮助.RTF" is made from the HTML guide, so that the two say the
// same: tools/makehelp writes it into data/help, and a test checks it is up to date.
#include <QString>

namespace vx {

// The RTF of an HTML guide, in the help window's font (宋体 12 pt).
QString helpRtfFromHtml(const QString& html);

} // namespace vx
