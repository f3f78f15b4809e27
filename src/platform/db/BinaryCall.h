#pragma once
// A statement on an open PostgreSQL connection whose blobs travel as binary parameters.
// Qt's QPSQL writes every bound value into the statement's text, a blob as escaped hex
// twice its size that the server must lex again, so a batch of pictures cost several
// times the time of its bytes. Here the statement goes through libpq on the same
// connection (and so inside whatever transaction it has begun) with its parameters
// apart from the text: a QByteArray as bytea and a QByteArrayList as bytea[] in
// PostgreSQL's binary form, every other value as text. A failure is logged as
// DbConnection::exec logs one (the statement's text, never a value) and kept on the
// connection as exec keeps one (lastSqlError, with the server's SQLSTATE).
#include <QByteArrayList>
#include <QSqlRecord>
#include <QVariantList>

#include <optional>

struct pg_conn;

namespace vx::db {

class DbConnection;

// The driver's libpq connection of an open PostgreSQL connection (QSqlDriver::handle()
// of QPSQL), or null.
pg_conn* pgConnection(DbConnection& conn);

// Whether conn is a PostgreSQL connection that the server or the network has dropped:
// asked after a failure, it tells a lost connection from a statement the server refused.
bool connectionLost(DbConnection& conn);

// The first row of statement ($1, $2, ... for the values) as text values by column name
// (read with db::field); no value when there is no row, on any failure, or when conn is
// not a PostgreSQL connection. A Null QByteArray in a list is a Null element.
std::optional<QSqlRecord> firstRowBinary(DbConnection& conn, const QString& statement, const QVariantList& values);

// The same call in two steps, so that the caller can go on with its own work while the
// server runs the statement: sendBinary sends it (false, logged, when it could not be
// sent) and firstRowOfSent waits for its answer, as firstRowBinary gives it. Nothing else
// may use conn in between.
bool sendBinary(DbConnection& conn, const QString& statement, const QVariantList& values);
std::optional<QSqlRecord> firstRowOfSent(DbConnection& conn, const QString& statement);

// The bytea[] binary form of blobs (one dimension, lower bound 1), as array_recv reads it.
QByteArray byteaArrayBinary(const QByteArrayList& blobs);

} // namespace vx::db
