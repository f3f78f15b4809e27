#include "platform/rtf/RtfReader.h"

#include "platform/rtf/RtfCodepage.h"
#include "platform/rtf/RtfDocBuilder.h"
#include "platform/rtf/RtfText.h"
#include "platform/rtf/RtfTokenizer.h"

#include <QHash>
#include <QStringDecoder>
#include <QTextDocument>
#include <optional>
#include <vector>

namespace vx::rtf {

namespace {

// Deeper groups are skipped whole: the state stack stays small whatever the input.
constexpr int kMaxDepth = 256;

enum class Dest { Text, FontTable, ColorTable };

struct CharState {
    int font = -1;        // -1: the scope's \deff
    int halfPoints = 24;  // RTF's default 12 pt
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hidden = false;
    int color = 0;        // colour table index, 0 = automatic
    int offsetHalfPoints = 0;
};

// One open brace. A nested group starts as a copy of its parent, so it inherits format, alignment,
// fallback count and destination, and closing it brings the parent's values back.
struct Group {
    CharState chr;
    Qt::Alignment align = Qt::AlignLeft;
    int uc = 1;
    Dest dest = Dest::Text;
    bool ownsScope = false;  // a nested \rtf began a document with its own tables here
};

struct FontDef {
    QString name;
    const char* encoding = nullptr;
};

// Font and colour tables of one (possibly nested) document.
struct Scope {
    QHash<int, FontDef> fonts;
    std::vector<std::optional<QColor>> colors;
    int defaultFont = 0;
    const char* codepage = "GBK";
};

bool is(QStringView word, const char* name)
{
    return word == QLatin1String(name);
}

// Destinations whose content is not document text.
bool isSkippedDestination(QStringView w)
{
    static const char* const names[] = {
        "pict", "object", "info", "stylesheet", "header", "headerl", "headerr", "headerf", "footer", "footerl",
        "footerr", "footerf", "footnote", "fldinst", "listtable", "listoverridetable", "revtbl", "rsidtbl",
        "xmlnstbl", "generator", "themedata", "colorschememapping", "datastore", "latentstyles", "nonshppict",
        "shpinst", "sp", "sn", "sv", "comment", "author", "title", "subject", "operator", "keywords", "doccomm",
        "filetbl", "txe", "xe", "tc", "atnid", "annotation", "private", "bkmkstart", "bkmkend", "pgdsctbl",
        "mmathPr", "userprops", "wgrffmtfilter", "pnseclvl", "objdata", "protusertbl", "defchp", "defpap"};
    for (const char* n : names)
        if (is(w, n))
            return true;
    return false;
}

class Parser {
public:
    Parser(QStringView rtf, QTextDocument& doc)
        : m_tokens(rtf)
        , m_builder(doc)
        , m_defaultFontName(doc.defaultFont().family())
    {
        // One scope exists from the start and closeGroup never removes the last, so scope() is
        // valid at any time.
        m_scopes.emplace_back();
    }

    void run();

private:
    Group& top() { return m_stack.back(); }
    Scope& scope() { return m_scopes.back(); }

    void openGroup();
    bool closeGroup(); // false when the outermost group closed
    void word(const RtfToken& t);
    void symbol(QChar c);
    void text(QStringView t);
    void put(QStringView t);
    void putChar(QChar c);
    void flushBytes();
    void paragraph();
    void commitFont();
    void charChanged() { m_charDirty = true; }
    const char* currentEncoding();
    CharProps resolve();

