/*
 * Loads the HTML into a temporary QTextDocument and has RtfWriter turn that document into the
 * returned RTF.
 */
#include "mainwindow/HelpDocument.h"

#include "platform/rtf/RtfWriter.h"

#include <QFont>
#include <QTextDocument>

namespace vx {

QString helpRtfFromHtml(const QString& html)
{
    QTextDocument doc;
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(12);
    // Set before the HTML is loaded, so text without a font of its own takes this one.
    doc.setDefaultFont(font);
    doc.setHtml(html);
    return rtf::RtfWriter::write(doc);
}

} // namespace vx
