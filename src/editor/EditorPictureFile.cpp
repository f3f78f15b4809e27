/*
 * Checks that a chosen name is an existing file and works out the type it is stored as, first from
 * the name and then, for three picture formats, from the content.
 */
#include "editor/EditorPictureFile.h"

#include <QFileInfo>
#include <QImageReader>

namespace vx::editor {

bool noFileChosen(const QString& fileName) { return fileName.isEmpty() || !QFileInfo(fileName).isFile(); }

QString pictureFileType(const QString& fileName)
{
    const QString ext = fileName.right(3).toLower();
    if (ext != QStringLiteral("jpg") && ext != QStringLiteral("gif") && ext != QStringLiteral("png"))
        return ext;
    // The content decides: a GIF named .jpg is stored and shown as a GIF.
    const QString format = QString::fromLatin1(QImageReader::imageFormat(fileName)).toLower();
    // Qt reports "jpeg", while isUploadType knows only "jpg". Content of another format keeps its
    // own name, so a BMP named .png gives "bmp" and is refused there.
    return format == QStringLiteral("jpeg") ? QStringLiteral("jpg") : format;
}

bool isUploadType(const QString& type)
{
    return type == QStringLiteral("jpg") || type == QStringLiteral("gif") || type == QStringLiteral("png")
           || type == QStringLiteral("swf");
}

} // namespace vx::editor
