// The timed question screens' rules without windows: what a key does, the message boxes
// that hold back a minute's work until they close, and the list names of a row's codes.
#include "core/AppState.h"
#include "core/MekLieBiao5ID.h"
#include "core/QuestionSteps.h"
#include "core/ScreenBoxes.h"
#include "support/RecordingNotifier.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(TimedScreenKey, KeysAndCtrlAlonePageKeys)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        ScreenKey action;
    };
    const Case cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, ScreenKey::PictureNormal},
        {Qt::Key_F12, Qt::NoModifier, ScreenKey::PictureBig},
        {Qt::Key_Return, Qt::NoModifier, ScreenKey::Enter},
        {Qt::Key_Enter, Qt::KeypadModifier, ScreenKey::Enter},
        {Qt::Key_End, Qt::NoModifier, ScreenKey::Last},
        {Qt::Key_Home, Qt::NoModifier, ScreenKey::First},
        {Qt::Key_PageUp, Qt::NoModifier, ScreenKey::Previous},
        {Qt::Key_PageUp, Qt::ControlModifier, ScreenKey::First},
        {Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier, ScreenKey::Previous},
        {Qt::Key_PageDown, Qt::NoModifier, ScreenKey::Next},
        {Qt::Key_PageDown, Qt::ControlModifier, ScreenKey::Last},
        {Qt::Key_PageDown, Qt::ControlModifier | Qt::AltModifier, ScreenKey::Next},
        {Qt::Key_PageDown, Qt::ControlModifier | Qt::KeypadModifier, ScreenKey::Last},
        {Qt::Key_A, Qt::NoModifier, ScreenKey::None},
        {Qt::Key_Tab, Qt::NoModifier, ScreenKey::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timedScreenKey(c.key, c.mods), c.action) << c.key << ' ' << int(c.mods);
}

namespace {
// Runs a box's work while the box is up, as the timer does in its event loop.
struct BoxedNotifier : test::RecordingNotifier {
    std::function<void()> whileUp;
    void inform(const QString& text, const QString& title) override
    {
        RecordingNotifier::inform(text, title);
        if (auto f = std::exchange(whileUp, nullptr))
            f();
    }
};
} // namespace

TEST(ScreenBoxes, WorkDueBehindABoxRunsOnceWhenTheLastBoxHasClosed)
{
    BoxedNotifier notes;
    ScreenBoxes boxes;
    QStringList done;
    boxes.whenClosed([&] { done << QStringLiteral("now"); });
    EXPECT_EQ(done, QStringList{QStringLiteral("now")});

    done.clear();
    notes.whileUp = [&] {
        EXPECT_TRUE(boxes.anyOpen());
        boxes.whenClosed([&] { done << QStringLiteral("first"); });
        boxes.whenClosed([&] { done << QStringLiteral("latest"); });
        // A box opened by the box's own work: the work still waits for the outer box.
        boxes.inform(QStringLiteral("inner"), QString());
        EXPECT_TRUE(done.isEmpty());
    };
    boxes.inform(QStringLiteral("outer"), QString());
    EXPECT_EQ(done, QStringList{QStringLiteral("latest")});
    EXPECT_FALSE(boxes.anyOpen());
    EXPECT_EQ(notes.texts(), (QStringList{QStringLiteral("outer"), QStringLiteral("inner")}));

    // A question's answer is returned after the work it held back has run.
    done.clear();
    notes.answers = {false};
    EXPECT_FALSE(boxes.ask(QStringLiteral("q"), QString()));
    EXPECT_TRUE(done.isEmpty());
}

TEST(LookupNames, TheFiveListsNameTheirCodesAndUnknownCodesNameNothing)
{
    AppState& s = app();
    LookupList* lists[5] = {&s.LieWeiZhi, &s.LieJieDuan, &s.LieLeiBie, &s.LieXingZhi, &s.LieNanDu};
    for (int i = 0; i < 5; ++i) {
        lists[i]->codes = {QStringLiteral("0%1").arg(i), QStringLiteral("9%1").arg(i)};
        lists[i]->names = {QStringLiteral("名%1").arg(i), QStringLiteral("称%1").arg(i)};
    }
    const auto names = lookupNames({QStringLiteral("00"), QStringLiteral("91"), QStringLiteral("x"), QStringLiteral("03"), QString()});
    EXPECT_EQ(names[0], QStringLiteral("名0"));
    EXPECT_EQ(names[1], QStringLiteral("称1"));
    EXPECT_EQ(names[2], QString());
    EXPECT_EQ(names[3], QStringLiteral("名3"));
    EXPECT_EQ(names[4], QString());
}
