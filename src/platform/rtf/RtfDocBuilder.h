#pragma once
// Builds a QTextDocument from the reader's stream of text, character properties and
// paragraph ends. Text is gathered in runs of one format and inserted run by run.
#include "platform/rtf/CharProps.h"

#include <QTextCursor>

class QTextDocument;

namespace vx::rtf {

class RtfDocBuilder {
public:
    explicit RtfDocBuilder(QTextDocument& doc);
    ~RtfDocBuilder();

    void setCharProps(const CharProps& p);
    void setAlignment(Qt::Alignment a) { m_align = a; }
    void addText(QStringView text);
    void addChar(QChar c);
    void endParagraph();
    // Writes what is pending; the destructor calls it too.
    void finish();

private:
    void ensureBlock();
    void flushRun();
    QTextBlockFormat blockFormat() const;

    QTextDocument& m_doc;
    QTextCursor m_cursor;
    bool m_undoWasEnabled;
    QString m_run;
    CharProps m_props;
    QTextCharFormat m_format;
    Qt::Alignment m_align = Qt::AlignLeft;
    bool m_needBlock = false;    // the next text starts a new paragraph
    bool m_blockHasText = false; // the current paragraph got text since it began
    bool m_finished = false;
};

} // namespace vx::rtf
