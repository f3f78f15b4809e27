#pragma once
// Plain-text views of rich text for code without a widget (digests, exports, imports).
#include <QFont>
#include <QString>

class QTextDocument;

namespace vx::rtf {

// Paragraphs joined by CR LF (line breaks inside a paragraph too); an empty document
// gives "".
QString plainText(const QTextDocument& doc);

// The plain text of stored rich text; a string that is not RTF is returned unchanged.
QString rtfToPlainText(const QString& rtfOrText);

// The RTF of a plain text in one font (CR LF, CR or LF separate paragraphs).
QString plainTextToRtf(const QString& text, const QFont& font);

// Drops what no text shows (control characters but tab and line feed, embedded-object
// marks) and replaces halves of surrogate pairs standing alone by U+FFFD.
void makeShowable(QString& text);

// Fills the document with plain text in the document's default font.
void setPlainTextInDefaultFormat(QTextDocument& doc, const QString& text);

} // namespace vx::rtf
