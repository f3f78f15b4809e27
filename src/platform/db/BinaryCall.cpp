/*
 * Runs one SQL statement straight through libpq on the connection that Qt's PostgreSQL driver has
 * open. sendBinary turns the values into parameters and sends them, firstRowOfSent reads the
 * answer to its end and makes a record of the first row, and firstRowBinary does both in turn. The
 * libpq functions come from a table resolved at run time; each step checks that table and the
 * driver's handle before it goes on. Once a statement is sent, its answer must be read before the
 * connection can carry another one.
 */
#include "platform/db/BinaryCall.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbLog.h"

#include <QLibrary>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QtEndian>

#include <libpq-fe.h>

#include <vector>

namespace vx::db {
namespace {

constexpr Oid kByteaOid = 17;
constexpr Oid kByteaArrayOid = 1001;
constexpr int kTextFormat = 0, kBinaryFormat = 1;

// The few libpq calls, taken from the library the PostgreSQL driver has loaded already:
// the program maps libpq (and its TLS and Kerberos libraries) only once it connects.
struct LibPq {
    // decltype only names the function's type, so these members add no link-time need for libpq. A
    // pointer stays null when its symbol was not found.
    decltype(&PQsendQueryParams) sendQueryParams = nullptr;
    decltype(&PQgetResult) getResult = nullptr;
    decltype(&PQerrorMessage) errorMessage = nullptr;
    decltype(&PQresultStatus) resultStatus = nullptr;
    decltype(&PQntuples) ntuples = nullptr;
    decltype(&PQnfields) nfields = nullptr;
    decltype(&PQfname) fname = nullptr;
    decltype(&PQgetvalue) getvalue = nullptr;
    decltype(&PQgetlength) getlength = nullptr;
    decltype(&PQgetisnull) getisnull = nullptr;
    decltype(&PQresultErrorField) errorField = nullptr;
    decltype(&PQclear) clear = nullptr;
    decltype(&PQstatus) status = nullptr;

