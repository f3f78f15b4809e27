#pragma once
// Question pictures: files read into memory, stored in 总题库 (位图 with 图片 for the
// question picture, 位图2 with 图片2 for the explanation), cleared, and written out to
// a file for the picture viewer. The type columns are the editor's to write.
#include <QBuffer>
#include <QByteArray>
#include <QString>

namespace vx {

namespace db {
class DbConnection;
}

// Accepted picture file sizes, bytes inclusive.
constexpr qint64 kMinPictureBytes = 10;
constexpr qint64 kMaxPictureBytes = 20 * 1024 * 1024;

// Reads the file into bytes. A missing file: false, no message; too large or too small:
// false with the "限制使用：" message.
bool DuQuTuPianShuZu(const QString& filePath, QByteArray& bytes);
// The same into stream, opened read/write with the file's content; on failure the
// stream is closed and emptied.
bool DuQuTuPianLiu(const QString& filePath, QBuffer& stream);
// Sets 位图 (1), 位图2 (2) or both (3) of the question to Null; false for no row, another
// number, or on failure.
bool QingChuTuPian(const QString& questionId, int which);
// Stores the file in 位图2 (which == 2) or 位图 (any other number). No row: a message
// and false before the file is read. False when the file is refused or on failure.
bool BaoCunTuPian(const QString& questionId, const QString& filePath, int which);
bool BaoCunTuPianLiu(const QString& questionId, const QString& filePath, int which);
// Writes 位图2 (which == 2) or 位图 to targetPath, replacing it. Whenever no picture is
// written (no row, no blob, an error) the target file is removed and the result is false,
// so that an earlier question's picture is never shown.
bool DuChuTuPian(const QString& questionId, const QString& targetPath, int which);
// The same through an open connection to the local file (a screen that holds one).
bool DuChuTuPian(db::DbConnection& conn, const QString& questionId, const QString& targetPath, int which);

// The temporary file of a picture: base + "." + the last three characters of the type
// column in lower case, when that is a type the viewer shows (core/ViewerTypes.h);
// "" for any other type.
QString LinShiTuPianWenJian(const QString& base, const QString& typeColumn);

} // namespace vx
