#pragma once
// Whole text files as the question import and the exports read and write them: GBK,
// whatever the locale, lines ending in CR LF, no byte-order mark. A file read that is
// valid UTF-8 with characters of more than one byte (as Linux editors save) is UTF-8.
#include <QByteArrayView>
#include <QString>

namespace vx {

// The whole file as lines, each followed by CR LF. A line ends at CR LF, CR, LF or
// LF CR, so files written on Linux read like those written on Windows. "" for a
// missing file, an empty one, one that is not a regular file (a pipe would block) or
// that cannot be read to its end. Reports nothing.
QString ReadTextFile(const QString& path);

// The lines of a file's bytes as ReadTextFile gives them: UTF-8 decoded (without its
// byte-order mark) when the bytes are valid UTF-8 with a character of more than one
// byte, else GBK decoded (bytes that are not GBK as U+FFFD).
QString textFileLines(QByteArrayView bytes);

// Whether the bytes are valid UTF-8 (no overlong forms, surrogates or cut-off last
// character) holding at least one character of more than one byte. GBK Chinese text
// practically never is.
bool isMultiByteUtf8(QByteArrayView bytes);

// Writes the text in GBK ('?' where GBK has no code). An existing file is replaced only
// after the user agrees, and only as a whole: the text goes into a temporary file
// beside it that is then renamed over it, so a failed write leaves the old file as it
// was. True when written; False on "No", on an empty path (no message) and on a
// failure (the message "存储格式文件时出现异常！可能无修改权限！").
bool SaveTextFile(const QString& text, const QString& path);

// The upper-cased extension of a file name without its dot, or "" (no dot, or the
// dot last). The name is trimmed of blanks first.
QString GetFileExt(const QString& fileName);

} // namespace vx
