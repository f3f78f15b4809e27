#pragma once
// Reads picture files afresh from their bytes: the viewer's temporary files are
// rewritten under one name, so nothing may come from a cache keyed by the path.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace vx {

// The file's bytes, or an empty array when it cannot be read.
QByteArray readWholeFile(const QString& path);
// The picture in the file, whatever its extension says; a null image when unreadable.
QImage readPictureFile(const QString& path);

} // namespace vx
