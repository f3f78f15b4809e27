#pragma once
// Text as RTF writes it: ASCII as is (with \\ \{ \} escaped), other characters as GBK
// \'hh pairs, and \uN? for what GBK cannot encode (the writer declares \uc1).
#include <QString>

namespace vx::rtf {

void appendEscapedText(QString& out, QStringView text);

} // namespace vx::rtf
