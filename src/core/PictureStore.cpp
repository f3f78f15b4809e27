#include "core/PictureStore.h"

#include "core/AppState.h"
#include "core/ViewerTypes.h"
#include "platform/db/Queries.h"
#include "platform/notify/Notifier.h"

#include <QFile>
#include <QFileInfo>

namespace vx {
namespace {

constexpr int kBlobTimeoutSeconds = 20;

QString blobColumn(int which) { return which == 2 ? QStringLiteral("位图2") : QStringLiteral("位图"); }

// Size checks shared by both readers; false (with the message where one is due) when refused.
bool acceptableFile(const QString& filePath)
{
    const QFileInfo fi(filePath);
    if (!fi.isFile())
        return false;
    if (fi.size() > kMaxPictureBytes) {
        msgBox(filePath + QStringLiteral(" 此文件大于20M，已限制使用此文件！"), QStringLiteral("限制使用："));
        return false;
    }
    if (fi.size() < kMinPictureBytes) {
        msgBox(filePath + QStringLiteral(" 此文件太小了，可能无数据，已限制使用此文件！"), QStringLiteral("限制使用："));
        return false;
    }
    return true;
}

// Stores bytes from reader into the question's blob column; the no-row message comes
// before the file is touched.
template <typename Reader>
bool storePicture(const QString& questionId, int which, Reader&& readFile)
{
    db::DbConnection conn(app().CnnLocal, kBlobTimeoutSeconds);
    if (!conn.open())
        return false;
    bool failed = false;
    if (!db::scalar(conn, QStringLiteral("Select 发表号 From 总题库 Where ( 发表号 = ? ) LIMIT 1"), {questionId}, &failed)) {
        if (!failed)
            msgBox(QStringLiteral("数据库中没有 [") + questionId
                   + QStringLiteral("] 当前ID记录？必须先添加并保存记录，之后再保存图片数据！"));
        return false;
    }
    QByteArray bytes;
    if (!readFile(bytes))
        return false;
    return db::changedRows(conn, QStringLiteral("Update 总题库 Set %1 = ? Where ( 发表号 = ? )").arg(blobColumn(which)),
                           {bytes, questionId})
               .value_or(0)
           > 0;
}

// The blob of the question; empty when there is no row, no picture or on failure.
QByteArray storedPicture(db::DbConnection& conn, const QString& questionId, int which)
{
    const auto blob =
        db::scalar(conn, QStringLiteral("Select %1 From 总题库 Where ( 发表号 = ? ) LIMIT 1").arg(blobColumn(which)),
                   {questionId});
    return blob && !blob->isNull() ? blob->toByteArray() : QByteArray();
}

// Puts bytes into the temporary file the viewer reads next. Not synced to the disk: the
// viewer reads it back at once, and a sync (as QSaveFile makes) cost a wait for the
// disk on every picture shown. A file that holds these very bytes already (the same
// picture as before) is left as it is; any other is overwritten in place and cut to
// length rather than emptied first, because the file system starts writing a file
// emptied and written again to the disk when it is closed.
bool writeTemporaryPicture(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    if (!out.open(QIODevice::ReadWrite))
        return false;
    if (out.size() == bytes.size() && out.readAll() == bytes)
        return true;
    return out.seek(0) && out.write(bytes) == bytes.size() && out.flush() && out.resize(bytes.size());
}

} // namespace

bool DuQuTuPianShuZu(const QString& filePath, QByteArray& bytes)
{
    if (!acceptableFile(filePath))
        return false;
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray read = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    bytes = std::move(read);
    return true;
}

bool DuQuTuPianLiu(const QString& filePath, QBuffer& stream)
{
    QByteArray bytes;
    stream.close();
    if (!DuQuTuPianShuZu(filePath, bytes)) {
        stream.setData(QByteArray());
        return false;
    }
    stream.setData(bytes);
    return stream.open(QIODevice::ReadWrite);
}

bool QingChuTuPian(const QString& questionId, int which)
{
    QString set;
    switch (which) {
    case 1: set = QStringLiteral("位图 = Null"); break;
    case 2: set = QStringLiteral("位图2 = Null"); break;
    case 3: set = QStringLiteral("位图 = Null, 位图2 = Null"); break;
    default: return false;
    }
    return db::withConnection(
        app().CnnLocal, false,
        [&](db::DbConnection& conn) {
            return db::changedRows(conn, QStringLiteral("Update 总题库 Set %1 Where ( 发表号 = ? )").arg(set), {questionId})
                       .value_or(0)
                   > 0;
        },
        kBlobTimeoutSeconds);
}

bool BaoCunTuPian(const QString& questionId, const QString& filePath, int which)
{
    return storePicture(questionId, which, [&](QByteArray& bytes) { return DuQuTuPianShuZu(filePath, bytes); });
}

bool BaoCunTuPianLiu(const QString& questionId, const QString& filePath, int which)
{
    return storePicture(questionId, which, [&](QByteArray& bytes) {
        QBuffer stream;
        if (!DuQuTuPianLiu(filePath, stream))
            return false;
        bytes = stream.data();
        return true;
    });
}

bool DuChuTuPian(db::DbConnection& conn, const QString& questionId, const QString& targetPath, int which)
{
    const QByteArray bytes = storedPicture(conn, questionId, which);
    if (!bytes.isEmpty() && writeTemporaryPicture(targetPath, bytes))
        return true;
    // Never leave an earlier question's picture where the viewer will look.
    QFile::remove(targetPath);
    return false;
}

bool DuChuTuPian(const QString& questionId, const QString& targetPath, int which)
{
    db::DbConnection conn(app().CnnLocal, kBlobTimeoutSeconds);
    if (conn.open())
        return DuChuTuPian(conn, questionId, targetPath, which);
    QFile::remove(targetPath);
    return false;
}

QString LinShiTuPianWenJian(const QString& base, const QString& typeColumn)
{
    // The last three characters name the type; only a type the viewer shows gets a file.
    const QString type = typeColumn.trimmed().right(3).toLower();
    if (viewerKindOf(type.toUpper()) == ViewerKind::None)
        return {};
    return base + QLatin1Char('.') + type;
}

} // namespace vx
