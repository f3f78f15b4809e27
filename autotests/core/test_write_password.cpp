// The write password: only a set, non-empty password matches, exactly; the program
// holds its salted hash only.
#include "AppSettings.h"
#include "core/WritePassword.h"
#include "support/ScopedSeam.h"

#include <gtest/gtest.h>

using namespace vx;

// A setting that is present but empty is a case of its own: its hash is a real one, yet a
// cancelled dialog's empty answer must not match it.
TEST(WritePassword, OnlyTheExactSetPasswordMatches)
{
    const struct {
        const char* name;
        std::optional<QString> setting; // nullopt: no password set
        QString typed;
        bool matches;
    } cases[] = {
        {"unset, anything", std::nullopt, QStringLiteral("Text"), false},
        {"unset, empty answer", std::nullopt, QString(), false},
        {"empty setting, cancelled dialog", QString(), QString(), false},
        {"empty setting, anything", QString(), QStringLiteral("x"), false},
        {"right", QStringLiteral("Mek写入-9"), QStringLiteral("Mek写入-9"), true},
        {"wrong case", QStringLiteral("Mek写入-9"), QStringLiteral("mek写入-9"), false},
        {"wrong", QStringLiteral("Mek写入-9"), QStringLiteral("Mek写入-"), false},
        {"cancelled", QStringLiteral("Mek写入-9"), QString(), false},
        {"trailing blank", QStringLiteral("Mek写入-9"), QStringLiteral("Mek写入-9 "), false},
    };
    for (const auto& c : cases) {
        // Both branches install an override. The unset case passes an empty hash instead of
        // nullopt, because nullopt would put the build's own setting in force and the result would
        // depend on the build.
        const test::ScopedSeam hash(setWritePasswordHash,
                                    c.setting ? std::optional(writePasswordHashOf("pepper", *c.setting))
                                              : std::optional(WritePasswordHash{"pepper", {}}));
        EXPECT_EQ(isWritePassword(c.typed), c.matches) << c.name;
    }
}

TEST(WritePassword, TheHashIsSaltedAndNeverThePassword)
{
    const WritePasswordHash a = writePasswordHashOf("salt-a", QStringLiteral("secret"));
    const WritePasswordHash b = writePasswordHashOf("salt-b", QStringLiteral("secret"));
    // SHA-256 gives 32 bytes, which are 64 hex digits.
    EXPECT_EQ(a.sha256Hex.size(), 64);
    EXPECT_NE(a.sha256Hex, b.sha256Hex);
    EXPECT_FALSE(a.sha256Hex.contains("secret"));
    // The build's setting: an empty one (the default) holds no hash and matches nothing.
    if (QByteArray(settings::kWritePasswordHash).isEmpty()) {
        // No seam is installed here, so these calls use the build's own setting.
        EXPECT_FALSE(isWritePassword(QStringLiteral("Text")));
        EXPECT_FALSE(isWritePassword(QString()));
    } else {
        // The password behind a set hash is not known to the test, so only the length can be
        // checked.
        EXPECT_EQ(QByteArray(settings::kWritePasswordHash).size(), 64);
    }
}
