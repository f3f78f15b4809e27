#pragma once
// Multi-line plain boxes whose text travels with CR LF line breaks, as the stored texts
// and the RTF writer have them (the box itself keeps '\n').
#include <QString>

class QPlainTextEdit;

namespace vx {

QString crLfText(const QPlainTextEdit* box);
void setCrLfText(QPlainTextEdit* box, const QString& text);

} // namespace vx
