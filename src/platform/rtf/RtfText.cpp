/*
 * Converts between plain text, RTF and QTextDocument, with a temporary document as the middle step
 * between the two string forms. plainText reads a document block by block,
 * setPlainTextInDefaultFormat fills one, and makeShowable filters characters on the way in.
 */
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
        // The separator goes before each block but the first, so no line end is added after the
        // last.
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

void makeShowable(QString& s)
{
    // Compacts in place: out never passes i, so no unread character is overwritten. With a control
    // character between a and b, b moves from index 2 to 1 and the string is cut to length 2.
    qsizetype out = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        QChar c = s.at(i);
        const ushort u = c.unicode();
        if ((u < 0x20 && u != '\t' && u != '\n') || u == QChar::ObjectReplacementCharacter)
            continue;
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            s[out++] = c;
            s[out++] = s.at(++i);
            continue;
        }
        if (c.isSurrogate())
            c = QChar::ReplacementCharacter;
        s[out++] = c;
    }
    s.truncate(out);
}

void setPlainTextInDefaultFormat(QTextDocument& doc, const QString& text)
{
    QString t = text;
    // CR LF goes first, or each would turn into two paragraphs; both steps precede makeShowable,
    // which drops CR.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    makeShowable(t);
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    QTextCursor c(&doc);
    // Empty formats set no font, so the text follows the document's default font.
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
