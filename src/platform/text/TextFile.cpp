#include "platform/text/TextFile.h"

#include "platform/notify/Notifier.h"
#include "platform/text/Blanks.h"
#include "platform/text/GbkCodes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

QString textFileLines(QByteArrayView bytes)
{
    const QString text = fromGbk(bytes);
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
