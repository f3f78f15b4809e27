#include "platform/text/TextFile.h"

#include "platform/notify/Notifier.h"
#include "platform/text/Blanks.h"
#include "platform/text/GbkCodes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace vx {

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

bool isMultiByteUtf8(QByteArrayView bytes)
{
    bool multiByte = false;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const auto lead = static_cast<uchar>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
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
            return false;
        }
        if (n - i < length)
            return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<uchar>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        multiByte = true;
        i += length;
    }
    return multiByte;
}

QString textFileLines(QByteArrayView bytes)
{
    // The decoder drops a leading byte-order mark.
    const QString text = isMultiByteUtf8(bytes) ? QString(QStringDecoder(QStringDecoder::Utf8).decode(bytes)) : fromGbk(bytes);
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
    const QByteArray bytes = toGbk(text);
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
