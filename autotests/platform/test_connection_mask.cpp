// Connection strings on screen: every password value hidden whole.
#include "platform/db/ConnectionMask.h"

#include <gtest/gtest.h>

using namespace vx;

// Runs a table of connection strings through maskConnectionPasswords() and compares each result
// whole, so other entries and the case of the keys must come back unchanged.
TEST(ConnectionMask, EveryPasswordValueIsHiddenWhole)
{
    // A value in braces runs to its closing brace, so neither the semicolon in {a;b} nor the
    // doubled brace in {a}}b;c} ends it. Without a closing brace the rest of the string is hidden.
    const struct {
        QString in, out;
    } cases[] = {
        {QStringLiteral("Driver={x};Dbq=/a/b.mdb;Uid=admin;Pwd=abc;"), QStringLiteral("Driver={x};Dbq=/a/b.mdb;Uid=admin;Pwd=******;")},
        {QStringLiteral("Server=h;pwd={a;b};Max Pool Size=5"), QStringLiteral("Server=h;pwd=******;Max Pool Size=5")},
        {QStringLiteral("Server=h;PWD={a}}b;c};x=1"), QStringLiteral("Server=h;PWD=******;x=1")},
        {QStringLiteral("Uid=zol;Password=secret"), QStringLiteral("Uid=zol;Password=******")},
        {QStringLiteral("Uid=zol; password = s=e;x=1"), QStringLiteral("Uid=zol; password =******;x=1")},
        {QStringLiteral("Pwd={never closed;x=1"), QStringLiteral("Pwd=******")},
        {QStringLiteral("Pwd="), QStringLiteral("Pwd=******")},
        {QStringLiteral("Server={Pwd=x};Uid=u"), QStringLiteral("Server={Pwd=x};Uid=u")},
        {QStringLiteral("NoPwd=keep;Pwdx=keep"), QStringLiteral("NoPwd=keep;Pwdx=keep")},
        {QStringLiteral("plain text"), QStringLiteral("plain text")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::maskConnectionPasswords(c.in), c.out) << c.in.toStdString();
}
