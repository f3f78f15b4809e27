#pragma once
// Whole text files as the question import and the exports read and write them: GBK
// (extended to GB18030 for the characters GBK lacks), whatever the locale, lines ending
// in CR LF, no byte-order mark. A file read that is UTF-8 (as Linux editors save) is
// read as UTF-8.
#include <QByteArrayView>
#include <QString>

namespace vx {

// The whole file as lines, each followed by CR LF. A line ends at CR LF, CR, LF or
// LF CR, so files written on Linux read like those written on Windows. "" for a
// missing file, an empty one, one that is not a regular file (a pipe would block) or
// that cannot be read to its end. Reports nothing.
QString ReadTextFile(const QString& path);

// The lines of a file's bytes as ReadTextFile gives them: UTF-8 decoded (without its
// byte-order mark) when readsAsUtf8, else GBK decoded (as GB18030, which also reads
// what SaveTextFile wrote for characters GBK lacks). Bytes that neither reads become
// U+FFFD.
QString textFileLines(QByteArrayView bytes);

// The characters of more than one byte that are well-formed UTF-8 (no overlong forms,
// surrogates or cut-off end) and the bytes of 0x80 and above outside them.
struct Utf8Shape {
    qsizetype multiByte = 0;
    qsizetype stray = 0;
};
Utf8Shape utf8Shape(QByteArrayView bytes);

// Whether the bytes are UTF-8 text, perhaps with a few stray bytes: well-formed
// characters of more than one byte at least twice as many as the stray bytes. GBK
// Chinese text has about one such character for every ten strays; a UTF-8 file with a
// stray byte is read as UTF-8 and shows it as U+FFFD instead of passing for GBK.
bool readsAsUtf8(QByteArrayView bytes);

// The line (from 1, as in ReadTextFile's text) of the first character that shows the
// file is not text that can be read: U+FFFD (bytes neither encoding reads) or NUL;
// 0 when there is none. The import refuses such a file before it writes anything.
qsizetype firstUnreadableLine(QStringView lines);

// Writes the text in GBK, as GB18030 (toGb18030) so that characters GBK lacks keep a
// code that ReadTextFile reads back. An existing file is replaced only
// after the user agrees, and only as a whole: the text goes into a temporary file
// beside it that is then renamed over it, so a failed write leaves the old file as it
// was. True when written; False on "No", on an empty path (no message) and on a
// failure (the message "存储格式文件时出现异常！可能无修改权限！").
bool SaveTextFile(const QString& text, const QString& path);

// The upper-cased extension of a file name without its dot, or "" (no dot, or the
// dot last). The name is trimmed of blanks first.
QString GetFileExt(const QString& fileName);

} // namespace vx
