#pragma once
// The write password that guards the format tool's write and the developer console's
// writes and statements. The program holds only a salted SHA-256 of it (a build
// setting); an unset or empty setting refuses every answer, the empty one included.
#include <QByteArray>
#include <QString>

#include <optional>

namespace vx {

struct WritePasswordHash {
    QByteArray salt;
    QByteArray sha256Hex; // empty: no password set
};

// True only when a password is set and typed is exactly it (case-sensitive).
bool isWritePassword(const QString& typed);

// The hash of password under salt, as the build makes it.
WritePasswordHash writePasswordHashOf(const QByteArray& salt, const QString& password);

// Replaces the hash in force (nullopt: the build's); returns the previous replacement.
std::optional<WritePasswordHash> setWritePasswordHash(std::optional<WritePasswordHash> hash);

} // namespace vx
