#include "platform/rtf/RtfWriter.h"

#include "platform/rtf/RtfText.h"

#include <QTextDocument>

namespace vx::rtf {

QString RtfWriter::write(const QTextDocument& doc)
{
    // Placeholder until the full writer lands: plain paragraphs only.
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 %1;}}\r\n")
                      .arg(doc.defaultFont().family());
    const QString t = plainText(doc);
    if (!t.isEmpty()) {
        out += QLatin1String("\\uc1\\pard");
        for (const QString& p : t.split(QLatin1String("\r\n")))
            out += QLatin1Char(' ') + p + QLatin1String("\\par\r\n");
    }
    return out + QLatin1Char('}');
}

} // namespace vx::rtf
