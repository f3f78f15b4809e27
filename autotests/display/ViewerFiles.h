#pragma once
// Files the viewer tests show: pictures written by Qt, and the formats Qt does not
// write (an animated GIF, a WAV sound) put together byte by byte.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

namespace viewer_files {

inline QString writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    f.write(bytes);
    return path;
}

// A picture of one colour in the format the file name's extension names.
inline QString writePicture(const QString& path, const QColor& colour, const char* format, QSize size = {40, 30})
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return img.save(path, format) ? path : QString();
}

// A 1 x 1 GIF of two frames (black, then white) that loops for ever.
inline QByteArray animatedGif()
{
    const unsigned char bytes[] = {
        'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,     // screen 1 x 1, 2-colour table
        0, 0, 0, 0xFF, 0xFF, 0xFF,                                  // black, white
        0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0, // loop
        0x21, 0xF9, 4, 0, 10, 0, 0, 0,                              // 0.1 s
        0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0,       // pixel 0
        0x21, 0xF9, 4, 0, 10, 0, 0, 0,
        0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4C, 0x01, 0,       // pixel 1
        0x3B};
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// A tenth of a second of silence: 8 kHz, 8-bit mono PCM.
inline QByteArray silentWav()
{
    const quint32 samples = 800;
    QByteArray b;
    auto u32 = [&b](quint32 v) { for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&b](quint16 v) { b.append(char(v & 0xFF)); b.append(char(v >> 8)); };
    b.append("RIFF");
    u32(36 + samples);
    b.append("WAVEfmt ");
    u32(16);
    u16(1);      // PCM
    u16(1);      // mono
    u32(8000);   // sample rate
    u32(8000);   // bytes per second
    u16(1);      // block align
    u16(8);      // bits per sample
    b.append("data");
    u32(samples);
    b.append(QByteArray(int(samples), char(0x80)));
    return b;
}

} // namespace viewer_files
