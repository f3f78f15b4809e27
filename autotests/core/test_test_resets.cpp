// The test main's reset after every test and the scoped seam guards: what one test
// changes in shared state must not reach the next.
#include "core/AppState.h"
#include "core/AreaPlaceholder.h"
#include "core/Clock.h"
#include "core/Openers.h"
#include "core/WebAddress.h"
#include "core/WritePassword.h"
#include "platform/net/NetState.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedSeam.h"
#include "support/TestResets.h"

#include <gtest/gtest.h>

using namespace vx;

// Each piece of state gets a value it cannot have after a reset, and the checks then use it as the
// program would. Most fakes capture locals of this test by reference, so one left installed would
// later write to dead variables.
TEST(TestResets, CoreStateGoesBackToAFreshRun)
{
    int probed = 0, urls = 0, clockReads = 0;
    bool openerCalled = false;
    AppState& s = app();
    s.MyUserInfo.用户号 = QStringLiteral("Zol");
    s.CnnLocal = QStringLiteral("x");
    s.ShangCiBianHao = QStringLiteral("stamp");
    s.TongMiaoJiShu = 5;
    openers().openSync = [&] { openerCalled = true; };
    setClockSource([&] {
        ++clockReads;
        return QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    });
    setNetProbe([&] {
        ++probed;
        return false;
    });
    setUrlOpener([&](const QUrl&) {
        ++urls;
        return true;
    });
    setWritePasswordHash(writePasswordHashOf("salt", QStringLiteral("secret")));
    // This object lives to the end of the test, so its destructor cannot be what takes it out of
    // use before the checks.
    const test::RecordingNotifier leaked; // installed; the reset must not wait for its destructor

    test::resetCoreState();

    EXPECT_EQ(s.MyUserInfo.用户号, QString());
    EXPECT_EQ(s.CnnLocal, QString());
    EXPECT_EQ(s.ShangCiBianHao, QString());
    EXPECT_EQ(s.TongMiaoJiShu, 0);
    // Only the fake source answers with the year 2000, so another year shows that the real clock
    // is read again.
    EXPECT_NE(now().date().year(), 2000);
    IsNetConnected();
    DaKai_WangZhi(QStringLiteral("https://example.org/"));
    // The counters only go up, so a sum of 0 means that none of the three fakes was called.
    EXPECT_EQ(probed + urls + clockReads, 0);
    EXPECT_NE(&notifier(), static_cast<const Notifier*>(&leaked));
    // The setter returns the override it replaces; an empty result means that none was left.
    EXPECT_FALSE(setWritePasswordHash(std::nullopt)) << "the build's write password is back";
    // The opener table shows its notice again, through the notifier in force.
    test::RecordingNotifier notes;
    openers().openSync();
    EXPECT_FALSE(openerCalled);
    EXPECT_EQ(notes.texts(), QStringList{kNotBuiltYet});
}

TEST(TestResets, GuardsRestoreWhatTheyReplacedInReverseOrder)
{
    const auto answer = [](bool v) { return [v] { return v; }; };
    QString slot = QStringLiteral("before");
    {
        const test::ScopedSeam outer(setNetProbe, answer(false));
        const test::ScopedValue value(slot, QStringLiteral("during"));
        EXPECT_FALSE(IsNetConnected());
        EXPECT_EQ(slot, QStringLiteral("during"));
        {
            // Leaving this block must bring back the outer guard's false, not the platform's own
            // probe.
            const test::ScopedSeam inner(setNetProbe, answer(true));
            const test::ScopedValue again(slot, QStringLiteral("inner"));
            EXPECT_TRUE(IsNetConnected());
            EXPECT_EQ(slot, QStringLiteral("inner"));
        }
        EXPECT_FALSE(IsNetConnected());
        EXPECT_EQ(slot, QStringLiteral("during"));
    }
    EXPECT_EQ(slot, QStringLiteral("before"));
    EXPECT_FALSE(setNetProbe(nullptr)) << "the platform's probe is back";
}
