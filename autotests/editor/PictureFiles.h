#pragma once
// Picture files for the editor's picture tests: real pictures of each format, written
// where the test wants them.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>

namespace vx::test {

// Qt reads GIF but does not write it: a 1 x 1 picture made by hand.
inline QByteArray gifBytes()
{
    static const char bytes[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
                                "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
                                "D\x01\x00;";
    return QByteArray(bytes, sizeof(bytes) - 1);
}

// format: "JPG", "PNG", "BMP".
inline QByteArray imageBytes(const char* format)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Writes the bytes to path; the path back.
inline QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

} // namespace vx::test
