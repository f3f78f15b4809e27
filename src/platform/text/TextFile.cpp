#include "platform/text/TextFile.h"

#include "platform/notify/Notifier.h"
#include "platform/text/Blanks.h"
#include "platform/text/GbkCodes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vx {

namespace {

// The length of the well-formed UTF-8 character of more than one byte at bytes[at]
// (no overlong form, surrogate, code past U+10FFFF or cut-off end), else 0.
int wellFormedUtf8Length(QByteArrayView bytes, qsizetype at)
{
    const auto lead = static_cast<uchar>(bytes[at]);
    // The sequence's length, the lead byte's bits and the smallest code it may carry.
    int length = 4;
    char32_t code = lead & 0x07;
    char32_t smallest = 0x10000;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) != 0xF0) {
        return 0;
    }
    if (bytes.size() - at < length)
        return 0;
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<uchar>(bytes[at + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString ReadTextFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // A file cut short by a read error would import as if complete.
    if (file.error() != QFileDevice::NoError)
        return {};
    return textFileLines(bytes);
}

Utf8Shape utf8Shape(QByteArrayView bytes)
{
    Utf8Shape shape;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const auto lead = static_cast<uchar>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const int length = wellFormedUtf8Length(bytes, i);
        if (length > 0) {
            ++shape.multiByte;
            i += length;
        } else {
            ++shape.stray;
            ++i;
        }
    }
    return shape;
}

bool readsAsUtf8(QByteArrayView bytes)
{
    // GBK Chinese text looks like UTF-8 by chance about once in ten characters and
    // strays at nearly every other one; UTF-8 with a stray byte or a cut-off end has
    // nearly every sequence well formed.
    const Utf8Shape shape = utf8Shape(bytes);
    return shape.multiByte > 0 && shape.stray * 2 <= shape.multiByte;
}

qsizetype firstUnreadableLine(QStringView lines)
{
    qsizetype line = 1;
    for (const QChar c : lines) {
        if (c == QChar::ReplacementCharacter || c == QChar::Null)
            return line;
        if (c == QLatin1Char('\n'))
            ++line;
    }
    return 0;
}

QString textFileLines(QByteArrayView bytes)
{
    // fromUtf8 drops a leading byte-order mark and, unlike a decoder, ends a cut-off last
    // character as U+FFFD instead of holding it back.
    const QString text = readsAsUtf8(bytes) ? QString::fromUtf8(bytes) : fromGb18030(bytes);
    QString out;
    out.reserve(text.size() + text.size() / 16 + 2);
    const qsizetype n = text.size();
    bool lineOpen = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // The other of the pair belongs to the same line end.
            const QChar other = c == QLatin1Char('\r') ? QLatin1Char('\n') : QLatin1Char('\r');
            if (i + 1 < n && text.at(i + 1) == other)
                ++i;
            out += QLatin1String("\r\n");
            lineOpen = false;
        } else {
            out += c;
            lineOpen = true;
        }
    }
    if (lineOpen)
        out += QLatin1String("\r\n");
    return out;
}

bool SaveTextFile(const QString& text, const QString& path)
{
    if (path.isEmpty() || path.front() < QLatin1Char(' '))
        return false;
    if (QFileInfo::exists(path)
        && !msgYesNo(QStringLiteral("要存储的文件已经存在！是否覆盖此文件？"), QStringLiteral("是否覆盖？")))
        return false;
    QSaveFile file(path);
    const QByteArray bytes = toGb18030(text);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        msgBox(QStringLiteral("存储格式文件时出现异常！可能无修改权限！"), QStringLiteral("存储异常！"));
        return false;
    }
    return true;
}

QString GetFileExt(const QString& fileName)
{
    const QString name = trimBlanks(fileName);
    if (name.size() < 2)
        return {};
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == name.size() - 1)
        return {};
    return name.mid(dot + 1).toUpper();
}

} // namespace vx
