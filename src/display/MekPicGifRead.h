#pragma once
// Reads picture files afresh from their bytes: the viewer's temporary files are
// rewritten under one name, so nothing may come from a cache keyed by the path; what
// is remembered is keyed by the bytes themselves.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace vx {

// The file's bytes, or an empty array when it cannot be read.
QByteArray readWholeFile(const QString& path);

// Reads the picture in a file, whatever its extension says, and remembers the last
// picture it decoded together with the bytes it came from. The file is read on every
// call; only when its bytes are the very ones decoded last time is that picture given
// back (a question shown again, the same picture on the next question) instead of being
// decoded again.
class PictureFileReader {
public:
    // The picture; a null image when the file is missing, empty or unreadable.
    QImage read(const QString& path);

private:
    QByteArray m_bytes;
    QImage m_picture;
};

} // namespace vx
