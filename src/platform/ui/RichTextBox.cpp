/*
 * Extends QTextEdit into a box whose contents and formatting are read and set as RTF, plain text
 * or single properties. The format getters go through readSelection and the setters through
 * applyToSelection, or applyToAll for the whole box; both work on the spans that spansIn cuts from
 * the document. Typing, input-method commits, pasting and setSelText are measured against
 * m_maxLength through roomLeft, while setText, setTextRtf and loadFile do not check it. Cursor
 * positions count a paragraph break as one, but the limit counts it as two.
 */
#include "platform/ui/RichTextBox.h"

#include "platform/rtf/CharOffset.h"
#include "platform/rtf/CharProps.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfText.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/ui/Geometry.h"

#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <climits>
#include <memory>
#include <vector>

namespace vx::ui {

namespace {

// Length as text() counts it: a paragraph break is CR LF.
int textLength(const QString& withBreaks)
{
    // Handles both forms of a break: "\n" from toEditText and the Unicode separators that
    // selectedText() returns. "a\nb" counts as 4.
    int n = 0;
    for (QChar c : withBreaks)
        n += (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator) ? 2 : 1;
    return n;
}

QString toEditText(const QString& text)
{
    QString t = text;
    // Pairs are folded first; a lone-CR pass before this would turn each CR LF into two breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// The longest start of text whose length (breaks counting two) fits into room.
QString fitInto(const QString& text, int room)
{
    int used = 0;
    int i = 0;
    // A break goes in whole or not at all: "ab\nc" with room 3 gives "ab", since the break would
    // bring the count to 4.
    for (; i < text.size(); ++i) {
        const int w = text.at(i) == QLatin1Char('\n') ? 2 : 1;
        if (used + w > room)
            break;
        used += w;
    }
    if (i > 0 && i < text.size() && text.at(i - 1).isHighSurrogate())
        --i; // never split a surrogate pair
    return text.left(i);
}

// A run of one format in document positions; end is exclusive.
struct Span {
    int start;
    int end;
    QTextCharFormat format;
};

// The formatted pieces of the document between start and end.
std::vector<Span> spansIn(const QTextDocument* doc, int start, int end)
{
    std::vector<Span> out;
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            // Clips the fragment to the range; one that lies wholly outside gives s >= e and is
            // dropped. Paragraph breaks belong to no fragment, so a range holding just a break
            // yields no span.
            const int s = qMax(start, frag.position());
            const int e = qMin(end, frag.position() + frag.length());
            if (s < e)
                out.push_back({s, e, frag.charFormat()});
        }
    }
    return out;
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(true);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(20.25);
    setBoxFont(f);
}

QString RichTextBox::textRtf() const
{
    return rtf::RtfWriter::write(*document());
}

void RichTextBox::setTextRtf(const QString& rtf)
{
    // Text that is not RTF is taken as plain text instead of being refused.
    if (rtf::RtfReader::isRtf(rtf))
        rtf::RtfReader::read(rtf, *document());
    else
        rtf::setPlainTextInDefaultFormat(*document(), rtf);
    // A fresh cursor stands at position 0 with no selection, so the caret returns to the start of
    // the new contents.
    setTextCursor(QTextCursor(document()));
}

bool RichTextBox::loadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The file is read completely before the document is touched, so a failed read leaves the old
    // contents in place.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    rtf::RtfReader::readBytes(bytes, *document());
    setTextCursor(QTextCursor(document()));
    return true;
}

QString RichTextBox::text() const
{
    return rtf::plainText(*document());
}

void RichTextBox::setText(const QString& text)
{
    rtf::setPlainTextInDefaultFormat(*document(), text);
    setTextCursor(QTextCursor(document()));
}

void RichTextBox::setLocked(bool on)
{
    // setReadOnly sets the interaction flags itself, so the wanted flags must be set after it.
    setReadOnly(on);
    // Read-only QTextEdit drops keyboard selection; the box stays selectable.
    setTextInteractionFlags(on ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                               : Qt::TextEditorInteraction);
}

int RichTextBox::selStart() const
{
    return textCursor().selectionStart();
}

