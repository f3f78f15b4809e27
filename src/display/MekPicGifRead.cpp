#include "display/MekPicGifRead.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace vx {

QByteArray readWholeFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QImage readPictureFile(const QString& path)
{
    QByteArray bytes = readWholeFile(path);
    if (bytes.isEmpty())
        return {};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

} // namespace vx