    // One missing function makes the whole table unusable, so a caller that has checked ok() may
    // call through any member.
    bool ok() const { return sendQueryParams && getResult && errorMessage && resultStatus && ntuples && nfields && fname && getvalue && getlength && getisnull && errorField && clear && status; }
};

const LibPq& libPq()
{
    // Filled once, on first use, and kept for the life of the process: a failed load leaves every
    // pointer null and is not tried again.
    static const LibPq pq = [] {
        LibPq p;
        QLibrary lib(QStringLiteral("pq"), 5);
        if (!lib.load())
            return p;
        p.sendQueryParams = reinterpret_cast<decltype(p.sendQueryParams)>(lib.resolve("PQsendQueryParams"));
        p.getResult = reinterpret_cast<decltype(p.getResult)>(lib.resolve("PQgetResult"));
        p.errorMessage = reinterpret_cast<decltype(p.errorMessage)>(lib.resolve("PQerrorMessage"));
        p.resultStatus = reinterpret_cast<decltype(p.resultStatus)>(lib.resolve("PQresultStatus"));
        p.ntuples = reinterpret_cast<decltype(p.ntuples)>(lib.resolve("PQntuples"));
        p.nfields = reinterpret_cast<decltype(p.nfields)>(lib.resolve("PQnfields"));
        p.fname = reinterpret_cast<decltype(p.fname)>(lib.resolve("PQfname"));
        p.getvalue = reinterpret_cast<decltype(p.getvalue)>(lib.resolve("PQgetvalue"));
        p.getlength = reinterpret_cast<decltype(p.getlength)>(lib.resolve("PQgetlength"));
        p.getisnull = reinterpret_cast<decltype(p.getisnull)>(lib.resolve("PQgetisnull"));
        p.errorField = reinterpret_cast<decltype(p.errorField)>(lib.resolve("PQresultErrorField"));
        p.clear = reinterpret_cast<decltype(p.clear)>(lib.resolve("PQclear"));
        p.status = reinterpret_cast<decltype(p.status)>(lib.resolve("PQstatus"));
        return p; // the library stays loaded: the driver holds it too
    }();
    return pq;
}

} // namespace

PGconn* pgConnection(DbConnection& conn)
{
    if (!conn.isOpen() || conn.isLocal())
        return nullptr;
    // The handle holds a PGconn* by value, so constData() points at that pointer and is read
    // through one more level. The driver goes on owning the connection; callers must not finish
    // it.
    const QVariant handle = conn.database().driver()->handle();
    // Qt names the type by libpq's typedef or by the struct behind it, by version.
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

bool connectionLost(DbConnection& conn)
{
    const LibPq& pq = libPq();
    PGconn* pg = pgConnection(conn);
    // PQstatus reports the state libpq has already noted and sends nothing, so a dropped link
    // shows only after some call has failed on it.
    return pg && pq.ok() && pq.status(pg) == CONNECTION_BAD;
}

namespace {

void appendInt32(QByteArray& out, qint32 n)
{
    // PostgreSQL's binary formats carry integers in network byte order: 17 goes out as 00 00 00
    // 11.
    char be[4];
    qToBigEndian(n, be);
    out.append(be, 4);
}

// One parameter as libpq takes it; the bytes live in the owning list.
struct Param {
    QByteArray bytes;
    bool null = false;
    Oid type = 0; // 0: the server infers it from the statement
    int format = kTextFormat;
};

Param param(const QVariant& v)
{
    // Tested before the Null check, so a variant of this type travels as an array and an empty
    // list becomes an empty array, not a Null.
    if (v.metaType() == QMetaType::fromType<QByteArrayList>())
        return {byteaArrayBinary(v.value<QByteArrayList>()), false, kByteaArrayOid, kBinaryFormat};
    if (!v.isValid() || v.isNull())
        return {{}, true, 0, kTextFormat};
    if (v.metaType().id() == QMetaType::QByteArray)
        return {v.toByteArray(), false, kByteaOid, kBinaryFormat};
    // Type 0 lets the statement give the text its meaning: the string 42 becomes an integer where
    // $1 is compared with an integer column.
    return {v.toString().toUtf8(), false, 0, kTextFormat};
}

// A failed call as the driver reports a failed statement (its SQLSTATE as the engine's
// code), logged and kept on the connection (DbConnection::lastSqlError).
void noteFailure(const LibPq& pq, DbConnection& conn, const QString& statement, const PGresult* result, PGconn* pg)
{
    // With a result, the message comes from that result; without one, only the connection can
    // tell. The strings belong to libpq, so they are copied into the QSqlError while result is
    // still alive.
    const char* message = result ? pq.errorField(result, PG_DIAG_MESSAGE_PRIMARY) : pg ? pq.errorMessage(pg) : nullptr;
    const char* state = result ? pq.errorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QSqlError error(QStringLiteral("binary call failed"), QString::fromUtf8(message ? message : "no answer"),
                          QSqlError::StatementError, QString::fromLatin1(state ? state : ""));
    logStatementError(statement, error);
    conn.noteOutcome(error);
}

} // namespace

QByteArray byteaArrayBinary(const QByteArrayList& blobs)
{
    QByteArray out;
    // 20 bytes are the header with one dimension: three fixed integers, then the element count and
    // the lower bound. Each element adds a 4-byte length and its bytes, so a 2-byte blob and a
    // Null need 20 + 6 + 4 = 30. An empty list writes only the first 12.
    qint64 size = 20;
    bool anyNull = false;
    for (const QByteArray& b : blobs) {
        size += 4 + b.size();
        anyNull = anyNull || b.isNull();
    }
    out.reserve(size);
    appendInt32(out, blobs.isEmpty() ? 0 : 1); // dimensions
    appendInt32(out, anyNull ? 1 : 0);         // has Nulls
    appendInt32(out, static_cast<qint32>(kByteaOid));
    if (!blobs.isEmpty()) {
        appendInt32(out, static_cast<qint32>(blobs.size()));
        appendInt32(out, 1); // lower bound
    }
    for (const QByteArray& b : blobs) {
        // Length -1 marks a Null element and no bytes follow it; an empty but non-null blob has
        // length 0.
        appendInt32(out, b.isNull() ? -1 : static_cast<qint32>(b.size()));
        out.append(b);
    }
    return out;
}

bool sendBinary(DbConnection& conn, const QString& statement, const QVariantList& values)
{
    const LibPq& pq = libPq();
    PGconn* pg = pgConnection(conn);
    if (!pg || !pq.ok())
        return false;
    // params owns the bytes that data points into, so it must be complete before the pointers are
    // taken and must outlive the send call.
    std::vector<Param> params;
    params.reserve(values.size());
    for (const QVariant& v : values)
        params.push_back(param(v));
    std::vector<Oid> types;
    std::vector<const char*> data;
    std::vector<int> lengths, formats;
    for (const Param& p : params) {
        types.push_back(p.type);
        // A null pointer is what makes the parameter Null for libpq; an empty value still has a
        // valid pointer and arrives as an empty value.
        data.push_back(p.null ? nullptr : p.bytes.constData());
        lengths.push_back(static_cast<int>(p.bytes.size()));
        formats.push_back(p.format);
    }
    // libpq copies the parameters into its own buffer before this returns.
    const QByteArray text = statement.toUtf8();
    // The format before the closing parenthesis is that of the result: columns come back as text
    // even when parameters went out as binary. A return of 1 means only that the statement was
    // sent; an error from the server shows up in firstRowOfSent.
    if (pq.sendQueryParams(pg, text.constData(), static_cast<int>(params.size()), types.data(), data.data(),
                           lengths.data(), formats.data(), kTextFormat) == 1)
        return true;
    noteFailure(pq, conn, statement, nullptr, pg);
    return false;
}

std::optional<QSqlRecord> firstRowOfSent(DbConnection& conn, const QString& statement)
{
    const LibPq& pq = libPq();
    PGconn* pg = pgConnection(conn);
    if (!pg || !pq.ok())
        return std::nullopt;
    // The statement's result, then the end of its answer (a Null result).
    PGresult* result = pq.getResult(pg);
    // Reading on until Null frees the connection for its next statement. The first result is kept
    // and later ones are cleared; if the first is already Null, the loop does not run.
    while (PGresult* more = result ? pq.getResult(pg) : nullptr)
        pq.clear(more);
    // Only a row set counts as success, even one with no rows, so a statement that changes data
    // needs a RETURNING clause.
    if (!result || pq.resultStatus(result) != PGRES_TUPLES_OK) {
        // Must come before the clear, since the error fields it reads live inside result.
        noteFailure(pq, conn, statement, result, pg);
        if (result)
            pq.clear(result);
        return std::nullopt;
    }
    // Wipes the error of an earlier statement, so that no value returned together with an invalid
    // lastSqlError means there was no row.
    conn.noteOutcome(QSqlError());
    std::optional<QSqlRecord> row;
    if (pq.ntuples(result) > 0) {
        QSqlRecord record;
        for (int c = 0; c < pq.nfields(result); ++c) {
            record.append(QSqlField(QString::fromUtf8(pq.fname(result, c)), QMetaType::fromType<QString>()));
            // A Null column keeps its field without a value, so it can be told from an empty
            // string.
            if (!pq.getisnull(result, 0, c))
                record.setValue(c, QString::fromUtf8(pq.getvalue(result, 0, c), pq.getlength(result, 0, c)));
        }
        row = record;
    }
    pq.clear(result);
    return row;
}

std::optional<QSqlRecord> firstRowBinary(DbConnection& conn, const QString& statement, const QVariantList& values)
{
    if (!sendBinary(conn, statement, values))
        return std::nullopt;
    return firstRowOfSent(conn, statement);
}

} // namespace vx::db
