#include "platform/rtf/RtfReader.h"

#include "platform/rtf/RtfText.h"

#include <QTextDocument>

namespace vx::rtf {

bool RtfReader::isRtf(QStringView text)
{
    return text.trimmed().startsWith(QLatin1String("{\\rtf"));
}

void RtfReader::read(QStringView rtf, QTextDocument& doc)
{
    // Placeholder until the full reader lands.
    setPlainTextInDefaultFormat(doc, rtf.toString());
}

void RtfReader::readBytes(const QByteArray& bytes, QTextDocument& doc)
{
    read(QString::fromUtf8(bytes), doc);
}

} // namespace vx::rtf
