/*
 * Turns a list of paragraphs into a QTextDocument and back into such a list, so that two documents
 * can be compared as plain values. The way back normalises: view resolves each fragment's format
 * against the document's default font and joins equal neighbours, so its result can have fewer
 * runs than the list build was given. describe prints a list as text, one line per paragraph.
 */
#include "support/RtfTestDoc.h"

#include <QTextBlock>
#include <QTextCursor>
#include <sstream>

namespace vx::rtf::test {

CharProps props(const QString& font, double points)
{
    CharProps p;
    p.fontName = font;
    p.points = points;
    return p;
}

void build(QTextDocument& doc, const TDoc& paragraphs)
{
    doc.clear();
    QTextCursor c(&doc);
    bool first = true;
    for (const TPara& p : paragraphs) {
        QTextBlockFormat bf;
        bf.setAlignment(p.align);
        // A cleared document still has one empty block. The first paragraph formats that one,
        // since inserting a block for it would leave an empty paragraph in front.
        if (first)
            c.setBlockFormat(bf);
        else
            c.insertBlock(bf);
        first = false;
        for (const TRun& r : p.runs)
            c.insertText(r.text, formatFromProps(r.props));
    }
}

TDoc view(const QTextDocument& doc)
{
    TDoc out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        TPara p;
        // Vertical bits are masked off, and a block with no alignment set counts as left, which
        // matches TPara's default.
        p.align = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (p.align == Qt::AlignLeft || p.align == Qt::Alignment())
            p.align = Qt::AlignLeft;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const CharProps cp = effectiveProps(f.charFormat(), doc.defaultFont());
            // Neighbouring fragments "ab" and "c" with equal properties become one run "abc".
            if (!p.runs.empty() && p.runs.back().props == cp)
                p.runs.back().text += f.text();
            else
                p.runs.push_back({f.text(), cp});
        }
        out.push_back(p);
    }
    return out;
}

std::string describe(const TDoc& d)
{
    std::ostringstream s;
    for (const TPara& p : d) {
        s << "[align " << int(p.align) << "]";
        for (const TRun& r : p.runs) {
            const CharProps& c = r.props;
            s << " {" << r.text.toStdString() << "|" << c.fontName.toStdString() << " " << c.points
              << (c.bold ? " b" : "") << (c.italic ? " i" : "") << (c.underline ? " u" : "");
            if (c.color)
                s << " " << c.color->name().toStdString();
            if (c.offsetTwips)
                s << " off" << c.offsetTwips;
            s << "}";
        }
        s << "\n";
    }
    return s.str();
}

} // namespace vx::rtf::test
