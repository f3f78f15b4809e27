/*
 * Fills a cleared QTextDocument from a stream of calls, inside one edit block with undo off. Text
 * collects in m_run until the format changes or the paragraph ends. A paragraph end only notes
 * that a new block is due; the block is inserted when more content follows, so a closing paragraph
 * mark leaves no empty paragraph behind.
 */
#include "platform/rtf/RtfDocBuilder.h"

#include "platform/rtf/RtfText.h"

#include <QTextDocument>

namespace vx::rtf {

RtfDocBuilder::RtfDocBuilder(QTextDocument& doc)
    : m_doc(doc)
    , m_undoWasEnabled(doc.isUndoRedoEnabled())
{
    m_doc.setUndoRedoEnabled(false);
    m_doc.clear();
    m_cursor = QTextCursor(&m_doc);
    m_cursor.beginEditBlock(); // one change notice (and one layout) for the whole read
    m_props.fontName = m_doc.defaultFont().family();
    m_format = formatFromProps(m_props);
}

RtfDocBuilder::~RtfDocBuilder()
{
    finish();
}

void RtfDocBuilder::setCharProps(const CharProps& p)
{
    if (p == m_props)
        return;
    // Pending text belongs to the old format, so it goes out before m_format changes.
    flushRun();
    m_props = p;
    m_format = formatFromProps(p);
}

void RtfDocBuilder::ensureBlock()
{
    // m_run is empty whenever m_needBlock is set, because endParagraph flushes it, so no earlier
    // text can land in the new block.
    if (m_needBlock) {
        m_cursor.insertBlock(blockFormat(), m_format);
        m_needBlock = false;
        m_blockHasText = false;
    }
}

void RtfDocBuilder::addText(QStringView text)
{
    if (text.isEmpty())
        return;
    ensureBlock();
    m_run += text;
    m_blockHasText = true;
}

void RtfDocBuilder::addChar(QChar c)
{
    ensureBlock();
    m_run += c;
    m_blockHasText = true;
}

QTextBlockFormat RtfDocBuilder::blockFormat() const
{
    QTextBlockFormat b;
    b.setAlignment(m_align);
    return b;
}

void RtfDocBuilder::flushRun()
{
    if (m_run.isEmpty())
        return;
    // Done on the whole run, as a surrogate pair may have arrived in two halves.
    makeShowable(m_run);
    m_cursor.insertText(m_run, m_format);
    m_run.clear();
}

void RtfDocBuilder::endParagraph()
{
    // With two marks in a row, the second inserts its block here and leaves it empty.
    ensureBlock();
    flushRun();
    m_cursor.setBlockFormat(blockFormat());
    m_cursor.setBlockCharFormat(m_format);
    m_needBlock = true;
}

void RtfDocBuilder::finish()
{
    // A second call, such as the destructor's, must not end the edit block again.
    if (m_finished)
        return;
    m_finished = true;
    flushRun();
    if (!m_needBlock && m_blockHasText)
        m_cursor.setBlockFormat(blockFormat()); // text after the last paragraph mark
    m_cursor.endEditBlock();
    m_doc.setUndoRedoEnabled(m_undoWasEnabled);
}

} // namespace vx::rtf
