/*
 * Creates the temporary program folder with its database file and points the global state at it.
 * The constructor resets the state, makes the picture folders and the database, then calls use();
 * the destructor resets the state again. The statement helpers bypass that state: each opens its
 * own connection from path(), so they keep addressing this object's file even while use() of
 * another object is in force.
 */
#include "support/TempLocalDb.h"

#include "AppSettings.h"
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "platform/db/DbConnection.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSqlRecord>
#include <QSqlQuery>

namespace vx::test {

TempLocalDb::TempLocalDb(bool withBaseData)
{
    // The reset has to come first: use() assigns just the paths, the password and the connection
    // string, so other fields would keep what an earlier test left. Without a valid folder the
    // constructor stops here and ok() stays false.
    resetAppState();
    if (!m_dir.isValid())
        return;
    QDir(m_dir.path()).mkpath(QStringLiteral("VxPicS"));
    QDir(m_dir.path()).mkpath(QStringLiteral("KsPicS"));
    m_ok = createLocalDatabase(path(), nullptr, withBaseData);
    use();
}

void TempLocalDb::use() const
{
    AppState& s = app();
    s.ChengXuMuLu = programDir();
    s.ShiTiTuMuLu = s.ChengXuMuLu + QStringLiteral("VxPicS/");
    s.KaoShiTuMuLu = s.ChengXuMuLu + QStringLiteral("KsPicS/");
    s.LinShiTu1 = s.ShiTiTuMuLu + QStringLiteral("MyTempTu01");
    s.LinShiTu2 = s.ShiTiTuMuLu + QStringLiteral("MyTempTu02");
    s.ShuJuKuWenJian = path();
    s.ShuJuKuMiMa = QString::fromUtf8(settings::kDbPassword);
    s.CnnLocal = localConnectionString(path(), s.ShuJuKuMiMa);
}

// The body runs before the members are destroyed, so the state is reset while the folder still
// exists; m_dir's destructor then removes it.
TempLocalDb::~TempLocalDb() { resetAppState(); }

QString TempLocalDb::programDir() const { return m_dir.path() + QLatin1Char('/'); }
QString TempLocalDb::path() const { return programDir() + QStringLiteral("Vexa100.mdb"); }

bool TempLocalDb::exec(const QString& sql, const QVariantList& values) const
{
    db::DbConnection conn(localConnectionString(path(), {}));
    QSqlQuery q;
    return conn.open() && conn.exec(q, sql, values);
}

QVariant TempLocalDb::scalar(const QString& sql, const QVariantList& values) const
{
    db::DbConnection conn(localConnectionString(path(), {}));
    QSqlQuery q;
    // A failed connection, a failed statement and an empty result all give the same invalid
    // QVariant.
    if (!conn.open() || !conn.exec(q, sql, values) || !q.next())
        return {};
    return q.value(0);
}

QString TempLocalDb::digest() const
{
    db::DbConnection conn(localConnectionString(path(), {}));
    QSqlQuery tables;
    // Name order keeps the digest independent of the order in which the tables were created.
    if (!conn.open() || !conn.exec(tables, QStringLiteral("Select name From sqlite_master Where type = 'table' Order By name")))
        return {};
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& t : names) {
        QSqlQuery rows;
        if (!conn.exec(rows, QStringLiteral("Select * From \"%1\" Order By rowid").arg(t)))
            return {};
        hash.addData(t.toUtf8());
        while (rows.next()) {
            for (int c = 0; c < rows.record().count(); ++c) {
                const QVariant v = rows.value(c);
                hash.addData(v.isNull() ? QByteArray("\0N") : v.toByteArray() + QByteArray("\0", 1));
            }
            hash.addData(QByteArray("\n"));
        }
    }
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace vx::test
