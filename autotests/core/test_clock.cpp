// The one clock: the system's time by default, a test clock while one lives, and the
// readers that take their time from it.
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/MekSqlKu.h"
#include "core/RecordIds.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace std::chrono_literals;

TEST(Clock, ATestClockStandsInWhileItLives)
{
    const QDateTime start(QDate(2012, 8, 23), QTime(14, 5, 9));
    {
        test::TestClock clock(start);
        EXPECT_EQ(now(), start);
        EXPECT_EQ(now(), start) << "a test clock stands still";
        clock.advance(90s);
        EXPECT_EQ(now(), QDateTime(QDate(2012, 8, 23), QTime(14, 6, 39)));
        clock.advance(10h);
        EXPECT_EQ(now(), QDateTime(QDate(2012, 8, 24), QTime(0, 6, 39))) << "across midnight";
        clock.setTime(QTime(8, 30));
        EXPECT_EQ(now(), QDateTime(QDate(2012, 8, 24), QTime(8, 30)));
        {
            test::TestClock inner(QDateTime(QDate(2031, 1, 1), QTime(0, 0)));
            EXPECT_EQ(now().date(), QDate(2031, 1, 1));
        }
        EXPECT_EQ(now(), QDateTime(QDate(2012, 8, 24), QTime(8, 30))) << "the outer clock is back";
    }
    // The system clock again.
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime read = now();
    EXPECT_LE(before, read);
    EXPECT_LE(read, QDateTime::currentDateTime());
    EXPECT_FALSE(setClockSource(nullptr)) << "the system clock is reported as empty";
}

TEST(Clock, RecordIdsAndTheRemoteStateReadIt)
{
    test::TestClock clock(QDateTime(QDate(2012, 8, 23), QTime(14, 5, 9)));
    ResetYcSqlInfo();
    EXPECT_EQ(app().SqlNow, clock.time());
    EXPECT_EQ(XinBianHao(QStringLiteral("u")), QStringLiteral("uK128NE050900"));
    EXPECT_EQ(XinBianHao(QStringLiteral("u")), QStringLiteral("uK128NE050901"));
    clock.advance(1min);
    EXPECT_EQ(XinBianHao(QStringLiteral("u")), QStringLiteral("uK128NE060900"));
    // The count of one second is a global record: a reset starts it again.
    clock.advance(-1min);
    resetAppState();
    EXPECT_EQ(XinBianHao(QStringLiteral("u")), QStringLiteral("uK128NE050900"));
}
