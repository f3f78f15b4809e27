#pragma once
// The general statement runners every window calls. Each opens its own connection,
// runs one statement with its values bound in placeholder order, closes everything
// and turns any failure into its failure value.
#include <QString>
#include <QVariantList>

namespace vx {

// Rows the statement returns; 0 when none; -1 on any failure (no message).
int JiLuShu(const QString& statement, const QVariantList& values = {});
// As JiLuShu, but a failure shows "无法读取本地数据库的内容！请检查数据库！" titled "数据库错误：".
int JiLuShu_TiShi(const QString& statement, const QVariantList& values = {});
// True when a row of table has column = value; false when none or on failure.
bool JiLu_CunZai(const QString& table, const QString& column, const QVariant& value);
// Rows of table satisfying condition (empty: all rows); -1 on failure.
int CountRecords(const QString& connectionString, const QString& table, const QString& condition = {},
                 const QVariantList& values = {});
// Rows affected by one statement on the local database; -1 on failure (no message).
int ExecSqlLocal(const QString& statement, const QVariantList& values = {});
// The same on the remote database CnnSql; a failure shows CuoWuXinXi and returns -1.
int ExecSqlRemote(const QString& statement, const QVariantList& values = {});

} // namespace vx
