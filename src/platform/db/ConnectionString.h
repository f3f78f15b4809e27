#pragma once
// Connection strings keep their ADO form ("Key=value;Key={va;lue};...") in the settings
// row and in memory. This parser maps them onto what Qt SQL needs: a local string
// (an Access driver or a "Dbq=" file) becomes QSQLITE on that file, any other string
// QPSQL on host and port.
#include <QString>

namespace vx::db {

struct ConnectionInfo {
    enum class Kind { Local, Remote };
    Kind kind = Kind::Remote;
    QString file;          // Local: the database file
    QString host;          // Remote: host name or address, instance name dropped
    int port = 5432;       // Remote: the number after the comma in Server=host\instance,port
    QString database;
    QString user;
    QString password;
    int connectTimeout = 15; // seconds ("Connect Timeout")
    int maxPoolSize = 0;     // Remote: "Max Pool Size"; 0 (or "Pooling=false"): no pooling
    QString sslMode;         // Remote: libpq sslmode, from the build setting and the host

    bool isLocal() const { return kind == Kind::Local; }
};

// Total: never fails; unknown keys are ignored, a malformed port keeps the default.
ConnectionInfo parseConnectionString(const QString& text);

// The TLS mode for a server at host, given the configured mode (the build setting):
// a loopback host (localhost, 127.x.x.x, ::1) or a socket folder keeps "prefer" where
// the configured mode only asks for encryption ("require"), since its traffic never
// leaves the machine; every other host, and every mode, is taken as configured.
QString sslModeFor(const QString& host, const QString& configured);
bool isLoopbackHost(const QString& host);

// Quotes a value for an ADO string: braces when it holds ';', '{', '}' or edge blanks.
QString quoteConnectionValue(const QString& value);

// A host typed by a user: only letters, digits, '.', '-', ':' and at most maxLength characters.
bool isSafeHost(const QString& host, int maxLength = 16);

} // namespace vx::db
