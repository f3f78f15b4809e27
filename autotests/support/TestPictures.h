#pragma once
// A small picture as a question's stored blob, for the screens that write it out and show it.
#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace vx::test {

// A 40 x 30 red JPEG.
inline QByteArray jpegPicture()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return jpeg;
}

} // namespace vx::test
