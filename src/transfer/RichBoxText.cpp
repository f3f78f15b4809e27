#include "transfer/RichBoxText.h"

#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfText.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/text/RtfPars.h"

#include <QTextDocument>

namespace vx {

QFont richBoxFont()
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(20.25);
    return font;
}

QString richBoxRtf(const QString& plainText)
{
    static const QFont font = richBoxFont();
    return rtf::plainTextToRtf(plainText, font);
}

QString TextToRtf(const QString& text) { return TrimRtfLastPar(richBoxRtf(text)); }

RichBoxContent richBoxContent(const QString& stored)
{
    // What RichTextBox::setTextRtf, text() and textRtf() do, on a document of the box's font.
    static const QFont font = richBoxFont();
    QTextDocument doc;
    doc.setDefaultFont(font);
    if (rtf::RtfReader::isRtf(stored))
        rtf::RtfReader::read(stored, doc);
    else
        rtf::setPlainTextInDefaultFormat(doc, stored);
    return {rtf::plainText(doc), rtf::RtfWriter::write(doc)};
}

} // namespace vx
