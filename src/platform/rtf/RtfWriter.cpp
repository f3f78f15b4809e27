/*
 * Turns a document into RTF in two passes over its content. The first copies each block's
 * non-empty fragments into paragraphs of runs and registers every font name and colour, because
 * the header with both tables must precede the text. The second walks those paragraphs and
 * compares each run's format, in RTF units, with that of the run before, writing words for the
 * differences alone. Table positions looked up in the second pass are valid because the first has
 * already entered each value.
 */
#include "platform/rtf/RtfWriter.h"

#include "platform/rtf/CharProps.h"
#include "platform/rtf/GbkEscapes.h"

#include <QTextBlock>
#include <QTextDocument>
#include <cmath>
#include <vector>

namespace vx::rtf {

namespace {

struct Run {
    QString text;
    CharProps props;
};

struct Paragraph {
    Qt::Alignment align;
    std::vector<Run> runs;
    bool empty() const { return runs.empty(); }
};

// What the RTF says about a run, in RTF's units, so that equal words are never repeated.
struct RtfChar {
    // -1 matches no table index or size, so the first run always writes \f and \fs. The other
    // defaults equal RTF's initial state and stay unwritten until a run departs from them.
    int font = -1;
    int halfPoints = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0;
    int offsetHalfPoints = 0;
};

// Sizes go through twips, the unit the sizes of the boxes are kept in:
// 20.25 pt is 405 twips and \fs40.
int halfPointsOf(double points)
{
    const int twips = int(std::lround(points * 20));
    // Integer division drops the remaining twips, and the floor of 1 keeps a tiny size from
    // becoming \fs0: 0.2 pt is 4 twips, which divides to 0.
    return qMax(1, twips / 10);
}

int offsetHalfPointsOf(int twips)
{
    // Rounds to nearest with halves away from zero, unlike the sizes above: 15 twips give 2, -15
    // give -2.
    return int(std::lround(twips / 10.0));
}

template <typename T>
int indexOf(std::vector<T>& list, const T& value)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == value)
            return int(i);
    list.push_back(value);
    return int(list.size() - 1);
}

Qt::Alignment horizontal(Qt::Alignment a)
{
    a &= Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        return Qt::AlignHCenter;
    if (a & Qt::AlignRight)
        return Qt::AlignRight;
    if (a & Qt::AlignJustify)
        return Qt::AlignJustify;
    return Qt::AlignLeft;
}

const char* alignmentWord(Qt::Alignment a)
{
    switch (int(a)) {
    case Qt::AlignHCenter: return "\\qc";
    case Qt::AlignRight: return "\\qr";
    case Qt::AlignJustify: return "\\qj";
    default: return "\\ql";
    }
}

void appendWord(QString& out, const char* word, int value)
{
    out += QLatin1String(word);
    out += QString::number(value);
}

} // namespace

QString RtfWriter::write(const QTextDocument& doc)
{
    const QFont def = doc.defaultFont();
    std::vector<Paragraph> paragraphs;
    // The default font takes entry 0, the one \deff0 in the header names.
    std::vector<QString> fonts{fontNameOf(QTextCharFormat(), def)};
    std::vector<QColor> colors;
    qsizetype textSize = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        Paragraph p{horizontal(b.blockFormat().alignment()), {}};
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid() || f.length() == 0)
                continue;
            Run r{f.text(), effectiveProps(f.charFormat(), def)};
            indexOf(fonts, r.props.fontName);
            if (r.props.color)
                indexOf(colors, *r.props.color);
            textSize += r.text.size();
            p.runs.push_back(std::move(r));
        }
        paragraphs.push_back(std::move(p));
    }

    QString out;
    out.reserve(256 + textSize * 3);
    out += QLatin1String("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl");
    for (size_t i = 0; i < fonts.size(); ++i) {
        appendWord(out, "{\\f", int(i));
        out += QLatin1String("\\fnil\\fcharset134 ");
        // A semicolon ends a font table entry, so one inside a name would cut it short.
        appendEscapedText(out, QString(fonts[i]).remove(QLatin1Char(';')));
        out += QLatin1String(";}");
    }
    out += QLatin1Char('}');
    if (!colors.empty()) {
        out += QLatin1String("{\\colortbl ;");
        for (const QColor& c : colors) {
            appendWord(out, "\\red", c.red());
            appendWord(out, "\\green", c.green());
            appendWord(out, "\\blue", c.blue());
            out += QLatin1Char(';');
        }
        out += QLatin1Char('}');
    }
    out += QLatin1String("\r\n");

    // An empty document: one paragraph without text.
    if (paragraphs.size() == 1 && paragraphs.front().empty())
        return out + QLatin1Char('}');

    out += QLatin1String("\\uc1\\pard");
    Qt::Alignment align = Qt::AlignLeft;
    // Lives across paragraphs, since \par does not reset the character format and \pard is written
    // just once.
    RtfChar cur;
    for (const Paragraph& p : paragraphs) {
        // An empty paragraph leaves align untouched: its own alignment is dropped, and the next
        // paragraph with text is compared with the last alignment written.
        if (p.empty()) {
            out += QLatin1String("\\par\r\n");
            continue;
        }
        bool wordsPending = false;
        if (p.align != align) {
            align = p.align;
            out += QLatin1String(alignmentWord(align));
            wordsPending = true;
        }
        for (const Run& r : p.runs) {
            RtfChar next;
            next.font = indexOf(fonts, r.props.fontName);
            next.halfPoints = halfPointsOf(r.props.points);
            next.bold = r.props.bold;
            next.italic = r.props.italic;
            next.underline = r.props.underline;
            // Entry 0 is the blank one that opens the colour table, hence the + 1: the first
            // registered colour is \cf1, no colour \cf0.
            next.color = r.props.color ? indexOf(colors, *r.props.color) + 1 : 0;
            next.offsetHalfPoints = offsetHalfPointsOf(r.props.offsetTwips);
            if (next.font != cur.font)
                appendWord(out, "\\f", next.font);
            if (next.halfPoints != cur.halfPoints)
                appendWord(out, "\\fs", next.halfPoints);
            if (next.bold != cur.bold)
                out += QLatin1String(next.bold ? "\\b" : "\\b0");
            if (next.italic != cur.italic)
                out += QLatin1String(next.italic ? "\\i" : "\\i0");
            if (next.underline != cur.underline)
                out += QLatin1String(next.underline ? "\\ul" : "\\ulnone");
            if (next.color != cur.color)
                appendWord(out, "\\cf", next.color);
            if (next.offsetHalfPoints != cur.offsetHalfPoints) {
                if (next.offsetHalfPoints < 0)
                    appendWord(out, "\\dn", -next.offsetHalfPoints);
                else
                    appendWord(out, "\\up", next.offsetHalfPoints);
            }
            const bool changed = next.font != cur.font || next.halfPoints != cur.halfPoints
                || next.bold != cur.bold || next.italic != cur.italic || next.underline != cur.underline
                || next.color != cur.color || next.offsetHalfPoints != cur.offsetHalfPoints;
            // The blank ends the last control word and is swallowed by the reader: without it the
            // text 12 after \fs24 would read as \fs2412. With no word written it would show up as
            // text, so it is left out.
            if (changed || wordsPending)
                out += QLatin1Char(' ');
            wordsPending = false;
            cur = next;
            appendEscapedText(out, r.text);
        }
        out += QLatin1String("\\par\r\n");
    }
    out += QLatin1Char('}');
    return out;
}

} // namespace vx::rtf