    RtfTokenizer m_tokens;
    RtfDocBuilder m_builder;
    QString m_defaultFontName;
    std::vector<Group> m_stack;
    std::vector<Scope> m_scopes;
    QByteArray m_bytes;        // \'hh bytes waiting to be decoded together
    int m_skipDepth = 0;       // >0: inside a skipped group, counting its braces
    int m_fallback = 0;        // characters of a \u fallback still to drop
    bool m_charDirty = true;
    bool m_starPending = false;
    // Font table entry being read.
    int m_fontIndex = -1;
    QString m_fontName;
    const char* m_fontEncoding = nullptr;
    // Colour table entry being read.
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;
};

void Parser::run()
{
    for (;;) {
        const RtfToken t = m_tokens.next();
        if (t.kind == RtfToken::End)
            break;
        // A skip begins with the count at 1 for the group already open. In {\pict{a}b} it goes 1,
        // 2, 1, 0, and at 0 closeGroup pops the group that held \pict.
        if (m_skipDepth > 0) {
            if (t.kind == RtfToken::GroupOpen) {
                ++m_skipDepth;
            } else if (t.kind == RtfToken::GroupClose) {
                if (--m_skipDepth == 0 && !closeGroup())
                    break;
            } else if (t.kind == RtfToken::Word && is(t.word, "bin") && t.hasParam) {
                // Raw data may hold braces, which would upset the count.
                m_tokens.skip(t.param);
            }
            continue;
        }
        // Must come before the token is handled: a word may change the font and a closing brace
        // restores the parent's, while the bytes need the codec in force when they were read.
        if (t.kind != RtfToken::HexByte)
            flushBytes();
        if (m_fallback > 0 && t.kind != RtfToken::GroupOpen && t.kind != RtfToken::GroupClose) {
            if (t.kind == RtfToken::Text) {
                const qsizetype n = qMin<qsizetype>(m_fallback, t.text.size());
                m_fallback -= int(n);
                text(t.text.mid(n));
            } else {
                --m_fallback;
                if (t.kind == RtfToken::Word && is(t.word, "bin") && t.hasParam)
                    m_tokens.skip(t.param);
            }
            continue;
        }
        // A brace ends the fallback even if fewer characters were dropped than announced.
        m_fallback = 0;
        switch (t.kind) {
        case RtfToken::GroupOpen:
            openGroup();
            break;
        case RtfToken::GroupClose:
            if (!closeGroup())
                return;
            break;
        case RtfToken::Word:
            word(t);
            break;
        case RtfToken::Symbol:
            symbol(t.symbol);
            break;
        case RtfToken::HexByte:
            if (m_stack.empty())
                break;
            m_bytes.append(char(t.byte));
            break;
        case RtfToken::Text:
            text(t.text);
            break;
        case RtfToken::End:
            break;
        }
    }
}

void Parser::openGroup()
{
    m_starPending = false;
    if (m_stack.empty()) {
        m_stack.emplace_back();
        return;
    }
    // The copy pushed here is popped by closeGroup once the skip ends, so the stack stays level
    // with the braces and holds at most 257 entries.
    if (int(m_stack.size()) >= kMaxDepth) {
        m_skipDepth = 1; // the group is read past; its close pops nothing
        m_stack.push_back(top());
        return;
    }
    Group g = top();
    // Otherwise closing the child would pop the tables that belong to the parent.
    g.ownsScope = false;
    m_stack.push_back(g);
}

bool Parser::closeGroup()
{
    m_starPending = false;
    if (m_stack.empty())
        return false;
    // Stores an entry that ended without a semicolon; after a semicolon m_fontIndex is -1 and
    // nothing is stored twice.
    if (top().dest == Dest::FontTable)
        commitFont();
    const Group closed = top();
    m_stack.pop_back();
    if (closed.ownsScope && m_scopes.size() > 1)
        m_scopes.pop_back();
    charChanged();
    return !m_stack.empty();
}

// Stores the entry being read if it has both a number and a name, then resets the fields. A number
// met twice keeps the later entry.
void Parser::commitFont()
{
    if (m_fontIndex >= 0) {
        QString name = m_fontName.trimmed();
        if (!name.isEmpty())
            scope().fonts.insert(m_fontIndex, FontDef{name, m_fontEncoding});
    }
    m_fontIndex = -1;
    m_fontName.clear();
    m_fontEncoding = nullptr;
}

// Picks the codec for pending bytes: in the font table the entry's own charset, in document text
// the current font's, otherwise the scope's code page. The result is never null.
const char* Parser::currentEncoding()
{
    if (!m_stack.empty() && top().dest == Dest::FontTable && m_fontEncoding)
        return m_fontEncoding;
    if (!m_stack.empty() && top().dest == Dest::Text) {
        const int f = top().chr.font < 0 ? scope().defaultFont : top().chr.font;
        const auto it = scope().fonts.constFind(f);
        if (it != scope().fonts.constEnd() && it->encoding)
            return it->encoding;
    }
    return scope().codepage;
}

// A GBK character comes as two escapes, so \'c4\'e3 must be decoded in one call to give U+4F60.
void Parser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QString s = decodeBytes(currentEncoding(), m_bytes);
    m_bytes.clear();
    put(s);
}

CharProps Parser::resolve()
{
    const CharState& c = top().chr;
    CharProps p;
    const int f = c.font < 0 ? scope().defaultFont : c.font;
    auto it = scope().fonts.constFind(f);
    // An unknown font number falls back to the \deff font and, if that is unknown too, to the
    // document's own default.
    if (it == scope().fonts.constEnd())
        it = scope().fonts.constFind(scope().defaultFont);
    p.fontName = it != scope().fonts.constEnd() ? it->name : m_defaultFontName;
    p.points = c.halfPoints / 2.0;
    p.bold = c.bold;
    p.italic = c.italic;
    p.underline = c.underline;
    // Index 0 and numbers beyond the table leave the colour unset, which means automatic.
    if (c.color > 0 && size_t(c.color) < scope().colors.size())
        p.color = scope().colors[size_t(c.color)];
    p.offsetTwips = c.offsetHalfPoints * 10;
    return p;
}

void Parser::put(QStringView t)
{
    if (m_stack.empty() || t.isEmpty())
        return;
    Group& g = top();
    if (g.dest == Dest::FontTable) {
        for (QChar c : t) {
            if (c == QLatin1Char(';'))
                commitFont();
            else if (m_fontIndex >= 0 && m_fontName.size() < 256)
                m_fontName += c;
        }
        return;
    }
    if (g.dest == Dest::ColorTable) {
        for (QChar c : t) {
            if (c != QLatin1Char(';'))
                continue;
            // An entry without components is the automatic colour. {\colortbl;\red255;} gives an
            // empty entry 0 and red as entry 1, which \cf1 selects.
            if (m_colorSet)
                scope().colors.emplace_back(QColor(m_red, m_green, m_blue));
            else
                scope().colors.emplace_back(std::nullopt);
            m_red = m_green = m_blue = 0;
            m_colorSet = false;
        }
        return;
    }
    if (g.dest != Dest::Text || g.chr.hidden)
        return;
    if (m_charDirty) {
        m_builder.setCharProps(resolve());
        m_charDirty = false;
    }
    m_builder.setAlignment(g.align);
    // Control characters other than the tab show nothing.
    qsizetype from = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const ushort u = t.at(i).unicode();
        if (u < 0x20 && u != '\t') {
            m_builder.addText(t.mid(from, i - from));
            from = i + 1;
        }
    }
    m_builder.addText(t.mid(from));
}

