#pragma once
// Which text codec decodes \'hh bytes: by a font's \fcharset, else by the document's
// \ansicpg. Only a fixed set of codecs is known, so hostile input cannot make the
// reader open converters without end.
#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <map>
#include <memory>

namespace vx::rtf {

// nullptr when the value names no codec we know (the caller falls back).
const char* encodingForCharset(int charset);
const char* encodingForCodepage(int codepage);

// Decodes with the named codec; bytes it cannot decode become U+FFFD. The codecs are
// opened once per thread: opening one costs more than reading a short text.
QString decodeBytes(const char* encoding, const QByteArray& bytes);

} // namespace vx::rtf
