#include "transfer/RichBoxText.h"

#include "platform/rtf/GbkEscapes.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfText.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/text/RtfPars.h"

#include <QTextDocument>

namespace vx {

namespace {

const QString kParagraphStart = QStringLiteral("\\uc1\\pard");
const QString kParagraphEnd = QStringLiteral("\\par\r\n");

// What the writer puts around a plain text in the box's font, taken once from the writer
// itself: its header, and the format words before the first character. The import makes
// RTF for seven texts of every question, and a document per text cost most of its time.
struct PlainRtfFrame {
    QString header; // up to and with the CR LF after the font table
    QString words;  // "\f0\fs40 " for the box's font
    bool usable = false;
};

const PlainRtfFrame& plainRtfFrame()
{
    static const PlainRtfFrame frame = [] {
        PlainRtfFrame f;
        const QFont font = richBoxFont();
        const QString empty = rtf::plainTextToRtf(QString(), font);
        const QString one = rtf::plainTextToRtf(QStringLiteral("x"), font);
        const QString tail = QStringLiteral("x") + kParagraphEnd + QLatin1Char('}');
        if (!empty.endsWith(QLatin1Char('}')) || !one.endsWith(tail))
            return f;
        f.header = empty.chopped(1);
        const QString opening = f.header + kParagraphStart;
        if (!one.startsWith(opening))
            return f;
        f.words = one.mid(opening.size(), one.size() - opening.size() - tail.size());
        f.usable = true;
        return f;
    }();
    return frame;
}

// Where QTextCursor::insertText starts a new paragraph (CR is gone before).
bool endsParagraph(QChar c)
{
    return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

} // namespace

QFont richBoxFont()
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(20.25);
    return font;
}

QString richBoxRtf(const QString& plainText)
{
    const PlainRtfFrame& frame = plainRtfFrame();
    if (!frame.usable)
        return rtf::plainTextToRtf(plainText, richBoxFont());
    // The writer's shape for a document of one format (platform/rtf/RtfWriter.h): the
    // header, then every paragraph ending in \par CR LF, the words before the first
    // character only; an empty document is the header alone.
    QString text = plainText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    rtf::makeShowable(text);
    if (text.isEmpty())
        return frame.header + QLatin1Char('}');
    QString out;
    out.reserve(frame.header.size() + frame.words.size() + text.size() * 4 + 32);
    out += frame.header;
    out += kParagraphStart;
    bool wordsWritten = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !endsParagraph(text.at(i)))
            continue;
        if (i > start) {
            if (!wordsWritten)
                out += frame.words;
            wordsWritten = true;
            rtf::appendEscapedText(out, QStringView(text).mid(start, i - start));
        }
        out += kParagraphEnd;
        start = i + 1;
    }
    return out + QLatin1Char('}');
}

QString TextToRtf(const QString& text) { return TrimRtfLastPar(richBoxRtf(text)); }

namespace {

// What RichTextBox::setTextRtf does, on a document of the box's font.
void putIntoBox(QTextDocument& doc, const QString& stored)
{
    static const QFont font = richBoxFont();
    doc.setDefaultFont(font);
    if (rtf::RtfReader::isRtf(stored))
        rtf::RtfReader::read(stored, doc);
    else
        rtf::setPlainTextInDefaultFormat(doc, stored);
}

} // namespace

RichBoxContent richBoxContent(const QString& stored)
{
    if (stored.isEmpty())
        return {QString(), richBoxRtf(QString())}; // an empty box, as most options C to E are
    QTextDocument doc;
    putIntoBox(doc, stored);
    return {rtf::plainText(doc), rtf::RtfWriter::write(doc)};
}

QString richBoxText(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    QTextDocument doc;
    putIntoBox(doc, stored);
    return rtf::plainText(doc);
}

} // namespace vx
