// The study screen's choices on the main window: screen class and countdown; the motto.
#include "display/ScreenClass.h"
#include "support/MainWindowFixture.h"

#include <QComboBox>
#include <QRadioButton>

using namespace vx;
using vx::test::MainWindowFixture;

namespace {

// Builds the main window for a given detected screen class or clock time, uses its controls and
// reads the result from the program's global settings. Both detectedClass and the clock come from
// the fixture, and the class must be set before the window is created. This helper lists the
// numbers of the enabled options and expects each label to be enabled or disabled together with
// its option.
QList<int> enabledItems(FrmLogin& w)
{
    QList<int> items;
    for (int i = 0; i < 8; ++i) {
        auto* opt = w.findChild<QRadioButton*>(QStringLiteral("OptionXS%1").arg(i));
        auto* lab = w.findChild<QLabel*>(QStringLiteral("LabelXS%1").arg(i));
        EXPECT_EQ(opt->isEnabled(), lab->isEnabled());
        if (opt->isEnabled())
            items << i;
    }
    return items;
}

} // namespace

TEST_F(MainWindowFixture, OnlyTheScreenClassesThatFitCanBeChosen)
{
    struct Case { quint8 detected; QList<int> items; };
    // Fitting is not a matter of a higher class number: class 2 offers item 2 but not item 1,
    // while class 3 offers both. Item 0 is open in all cases.
    const Case cases[] = {{1, {0, 1}}, {2, {0, 2}}, {3, {0, 1, 2, 3}}, {6, {0, 1, 2, 3, 4}},
                          {8, {0, 1, 2, 3, 4, 5}}, {10, {0, 1, 2, 3, 4, 5, 6}}, {12, {0, 1, 2, 3, 4, 5, 6, 7}}};
    for (const Case& c : cases) {
        detectedClass = c.detected;
        // A new window for each case, because the choices are fitted to the class detected when it
        // is built.
        FrmLogin w;
        EXPECT_EQ(enabledItems(w), c.items) << int(c.detected);
        EXPECT_EQ(PingMuMoShi, c.detected);
    }
}

TEST_F(MainWindowFixture, ChoosingAScreenClassSetsTheStudyScreenSize)
{
    detectedClass = 12;
    FrmLogin& w = window();
    EXPECT_EQ(PingMuMoShi, 12);
    struct Case { int item; quint8 code; qint32 kuan, gao; };
    // Item numbers and class codes differ: item 4 stands for code 6 and item 7 for code 12. Sizes
    // are in twips, 15 to the pixel, so 15360 by 11520 is 1024 by 768. Item 0 comes after item 2,
    // which proves that it returns to the detected class 12.
    const Case cases[] = {{1, 1, 15360, 11520}, {4, 6, 20490, 11520}, {7, 12, 28800, 16200},
                          {2, 2, 19200, 10800}, {0, 12, 28800, 16200}};
    for (const Case& c : cases) {
        click(QStringLiteral("LabelXS%1").arg(c.item));
        EXPECT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("OptionXS%1").arg(c.item))->isChecked());
        EXPECT_EQ(PingMuMoShi, c.code) << c.item;
        EXPECT_EQ(XueXiKuan, c.kuan) << c.item;
        EXPECT_EQ(XueXiGao, c.gao) << c.item;
    }
    // The option itself, clicked directly, does the same.
    click(QStringLiteral("OptionXS5"));
    EXPECT_EQ(PingMuMoShi, 8);
}

TEST_F(MainWindowFixture, ADisabledScreenClassTakesNoClick)
{
    detectedClass = 2;
    FrmLogin& w = window();
    click(QStringLiteral("LabelXS1")); // 1024 x 768 is taller than a 1280 x 720 screen
    // Nothing has moved: the first option is still chosen and the height is still 10800 twips,
    // that is 720 pixels.
    EXPECT_TRUE(w.findChild<QRadioButton*>("OptionXS0")->isChecked());
    EXPECT_EQ(PingMuMoShi, 2);
    EXPECT_EQ(XueXiGao, 10800);
}

TEST_F(MainWindowFixture, CountdownSecondsFollowTheChoice)
{
    FrmLogin& w = window();
    auto* combo = w.findChild<QComboBox*>("ComboJingSai");
    ASSERT_EQ(combo->count(), 11);
    const std::pair<int, int> cases[] = {{0, 180}, {3, 90}, {10, 10}, {5, 60}};
    for (const auto& [index, seconds] : cases) {
        combo->setCurrentIndex(index);
        // Setting the index from code does not emit activated, which Qt keeps for the user's
        // choice, so it is sent by hand.
        emit combo->activated(index);
        EXPECT_EQ(app().JingSaiMiaoShu, seconds) << index;
    }
}

TEST_F(MainWindowFixture, MottoFollowsTheClockMinute)
{
    ASSERT_TRUE(db->exec("DELETE FROM 格言表"));
    // The motto number is the minute plus one: 10:59 takes 60, 11:00 takes 1 and 8:30 takes 31. At
    // 8:31 number 32 has no row, so the label is emptied.
    ASSERT_TRUE(db->exec("INSERT INTO 格言表 (编号, 格言) VALUES (1, '学而时习之'), (60, '温故而知新'), (31, '敏而好学')"));
    struct Case { QTime time; QString motto; };
    const Case cases[] = {{{10, 59}, "温故而知新"}, {{11, 0}, "学而时习之"}, {{8, 30}, "敏而好学"}, {{8, 31}, ""}};
    FrmLogin& w = window();
    for (const Case& c : cases) {
        clock.setTime(c.time);
        // The tick is called directly, so the test need not wait for the timer.
        w.TimerGY_Tick();
        EXPECT_EQ(text("LabGeYan"), c.motto) << c.time.toString().toStdString();
    }
}
