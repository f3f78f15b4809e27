#pragma once
// The developer console's three operations on the local file or the server, without a
// widget. Table, field, condition and statement are used as typed: running them is the
// console's job. A local connection string works on the file, any other on the server
// through its checked functions (MekSqlKu.h), which verify "Mek" at level 9.
#include <QString>

#include <optional>

namespace vx {

struct ConsoleResult {
    enum class Outcome { Done, Refused, Failed };
    Outcome outcome = Outcome::Failed;
    int rows = 0;  // Done: the rows written or affected
    QString error; // Failed: the engine's or the server's description
};

// A read: Done with value (no value for a Null or binary field, which the text buffer
// cannot hold), Refused, or Failed with the engine's or the server's description.
struct ConsoleRead : ConsoleResult {
    std::optional<QString> value;
};

// The field of the first row the condition selects ("Select field As ZiDuan From table
// condition", limited to one row after the condition), as text: "" when no row.
ConsoleRead consoleReadField(const QString& connectionString, const QString& table, const QString& field,
                             const QString& condition);

// Writes value into the field of every row the condition selects, in one transaction.
ConsoleResult consoleWriteField(const QString& connectionString, const QString& table, const QString& field,
                                const QString& condition, const QString& value);

// Runs one statement; rows: the records it affected.
ConsoleResult consoleRunStatement(const QString& connectionString, const QString& statement);

} // namespace vx
