// The link test with its fall-back, the version read and the remote picture read.
#include "core/MekSqlKu.h"

#include "core/RemoteSession.h"

#include "core/AppState.h"
#include "core/PictureStore.h"
#include "core/RemoteSession.h"
#include "platform/db/ConnectionString.h"
#include "core/Logging.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "platform/notify/Notifier.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vx {
namespace {

// Picture blobs may be large: they get the longer statement time-out.
constexpr int kBlobTimeoutSeconds = 20;

// A file name built from stored data takes its extension only from the picture store's
// fixed list of picture and media types.
bool isKnownMediaSuffix(const QString& suffix)
{
    return !suffix.isEmpty() && LinShiTuPianWenJian(QString(), suffix) == QLatin1Char('.') + suffix.toLower();
}

QString lanPatchHint()
{
    return QStringLiteral("\r\n\r\n如在局域网内部，可安装【微软局域网及互联网数据补丁SQLNCLI.MSI】后再试！");
}

} // namespace

bool ReadUx4SqlVersion(const QString& connectionString)
{
    AppState& s = app();
    float verUx4 = 0;
    float verSql = 0;
    QDateTime now;
    if (const auto row = db::firstRow(connectionString, QStringLiteral("SELECT * FROM ReadUx4SqlVersion()"));
        row && !row->value(0).isNull() && !row->value(1).isNull()) {
        verUx4 = row->value(0).toFloat();
        verSql = row->value(1).toFloat();
        now = db::toDateTime(row->value(2));
    }
    const bool ok = now.isValid();
    s.YuanChengVerUx4 = ok ? verUx4 : 0;
    s.YuanChengVerSql = ok ? verSql : 0;
    s.SqlNow = ok ? now : db::unsetDate();
    return ok;
}

bool CeShiYcSql(const QString& connectionString)
{
    const QString copy = connectionString;
    return ReadUx4SqlVersion(copy);
}

bool LianJieYcSql()
{
    AppState& s = app();
    if (ReadUx4SqlVersion(s.CnnSql))
        return true;
    if (s.CnnSql2 == s.CnnSql) {
        qCWarning(lcRemote) << "the remote database does not answer and there is no other connection to try";
        msgBox(QStringLiteral("备用【远程数据库连接串】也无法使用? 远程服务器无法应答！") + lanPatchHint());
        return false;
    }
    // The backup stays in use for the rest of the run; the primary is not tried again.
    qCWarning(lcRemote) << "the remote database does not answer; the backup connection is used from now on";
    s.CnnSql = s.CnnSql2;
    if (ReadUx4SqlVersion(s.CnnSql2))
        return true;
    qCWarning(lcRemote) << "the backup connection does not answer either";
    msgBox(QStringLiteral("两个【远程数据库连接串】都无法使用? 远程服务器无法应答！ ") + lanPatchHint());
    return false;
}

bool DuChuYcTuPian(const QString& questionId, const QString& file, int which)
{
    if (file.isEmpty() || !isKnownMediaSuffix(QFileInfo(file).suffix()))
        return false;
    // The server hands out only pictures of the examinee's own exam set.
    bool failed = true; // stays so when the connection does not open
    const auto row = db::withConnection(
        app().CnnSql, std::optional<QSqlRecord>(),
        [&](db::DbConnection& conn) {
            return db::firstRow(conn, QStringLiteral("SELECT * FROM KaoShi_TuPian(?, ?, ?)"),
                                {examSession(), questionId, which == 2 ? 2 : 1}, &failed);
        },
        kBlobTimeoutSeconds);
    if (failed)
        return false; // the server could not be asked: the old file stays
    if (row && !row->value(2).isNull()) {
        const QByteArray bytes = row->value(2).toByteArray();
        QSaveFile out(file);
        if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit())
            return true;
    }
    // No such question, no picture, or the write failed: no stale picture is left behind.
    QFile::remove(file);
    return false;
}

QString SiYouFuWuQiChuan(const QString& host, const QString& password)
{
    if (!db::isSafeHost(host, 16))
        return {};
    return QStringLiteral("Provider=sqloledb;Server=") + host
        + QStringLiteral("\\VOZER2008,3873;database=ZolVexa100;Uid=zol;Pwd=") + db::quoteConnectionValue(password)
        + QStringLiteral(";Max Pool Size=512");
}

} // namespace vx
