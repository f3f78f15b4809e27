// A statement that waits for another program's lock on the local file shows the wait
// from its first moment until it is over: the program's busy pointer goes up when the
// lock is first found taken and down when the statement ends, whether it got the lock
// or gave up; a wait on another thread leaves the windows' pointer alone.
#include "core/AppState.h"
#include "platform/db/DbConnection.h"
#include "platform/db/LocalFileFault.h"
#include "platform/db/LocalFileHold.h"
#include "platform/db/Queries.h"
#include "platform/ui/LocalWaitPointer.h"
#include "support/OtherProgram.h"
#include "support/TempLocalDb.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

using namespace vx;

namespace {

constexpr int kTimeoutSeconds = 1;
constexpr qint64 kFirstMoment = 100; // ms: the sign is up before any real wait
constexpr qint64 kLetGoAfter = 300;  // ms
const QString kWrite = QStringLiteral("Update 版本表 Set 本机计数 = 本机计数 + 1");

std::optional<Qt::CursorShape> shownPointer()
{
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? std::optional<Qt::CursorShape>(c->shape()) : std::nullopt;
}

// Stands between the statements and the program's pointer, and notes when the sign
// went up and down (ms since the write began) and the pointer shown at that moment.
struct SignRecorder final : db::LocalWaitSign {
    struct Event {
        bool up;
        qint64 at;
        std::optional<Qt::CursorShape> pointer;
    };
    ui::LocalWaitPointer program; // installed first, so the recorder lies above it
    db::LocalWaitSign* below = nullptr;
    QElapsedTimer clock;
    QList<Event> events;
    std::function<void()> onUp;

    SignRecorder() : below(db::setLocalWaitSign(this)) {}
    ~SignRecorder() override { db::setLocalWaitSign(below); }
    void waitBegins() override
    {
        below->waitBegins();
        events.append({true, clock.elapsed(), shownPointer()});
        if (onUp)
            onUp();
    }
    void waitEnds() override
    {
        events.append({false, clock.elapsed(), shownPointer()});
        below->waitEnds();
    }
};

enum class Other { None, HoldsOn, LetsGo };

struct Case {
    const char* name;
    Other other;
    std::optional<int> changed; // the write's outcome
};

struct LocalWaitSignTest : ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(LocalWaitSignTest, TheBusyPointerIsUpFromTheFirstMomentOfTheWaitUntilTheStatementEnds)
{
    const Case c = GetParam();
    test::TempLocalDb file;
    ASSERT_TRUE(file.ok());
    db::DbConnection conn(app().CnnLocal, kTimeoutSeconds);
    ASSERT_TRUE(conn.open());
    std::optional<test::OtherProgram> other;
    if (c.other != Other::None) {
        other.emplace(file.path(), test::OtherProgram::Hold::OpenWrite);
        ASSERT_TRUE(other->held());
    }
    SignRecorder sign;
    std::thread letGo;
    if (c.other == Other::LetsGo)
        sign.onUp = [&] { letGo = std::thread([&] { std::this_thread::sleep_for(std::chrono::milliseconds(kLetGoAfter)); other->letGo(); }); };

    sign.clock.start();
    const std::optional<int> changed = db::changedRows(conn, kWrite);
    const qint64 took = sign.clock.elapsed();
    if (letGo.joinable())
        letGo.join();

    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(shownPointer(), std::nullopt) << "the pointer stays busy after the statement";
    if (c.other == Other::None) {
        EXPECT_TRUE(sign.events.isEmpty()) << "a write that did not wait shows no sign";
        return;
    }
    ASSERT_EQ(sign.events.size(), 2);
    EXPECT_TRUE(sign.events[0].up);
    EXPECT_LT(sign.events[0].at, kFirstMoment);
    EXPECT_EQ(sign.events[0].pointer, Qt::BusyCursor);
    EXPECT_FALSE(sign.events[1].up);
    // Still up as the statement ends: it was up for the whole wait.
    EXPECT_EQ(sign.events[1].pointer, Qt::BusyCursor);
    EXPECT_GE(sign.events[1].at, c.other == Other::LetsGo ? kLetGoAfter : kTimeoutSeconds * 1000);
    EXPECT_LE(sign.events[1].at, took);
    if (c.other == Other::HoldsOn) {
        EXPECT_EQ(db::localFileFaultOf(conn.lastSqlError()), db::LocalFileFault::InUse);
        db::setLocalFileKnownHeld(file.path(), false);
    } else {
        EXPECT_EQ(file.scalar(QStringLiteral("Select 本机计数 From 版本表")).toInt(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Waits, LocalWaitSignTest,
                         ::testing::Values(Case{"NotHeld", Other::None, 1}, Case{"GivesUp", Other::HoldsOn, std::nullopt},
                                           Case{"GetsTheLock", Other::LetsGo, 1}),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// A wait on another thread is noted there, but the windows' pointer (the GUI thread's)
// is not touched from it.
TEST(LocalWaitSign, AWaitOnAnotherThreadLeavesTheWindowsPointerAlone)
{
    test::TempLocalDb file;
    ASSERT_TRUE(file.ok());
    test::OtherProgram other(file.path(), test::OtherProgram::Hold::OpenWrite);
    ASSERT_TRUE(other.held());
    db::setLocalFileKnownHeld(file.path(), true); // a short wait
    SignRecorder sign;
    sign.clock.start();
    const QString cs = app().CnnLocal;
    std::optional<int> changed = 0;
    std::thread([&] {
        db::DbConnection conn(cs, kTimeoutSeconds);
        changed = conn.open() ? db::changedRows(conn, kWrite) : std::optional<int>(-1);
    }).join();
    EXPECT_EQ(changed, std::nullopt);
    ASSERT_EQ(sign.events.size(), 2);
    EXPECT_TRUE(sign.events[0].up);
    EXPECT_FALSE(sign.events[1].up);
    for (const SignRecorder::Event& e : sign.events)
        EXPECT_EQ(e.pointer, std::nullopt);
    EXPECT_EQ(shownPointer(), std::nullopt);
    db::setLocalFileKnownHeld(file.path(), false);
}
