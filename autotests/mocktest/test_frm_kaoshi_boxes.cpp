// The test screen's message boxes as the program shows them: the QMessageBox notifier,
// the screen run modally as the settings window runs it, each box answered from the
// keyboard while another window takes the focus between boxes.
#include "core/MekUser.h"
#include "mocktest/KaoShiFixture.h"
#include "support/BoxAnswerer.h"

#include <functional>

using namespace vx;

namespace {

struct TestScreenBoxes : test::KaoShiFixture {};

struct BoxCase {
    const char* name;
    std::function<void(FrmKaoShi&)> act;
    QStringList titles;
};

} // namespace

TEST_F(TestScreenBoxes, EveryBoxBelongsToTheScreenThatRaisedItAndHasTheFocus)
{
    ASSERT_TRUE(question(QStringLiteral("S"), 2, QStringLiteral("B"), {QStringLiteral("一"), QStringLiteral("二")}));
    ASSERT_TRUE(testRow(QStringLiteral("S"), 1));
    const QList<BoxCase> cases = {
        {"the hand-in question, then the report", [](FrmKaoShi& s) { s.clickHandIn(); },
         {QStringLiteral("要交卷吗？"), QStringLiteral("考试成绩")}},
        {"the time running out: the report, then the time-up message",
         [](FrmKaoShi& s) {
             for (int i = 0; i < 60; ++i)
                 s.timerTick();
         },
         {QStringLiteral("考试成绩"), QStringLiteral("Lumo题库")}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(bank.setUser(QStringLiteral("已用分钟 = 89, 考题号 = '模拟考试'")));
        DuQuBenDiUser(QStringLiteral("单机用户"));
        QWidget hub; // the main window, which the focus may go back to when a box closes
        hub.show();
        FrmKaoShi window(&hub);
        ASSERT_TRUE(window.load());
        EXPECT_EQ(test::titlesOf(test::boxesRaisedIn(window, hub, [&] { c.act(window); })), c.titles);
    }
}
