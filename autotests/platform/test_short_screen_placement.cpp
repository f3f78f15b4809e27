// Windows placed for short screens move at every activation, not only when first shown.
#include "platform/ui/ShortScreen.h"
#include "platform/ui/ShortScreenPlacement.h"

#include <QDialog>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

using namespace vx;

TEST(ShortScreenPlacement, EachActivationMovesTheWindowToItsTopAndKeepsItsLeft)
{
    struct Case {
        const char* name;
        ui::ShortScreenTop top;
        std::optional<int> expected; // below the screen's top; none: stays where it was
    };
    QDialog probe;
    const Case cases[] = {
        {"the common rule", {}, ui::topEdgeOfShortScreen(&probe)},
        {"the top edge", [] { return std::optional<int>(0); }, 0},
        {"below the top edge", [] { return std::optional<int>(30); }, 30},
        {"a tall screen", [] { return std::optional<int>(); }, std::nullopt},
    };
    // The offscreen platform keeps no frame above the screen's top, and the first
    // activation comes before the frame is known there: the smoke suite checks those
    // on real windows. Here a window already shown is activated again and again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog window;
        QDialog other;
        other.show();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ui::placeOnShortScreen(&window, c.top);
        const int screenTop = window.screen()->geometry().top();
        for (const QPoint& movedTo : {QPoint(60, 150), QPoint(90, 210)}) {
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            window.move(movedTo);
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            EXPECT_EQ(window.pos(), QPoint(movedTo.x(), c.expected ? screenTop + *c.expected : movedTo.y()));
        }
    }
}

TEST(ShortScreenPlacement, TheCommonRuleIsTheTopEdgeOfScreensUpTo768PixelsHigh)
{
    QDialog window;
    const int height = window.screen()->geometry().height();
    EXPECT_EQ(ui::topEdgeOfShortScreen(&window), height <= 768 ? std::optional<int>(0) : std::nullopt);
}

TEST(ShortScreenPlacement, ShortScreensAreAtMost768PixelsHighAndVeryShortOnesAtMost720)
{
    const struct {
        int pixels;
        bool isShort, veryShort;
    } cases[] = {{600, true, true}, {720, true, true}, {721, true, false}, {768, true, false},
                 {769, false, false}, {1080, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(ui::isShortScreen(c.pixels), c.isShort) << c.pixels;
        EXPECT_EQ(ui::isVeryShortScreen(c.pixels), c.veryShort) << c.pixels;
        EXPECT_EQ(ui::isShortScreenTwips(c.pixels * ui::kTwipsPerPixel), c.isShort) << c.pixels;
    }
    EXPECT_TRUE(ui::isShortScreenTwips(11520));
    EXPECT_FALSE(ui::isShortScreenTwips(11535));
}