void Parser::putChar(QChar c)
{
    put(QStringView(&c, 1));
}

void Parser::text(QStringView t)
{
    put(t);
}

// Brings the builder's format and alignment up to date first, so a paragraph without text still
// gets the right ones.
void Parser::paragraph()
{
    if (m_stack.empty() || top().dest != Dest::Text)
        return;
    if (m_charDirty) {
        m_builder.setCharProps(resolve());
        m_charDirty = false;
    }
    m_builder.setAlignment(top().align);
    m_builder.endParagraph();
}

void Parser::symbol(QChar c)
{
    if (m_stack.empty())
        return;
    switch (c.unicode()) {
    case '\\': case '{': case '}':
        putChar(c);
        break;
    case '~':
        putChar(QChar(0x00A0));
        break;
    case '_':
        putChar(QChar(0x2011));
        break;
    case '*':
        m_skipDepth = 1; // {\*\dest ...}: an optional destination we do not read
        break;
    case '\t':
        putChar(QLatin1Char('\t'));
        break;
    default:
        break; // \- \: \| and broken escapes show nothing
    }
}

// The order of the tests matters. Table words come first, then a group inside a table takes only
// what concerns it, so \f names an entry there instead of choosing a font; the remaining words
// change the document or the top group.
void Parser::word(const RtfToken& t)
{
    if (m_stack.empty())
        return;
    const QStringView w = t.word;
    Group& g = top();
    CharState& c = g.chr;
    const int p = t.param;
    const bool on = !t.hasParam || p != 0;

    // Tables and destinations.
    if (is(w, "fonttbl")) {
        g.dest = Dest::FontTable;
        scope().fonts.clear();
        m_fontIndex = -1;
        return;
    }
    if (is(w, "colortbl")) {
        g.dest = Dest::ColorTable;
        scope().colors.clear();
        m_colorSet = false;
        m_red = m_green = m_blue = 0;
        return;
    }
    if (g.dest == Dest::FontTable) {
        if (is(w, "f")) {
            commitFont();
            m_fontIndex = qMax(0, p);
        } else if (is(w, "fcharset")) {
            m_fontEncoding = encodingForCharset(p);
        } else if (is(w, "u")) {
            if (p >= -32768 && p <= 65535 && m_fontIndex >= 0 && m_fontName.size() < 256)
                m_fontName += QChar(ushort(p < 0 ? p + 65536 : p));
            m_fallback = g.uc;
        } else if (is(w, "bin") && t.hasParam) {
            m_tokens.skip(p);
        }
        return;
    }
    if (g.dest == Dest::ColorTable) {
        if (is(w, "red") || is(w, "green") || is(w, "blue")) {
            const int v = qBound(0, p, 255);
            (is(w, "red") ? m_red : is(w, "green") ? m_green : m_blue) = v;
            m_colorSet = true;
        }
        return;
    }
    if (is(w, "rtf")) {
        // The outermost \rtf changes nothing; only one in a deeper group opens a new scope, and
        // only once per group.
        if (m_stack.size() > 1 && !g.ownsScope) {
            // A complete document nested in this one: its tables hold inside this group.
            m_scopes.emplace_back();
            // The index is taken after emplace_back, so it reaches the enclosing scope; a nested
            // document without \ansicpg keeps that code page.
            m_scopes.back().codepage = m_scopes[m_scopes.size() - 2].codepage;
            g.ownsScope = true;
            g.chr = CharState();
            g.align = Qt::AlignLeft;
            charChanged();
        }
        return;
    }
    if (is(w, "bin")) {
        if (t.hasParam)
            m_tokens.skip(p);
        return;
    }
    // Not in the outermost group, where the skip would swallow the rest of the document.
    if (m_stack.size() > 1 && isSkippedDestination(w)) {
        m_skipDepth = 1;
        return;
    }

    // Document settings.
    if (is(w, "deff")) {
        scope().defaultFont = qMax(0, p);
        charChanged();
    } else if (is(w, "ansicpg")) {
        if (const char* enc = encodingForCodepage(p))
            scope().codepage = enc;
    } else if (is(w, "uc")) {
        g.uc = qBound(0, p, 16);
    }
    // Text.
    else if (is(w, "u")) {
        // RTF writes units above 32767 as negative numbers: -10179 + 65536 = 55357, which is
        // 0xD83D.
        if (p >= -32768 && p <= 65535)
            putChar(QChar(ushort(p < 0 ? p + 65536 : p)));
        m_fallback = g.uc;
    } else if (is(w, "par") || is(w, "cell") || is(w, "page") || is(w, "sect") || is(w, "nestcell")) {
        // Cells, pages and sections are not modelled; each just ends a paragraph.
        paragraph();
    } else if (is(w, "line")) {
        putChar(QChar::LineSeparator);
    } else if (is(w, "tab")) {
        putChar(QLatin1Char('\t'));
    } else if (is(w, "emdash")) {
        putChar(QChar(0x2014));
    } else if (is(w, "endash")) {
        putChar(QChar(0x2013));
    } else if (is(w, "bullet")) {
        putChar(QChar(0x2022));
    } else if (is(w, "lquote")) {
        putChar(QChar(0x2018));
    } else if (is(w, "rquote")) {
        putChar(QChar(0x2019));
    } else if (is(w, "ldblquote")) {
        putChar(QChar(0x201C));
    } else if (is(w, "rdblquote")) {
        putChar(QChar(0x201D));
    } else if (is(w, "emspace")) {
        putChar(QChar(0x2003));
    } else if (is(w, "enspace")) {
        putChar(QChar(0x2002));
    } else if (is(w, "qmspace")) {
        putChar(QChar(0x2005));
    }
    // Paragraph format.
    else if (is(w, "pard")) {
        g.align = Qt::AlignLeft;
    } else if (is(w, "ql")) {
        g.align = Qt::AlignLeft;
    } else if (is(w, "qc")) {
        g.align = Qt::AlignHCenter;
    } else if (is(w, "qr")) {
        g.align = Qt::AlignRight;
    } else if (is(w, "qj")) {
        g.align = Qt::AlignJustify;
    }
    // Character format.
    else {
        if (is(w, "plain")) {
            c = CharState();
        } else if (is(w, "f")) {
            c.font = qMax(0, p);
        } else if (is(w, "fs")) {
            // A missing, zero or negative size is ignored; \fs28 gives 14 points.
            if (t.hasParam && p > 0)
                c.halfPoints = qMin(p, 3276);
        } else if (is(w, "b")) {
            c.bold = on;
        } else if (is(w, "i")) {
            c.italic = on;
        } else if (is(w, "ulnone")) {
            // Has to be tested before the prefix match below, which would take it for an underline
            // style and switch underlining on.
            c.underline = false;
        } else if (w.startsWith(QLatin1String("ul")) && !is(w, "ulc")) {
            c.underline = on;
        } else if (is(w, "v")) {
            c.hidden = on;
        } else if (is(w, "cf")) {
            c.color = qMax(0, p);
        } else if (is(w, "up")) {
            c.offsetHalfPoints = qBound(0, t.hasParam ? p : 6, 3276);
        } else if (is(w, "dn")) {
            c.offsetHalfPoints = -qBound(0, t.hasParam ? p : 6, 3276);
        } else if (is(w, "super")) {
            // Relative to the size set so far: at 24 half points the text rises by 8, or 80 twips.
            c.offsetHalfPoints = on ? c.halfPoints / 3 : 0;
        } else if (is(w, "sub")) {
            // Integer division drops the fraction: -24 / 5 is -4, so the text sinks by 40 twips.
            c.offsetHalfPoints = on ? -c.halfPoints / 5 : 0;
        } else if (is(w, "nosupersub")) {
            c.offsetHalfPoints = 0;
        } else {
            return; // unknown words change nothing
        }
        charChanged();
    }
}

// The whole file gets one encoding: a single sequence invalid in UTF-8 makes all of it GBK. \'hh
// escapes are plain ASCII at this stage and are not affected.
QString decodeFileBytes(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8.decode(bytes);
    if (!utf8.hasError())
        return s;
    QStringDecoder gbk("GBK", QStringConverter::Flag::Stateless);
    return gbk.isValid() ? QString(gbk.decode(bytes)) : QString::fromLatin1(bytes);
}

} // namespace

bool RtfReader::isRtf(QStringView text)
{
    return text.trimmed().startsWith(QLatin1String("{\\rtf"));
}

void RtfReader::read(QStringView rtf, QTextDocument& doc)
{
    if (!isRtf(rtf)) {
        setPlainTextInDefaultFormat(doc, rtf.toString());
        return;
    }
    // run may stop early; when parser goes out of scope, the builder's destructor still writes its
    // pending run, ends the edit block and restores undo.
    Parser parser(rtf.trimmed(), doc);
    parser.run();
}

void RtfReader::readBytes(const QByteArray& bytes, QTextDocument& doc)
{
    read(decodeFileBytes(bytes), doc);
}

} // namespace vx::rtf
