/*
 * Checks a typed password by hashing it with the stored salt and comparing the hex digests. The
 * stored pair comes from the build settings unless setWritePasswordHash has put a replacement in
 * force, and it is looked up afresh at each check.
 */
#include "core/WritePassword.h"

#include "AppSettings.h"

#include <QCryptographicHash>
#include <utility>

namespace vx {
namespace {

std::optional<WritePasswordHash>& replacement()
{
    static std::optional<WritePasswordHash> hash;
    return hash;
}

WritePasswordHash inForce()
{
    // A replacement wins even when its hash is empty; that refuses every password and does not
    // fall back to the build's.
    if (replacement())
        return *replacement();
    return {QByteArray(settings::kWritePasswordSalt), QByteArray(settings::kWritePasswordHash)};
}

// Compares every byte whatever the first difference, so the time says nothing.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

WritePasswordHash writePasswordHashOf(const QByteArray& salt, const QString& password)
{
    // An empty password gets an empty hash, the same mark that isWritePassword reads as no
    // password set.
    if (password.isEmpty())
        return {salt, {}};
    return {salt, QCryptographicHash::hash(salt + password.toUtf8(), QCryptographicHash::Sha256).toHex()};
}

bool isWritePassword(const QString& typed)
{
    const WritePasswordHash stored = inForce();
    if (stored.sha256Hex.isEmpty() || typed.isEmpty())
        return false;
    // toHex() writes lower-case digits, so the stored digest is lowered to let an upper-case
    // setting match.
    return sameBytes(writePasswordHashOf(stored.salt, typed).sha256Hex, stored.sha256Hex.toLower());
}

std::optional<WritePasswordHash> setWritePasswordHash(std::optional<WritePasswordHash> hash)
{
    return std::exchange(replacement(), std::move(hash));
}

} // namespace vx
