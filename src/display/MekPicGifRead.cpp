/*
 * Loads a file whole and decodes the picture from memory, comparing the new bytes with the last
 * decoded ones to decide whether decoding is needed.
 */
#include "display/MekPicGifRead.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace vx {
namespace {

QImage decodePicture(QByteArray bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

} // namespace

QByteArray readWholeFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QImage PictureFileReader::read(const QString& path)
{
    QByteArray bytes = readWholeFile(path);
    if (bytes.isEmpty() || bytes != m_bytes) {
        m_picture = decodePicture(bytes);
        // A failed decode remembers no bytes, so the same unreadable content is tried again on the
        // next call.
        m_bytes = m_picture.isNull() ? QByteArray() : std::move(bytes);
    }
    return m_picture;
}

} // namespace vx
