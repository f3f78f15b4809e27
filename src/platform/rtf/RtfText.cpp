#include "platform/rtf/RtfText.h"

#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace vx::rtf {

QString plainText(const QTextDocument& doc)
{
    QString out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b != doc.begin())
            out += QLatin1String("\r\n");
        QString t = b.text();
        t.replace(QChar::LineSeparator, QLatin1String("\r\n"));
        out += t;
    }
    return out;
}

QString rtfToPlainText(const QString& rtfOrText)
{
    if (!RtfReader::isRtf(rtfOrText))
        return rtfOrText;
    QTextDocument doc;
    RtfReader::read(rtfOrText, doc);
    return plainText(doc);
}

void setPlainTextInDefaultFormat(QTextDocument& doc, const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    QTextCursor c(&doc);
    c.setBlockCharFormat(QTextCharFormat());
    c.insertText(t, QTextCharFormat());
    doc.setUndoRedoEnabled(undo);
}

QString plainTextToRtf(const QString& text, const QFont& font)
{
    QTextDocument doc;
    doc.setDefaultFont(font);
    setPlainTextInDefaultFormat(doc, text);
    return RtfWriter::write(doc);
}

} // namespace vx::rtf
