#pragma once
// What a server connection asks for when it opens, beyond host, port, database and user:
// the client certificate the shared role logs in with, and every session setting the
// program relies on. The settings travel in the connection's start-up options, which
// PostgreSQL ranks above any default stored for the role or the database, so a default
// that a hostile client set for the shared role (a search path, a time-out, read-only
// transactions) never reaches the program's sessions; DISCARD ALL, before a pooled
// connection is kept, goes back to them too.
#include "platform/db/ConnectionString.h"

#include <QString>

namespace vx::db {

// The folder holding the client certificate (zol.crt) and its key (zol.key): the one
// the environment variable VX_CLIENT_CERT_DIR names, else the build setting
// VX_CLIENT_CERT_DIR, else the program folder.
QString clientCertificateDir();

// Qt's QPSQL connect options for info (libpq keywords): the connect time-out, the TLS
// mode, the client certificate and key in certDir (left out when certDir is empty or
// cannot be passed unchanged; the server then refuses the shared role) and the session
// settings, statement_timeout among them.
QString serverConnectOptions(const ConnectionInfo& info, int statementTimeoutMs, const QString& certDir);

} // namespace vx::db
