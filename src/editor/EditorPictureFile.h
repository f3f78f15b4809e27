#pragma once
// The picture files the editor loads into a question: which file counts as chosen, its
// size limit, and its type, taken from the content for the picture formats and from the
// name for Flash files.
#include <QString>

namespace vx::editor {

// The largest picture file the editor stores, in bytes.
inline constexpr qint64 kMaxUploadBytes = 512000;

// The open-file dialog of both picture buttons.
inline const QString kPictureDialogTitle = QStringLiteral("请选择 .gif 或 .jpg 格式的图片");
// Upper-case extensions too: files copied from cameras and other systems are named so.
inline const QString kPictureDialogFilter =
    QStringLiteral("图片文件( .jpg .swf .png .gif) (*.jpg *.swf *.png *.gif *.JPG *.SWF *.PNG *.GIF)");

// No file was chosen: the name is empty or names no existing file (also one removed
// since it was chosen). Any existing file counts, whatever its name begins with.
bool noFileChosen(const QString& fileName);

// The type the file is stored as: the last three characters of the name in lower case;
// for "jpg", "gif" and "png" the format read from the content instead ("jpg" for JPEG,
// "" when the content is no picture). Other names keep their last three characters.
QString pictureFileType(const QString& fileName);

// "jpg", "gif", "png" or "swf": the types a question picture may have.
bool isUploadType(const QString& type);

} // namespace vx::editor
