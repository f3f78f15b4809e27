/*
 * Checks which addresses are handed to the desktop and what the user sees when the desktop cannot
 * open one. A scoped seam replaces the URL opener, so no browser starts, and a recording notifier
 * collects the messages. A refused address is dropped silently, while a failed opening gives one
 * message.
 */
#include "core/WebAddress.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedSeam.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(WebAddressTest, OnlyHttpAndHttpsOpen)
{
    test::RecordingNotifier notes;
    QList<QUrl> opened;
    const test::ScopedSeam opener(setUrlOpener, [&](const QUrl& u) { opened << u; return true; });
    // Upper case in the scheme and blanks around the address are accepted; a scheme without a host
    // is not.
    const std::pair<const char*, bool> cases[] = {
        {"http://example.com/a?b=1", true}, {"HTTPS://example.com", true}, {" https://example.com/ ", true},
        {"https://www.example.com/s?q=题库 下载", true}, {"https://例子.cn/", true},
        {"", false}, {"example.com", false}, {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
        {"ftp://example.com", false}, {"http://", false}, {"/usr/bin/x", false},
    };
    for (const auto& [target, opens] : cases) {
        opened.clear();
        DaKai_WangZhi(QString::fromUtf8(target));
        EXPECT_EQ(opened.size(), opens ? 1 : 0) << target;
    }
    EXPECT_TRUE(notes.messages.isEmpty()); // refused targets come from the settings row: no message
}

TEST(WebAddressTest, ADesktopThatCannotOpenTheAddressGivesItToOpenByHand)
{
    test::RecordingNotifier notes;
    int calls = 0;
    const test::ScopedSeam opener(setUrlOpener, [&](const QUrl&) { ++calls; return false; });
    DaKai_WangZhi(QStringLiteral("https://www.example.com/s?q=题库 下载"));
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(notes.messages.size(), 1);
    // The address appears as it was given, with its blank and Chinese characters unencoded, so
    // that the user can copy it.
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("系统未能打开浏览器，请在浏览器中手工打开以下网址：\r\n\r\n"
                                                     "https://www.example.com/s?q=题库 下载"));
    EXPECT_FALSE(notes.messages[0].question);

    notes.clear();
    DaKai_WangZhi(QStringLiteral("not an address")); // refused before the desktop is asked
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(notes.messages.isEmpty());
}
