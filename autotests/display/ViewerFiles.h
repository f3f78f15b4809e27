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

// A cursor file: an icon whose directory says "cursor" (type 2 at byte 2).
inline QString writeCursor(const QString& path, const QColor& colour)
{
    const QString icon = path + QStringLiteral(".ico");
    if (writePicture(icon, colour, "ICO", {32, 32}).isEmpty())
        return {};
    QFile f(icon);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    f.close();
    QFile::remove(icon);
    bytes[2] = 2;
    return writeBytes(path, bytes);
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

// A one-second QuickTime movie of one 16 x 16 frame of uncompressed RGB ('raw '). The
// media engine reads files by their content, so it serves for every video type.
inline QByteArray tinyMov()
{
    auto u32 = [](quint32 v) {
        QByteArray b;
        for (int i = 3; i >= 0; --i) b.append(char((v >> (8 * i)) & 0xFF));
        return b;
    };
    auto u16 = [](quint16 v) { return QByteArray(1, char(v >> 8)) + char(v & 0xFF); };
    auto box = [&](const char* type, const QByteArray& payload) { return u32(quint32(8 + payload.size())) + type + payload; };
    auto full = [&](const char* type, quint32 flags, const QByteArray& payload) { return box(type, u32(flags) + payload); };
    const QByteArray matrix = u32(0x10000) + u32(0) + u32(0) + u32(0) + u32(0x10000) + u32(0) + u32(0) + u32(0) + u32(0x40000000);
    const int side = 16;
    const QByteArray frame(side * side * 3, char(0x40));

    const QByteArray ftyp = box("ftyp", QByteArray("qt  ") + u32(0x20050300) + "qt  ");
    const QByteArray mdat = box("mdat", frame);
    const QByteArray sampleEntry = box("raw ", QByteArray(6, 0) + u16(1) + u16(0) + u16(0) + u32(0) + u32(0) + u32(0)
                                                   + u16(side) + u16(side) + u32(0x480000) + u32(0x480000) + u32(0)
                                                   + u16(1) + QByteArray(32, 0) + u16(24) + u16(0xFFFF));
    const QByteArray stbl = box("stbl", full("stsd", 0, u32(1) + sampleEntry)
                                            + full("stts", 0, u32(1) + u32(1) + u32(600))
                                            + full("stsc", 0, u32(1) + u32(1) + u32(1) + u32(1))
                                            + full("stsz", 0, u32(quint32(frame.size())) + u32(1))
                                            + full("stco", 0, u32(1) + u32(quint32(ftyp.size() + 8))));
    const QByteArray minf = box("minf", full("vmhd", 1, QByteArray(8, 0))
                                            + box("dinf", full("dref", 0, u32(1) + full("url ", 1, {}))) + stbl);
    const QByteArray mdia = box("mdia", full("mdhd", 0, u32(0) + u32(0) + u32(600) + u32(600) + u16(0x55C4) + u16(0))
                                            + full("hdlr", 0, QByteArray("mhlrvide") + QByteArray(13, 0)) + minf);
    const QByteArray tkhd = full("tkhd", 3, u32(0) + u32(0) + u32(1) + u32(0) + u32(600) + QByteArray(8, 0) + u16(0)
                                                + u16(0) + u16(0) + u16(0) + matrix + u32(side << 16) + u32(side << 16));
    const QByteArray mvhd = full("mvhd", 0, u32(0) + u32(0) + u32(600) + u32(600) + u32(0x10000) + u16(0x100)
                                                + QByteArray(10, 0) + matrix + QByteArray(24, 0) + u32(2));
    return ftyp + mdat + box("moov", mvhd + box("trak", tkhd + mdia));
}

} // namespace viewer_files