void RichTextBox::setSelStart(int pos)
{
    QTextCursor c = textCursor();
    // characterCount() includes the final paragraph separator, so the last valid position is one
    // less. Moving without KeepAnchor drops the selection: set the start first, then the length.
    c.setPosition(qBound(0, pos, document()->characterCount() - 1));
    setTextCursor(c);
}

int RichTextBox::selLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int last = document()->characterCount() - 1;
    c.setPosition(start);
    // The anchor stays at the start and the caret goes to the end. A negative length selects
    // nothing, and one that is too long stops at the end of the document.
    c.setPosition(qBound(start, start + qMax(0, length), last), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::selText() const
{
    QString t = textCursor().selectedText();
    // selectedText() marks breaks with U+2029 and U+2028; callers get CR LF, the form the length
    // limit counts.
    t.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    t.replace(QChar::LineSeparator, QLatin1String("\r\n"));
    return t;
}

int RichTextBox::roomLeft(const QTextCursor& c) const
{
    if (m_maxLength <= 0)
        return INT_MAX;
    const int current = int(rtf::plainText(*document()).size());
    const int selected = textLength(c.selectedText());
    // The selection will be replaced, so its length is given back: with a limit of 10, 9 in the
    // box and 3 selected, 4 are left. The result is negative when the box already holds more than
    // the limit, so callers that cut text clamp it to 0.
    return m_maxLength - (current - selected);
}

void RichTextBox::setSelText(const QString& text)
{
    QTextCursor c = textCursor();
    const QString t = fitInto(toEditText(text), qMax(0, roomLeft(c)));
    // Replaces the selection, if there is one, and leaves the caret after the inserted text.
    c.insertText(t);
    setTextCursor(c);
}

template <typename T, typename Fn>
std::optional<T> RichTextBox::readSelection(Fn read) const
{
    const QTextCursor c = textCursor();
    const QFont def = document()->defaultFont();
    const std::vector<Span> spans = c.hasSelection() ? spansIn(document(), c.selectionStart(), c.selectionEnd())
                                                     : std::vector<Span>{};
    // With no selection, or one without formatted text, the answer is the format that the next
    // typed character would take.
    if (spans.empty())
        return read(rtf::effectiveProps(currentCharFormat(), def));
    const T first = read(rtf::effectiveProps(spans.front().format, def));
    // One differing span is enough to answer nullopt, which means the selection is mixed.
    for (const Span& s : spans)
        if (!(read(rtf::effectiveProps(s.format, def)) == first))
            return std::nullopt;
    return first;
}

template <typename Fn>
void RichTextBox::applyToSelection(Fn change)
{
    const QFont def = document()->defaultFont();
    // The offset is refreshed after the change, so that drawnFontOf sees the new family, size or
    // weight.
    auto finish = [&](QTextCharFormat& f) {
        change(f);
        rtf::refreshCharOffset(f, rtf::drawnFontOf(f, def));
    };
    QTextCursor c = textCursor();
    if (!c.hasSelection()) {
        QTextCharFormat f = currentCharFormat();
        finish(f);
        setCurrentCharFormat(f);
        return;
    }
    // Collected before editing, because setCharFormat can split or merge the fragments being
    // walked. The positions stay valid, since formatting does not alter the text's length.
    const std::vector<Span> spans = spansIn(document(), c.selectionStart(), c.selectionEnd());
    // A separate cursor leaves the user's selection alone, and the edit block makes the whole
    // change one undo step.
    QTextCursor edit(document());
    edit.beginEditBlock();
    for (const Span& s : spans) {
        // Starts from the span's own format, because setCharFormat replaces the whole format; the
        // properties that change does not touch survive.
        QTextCharFormat f = s.format;
        finish(f);
        edit.setPosition(s.start);
        edit.setPosition(s.end, QTextCursor::KeepAnchor);
        edit.setCharFormat(f);
    }
    edit.endEditBlock();
}

template <typename Fn>
void RichTextBox::applyToAll(Fn change)
{
    // applyToSelection works on the box's own cursor, so the whole document is selected there for
    // a moment and the user's cursor is put back afterwards.
    const QTextCursor saved = textCursor();
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    setTextCursor(all);
    applyToSelection(change);
    setTextCursor(saved);
    // The restored cursor has its own typing format, which needs the change too. In an empty
    // document change thus runs twice on that format, so it must set fixed values, not adjust the
    // present ones.
    QTextCharFormat next = currentCharFormat();
    change(next);
    rtf::refreshCharOffset(next, rtf::drawnFontOf(next, document()->defaultFont()));
    setCurrentCharFormat(next);
}

std::optional<QString> RichTextBox::selFontName() const
{
    return readSelection<QString>([](const rtf::CharProps& p) { return p.fontName; });
}

void RichTextBox::setSelFontName(const QString& name)
{
    applyToSelection([&](QTextCharFormat& f) { f.setFontFamilies(QStringList{name}); });
}

std::optional<double> RichTextBox::selFontSize() const
{
    return readSelection<double>([](const rtf::CharProps& p) { return p.points; });
}

void RichTextBox::setSelFontSize(double points)
{
    if (points <= 0)
        return;
    applyToSelection([&](QTextCharFormat& f) { f.setFontPointSize(points); });
}

std::optional<int> RichTextBox::selCharOffset() const
{
    return readSelection<int>([](const rtf::CharProps& p) { return p.offsetTwips; });
}

void RichTextBox::setSelCharOffset(int twips)
{
    const QFont def = document()->defaultFont();
    // The offset is set against the font drawn in each span, since one selection can mix sizes.
    applyToSelection([&](QTextCharFormat& f) { rtf::setCharOffsetTwips(f, twips, rtf::drawnFontOf(f, def)); });
}

std::optional<bool> RichTextBox::selBold() const
{
    return readSelection<bool>([](const rtf::CharProps& p) { return p.bold; });
}

void RichTextBox::setSelBold(bool on)
{
    applyToSelection([&](QTextCharFormat& f) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

std::optional<bool> RichTextBox::selItalic() const
{
    return readSelection<bool>([](const rtf::CharProps& p) { return p.italic; });
}

void RichTextBox::setSelItalic(bool on)
{
    applyToSelection([&](QTextCharFormat& f) { f.setFontItalic(on); });
}

std::optional<bool> RichTextBox::selUnderline() const
{
    return readSelection<bool>([](const rtf::CharProps& p) { return p.underline; });
}

void RichTextBox::setSelUnderline(bool on)
{
    applyToSelection([&](QTextCharFormat& f) { f.setFontUnderline(on); });
}

std::optional<quint32> RichTextBox::selColor() const
{
    return readSelection<quint32>(
        [](const rtf::CharProps& p) { return p.color ? bgrFromColor(*p.color) : quint32(0); });
}

void RichTextBox::setSelColor(quint32 bgr)
{
    const QColor c = colorFromBgr(bgr);
    applyToSelection([&](QTextCharFormat& f) { f.setForeground(c); });
}

QFont RichTextBox::boxFont() const
{
    return document()->defaultFont();
}

void RichTextBox::setBoxFont(const QFont& font)
{
    setFont(font);
    // boxFont() returns this font, and the selection methods fall back on it for what a format
    // leaves open.
    document()->setDefaultFont(font);
}

void RichTextBox::setBoxFontName(const QString& name)
{
    QFont f = boxFont();
    f.setFamilies(QStringList{name});
    // The default font changes before the runs do, because applyToSelection reads it to refresh
    // the character offsets. Runs that name their own family are then overwritten by applyToAll.
    setBoxFont(f);
    applyToAll([&](QTextCharFormat& fmt) { fmt.setFontFamilies(QStringList{name}); });
}

void RichTextBox::setBoxFontSize(double points)
{
    if (points <= 0)
        return;
    QFont f = boxFont();
    f.setPointSizeF(points);
    setBoxFont(f);
    applyToAll([&](QTextCharFormat& fmt) { fmt.setFontPointSize(points); });
}

void RichTextBox::setBoxBold(bool on)
{
    QFont f = boxFont();
    f.setBold(on);
    setBoxFont(f);
    applyToAll([&](QTextCharFormat& fmt) { fmt.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

void RichTextBox::setBoxItalic(bool on)
{
    QFont f = boxFont();
    f.setItalic(on);
    setBoxFont(f);
    applyToAll([&](QTextCharFormat& fmt) { fmt.setFontItalic(on); });
}

void RichTextBox::setBoxUnderline(bool on)
{
    QFont f = boxFont();
    f.setUnderline(on);
    setBoxFont(f);
    applyToAll([&](QTextCharFormat& fmt) { fmt.setFontUnderline(on); });
}

void RichTextBox::keyPressEvent(QKeyEvent* e)
{
    if (m_maxLength > 0 && !isReadOnly()) {
        const QString t = e->text();
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        // Backspace and similar keys carry control characters or no text, so they pass on and
        // still work when the box is full.
        const bool typed = enter || (!t.isEmpty() && (t.at(0).isPrint() || t.at(0) == QLatin1Char('\t')));
        // Ctrl and Alt combinations are commands, not typed text; a paste is measured in
        // insertFromMimeData.
        if (typed && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Enter needs room for CR LF: with one place left a letter still goes in, but Enter
            // beeps.
            const int needed = enter ? 2 : textLength(t);
            if (roomLeft(textCursor()) < needed) {
                QApplication::beep();
                e->accept();
                return;
            }
        }
    }
    QTextEdit::keyPressEvent(e);
}

void RichTextBox::inputMethodEvent(QInputMethodEvent* e)
{
    // Text still being composed is not measured; the limit applies when it is committed.
    if (m_maxLength > 0 && !e->commitString().isEmpty()) {
        const QString fitted = fitInto(e->commitString(), qMax(0, roomLeft(textCursor())));
        if (fitted != e->commitString()) {
            QApplication::beep();
            // The event is rebuilt with the shortened commit text, keeping the preedit text and
            // the replacement range.
            QInputMethodEvent cut(e->preeditString(), e->attributes());
            cut.setCommitString(fitted, e->replacementStart(), e->replacementLength());
            QTextEdit::inputMethodEvent(&cut);
            return;
        }
    }
    QTextEdit::inputMethodEvent(e);
}

namespace {
const QString kRtfMime = QStringLiteral("text/rtf");
}

QMimeData* RichTextBox::createMimeDataFromSelection() const
{
    // Qt's own copy lists a fixed set of formats: carry them over into a plain QMimeData.
    const std::unique_ptr<QMimeData> qtData(QTextEdit::createMimeDataFromSelection());
    auto* mime = new QMimeData;
    for (const QString& format : qtData->formats())
        mime->setData(format, qtData->data(format));
    const QTextCursor c = textCursor();
    if (c.hasSelection()) {
        QTextDocument piece;
        // The piece gets the box's default font, so that text without a font of its own is written
        // with the same one.
        piece.setDefaultFont(document()->defaultFont());
        QTextCursor(&piece).insertFragment(c.selection());
        mime->setData(kRtfMime, rtf::RtfWriter::write(piece).toLatin1());
    }
    return mime;
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    return (source && source->hasFormat(kRtfMime)) || QTextEdit::canInsertFromMimeData(source);
}

void RichTextBox::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasFormat(kRtfMime) && !isReadOnly()) {
        QTextDocument piece;
        piece.setDefaultFont(document()->defaultFont());
        rtf::RtfReader::readBytes(source->data(kRtfMime), piece);
        // RTF goes in whole or not at all; if it is too long, the plain text below is tried, which
        // can be cut. CR LF is folded first, as textLength would count the pair as 3.
        if (textLength(rtf::plainText(piece).replace(QLatin1String("\r\n"), QLatin1String("\n")))
            <= roomLeft(textCursor())) {
            QTextCursor c = textCursor();
            c.insertFragment(QTextDocumentFragment(&piece));
            setTextCursor(c);
            return;
        }
    }
    if (m_maxLength > 0 && source && source->hasText()) {
        const QString t = toEditText(source->text());
        const int room = qMax(0, roomLeft(textCursor()));
        // Text that fits is left to QTextEdit; just the overlong case is cut and inserted here.
        if (textLength(t) > room) {
            QApplication::beep();
            QTextCursor c = textCursor();
            c.insertText(fitInto(t, room));
            setTextCursor(c);
            return;
        }
    }
    QTextEdit::insertFromMimeData(source);
}

} // namespace vx::ui
