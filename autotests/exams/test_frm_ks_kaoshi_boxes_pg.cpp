// The exam screen's message boxes as the program shows them: the QMessageBox notifier,
// the always-on-top screen run modally as the login runs it, each box answered from the
// keyboard while another window takes the focus between boxes.
#include "KsKaoShiFixture.h"

#include "support/BoxAnswerer.h"

#include <functional>

using namespace vx;

namespace {

class ExamScreenBoxes : public test::KsKaoShiTest {};

struct BoxCase {
    const char* name;
    std::function<void(FrmKsKaoShi&)> act;
    QStringList titles;
    QString lastText; // checked when given
};

} // namespace

TEST_F(ExamScreenBoxes, EveryBoxBelongsToTheScreenThatRaisedItAndHasTheFocus)
{
    ASSERT_TRUE(question(QStringLiteral("s"), 2, QStringLiteral("B")));
    ASSERT_EQ(drawSet({0, 0, 1, 0, 0, 0}), 1);
    const QList<BoxCase> cases = {
        {"the hand-in question, then the report", [](FrmKsKaoShi& s) { s.clickHandIn(); },
         {QStringLiteral("是要交卷吗？"), kAppTitle}, {}},
        {"the time running out: the report, then the time-up message",
         [](FrmKsKaoShi& s) {
             for (int i = 0; i < 60; ++i)
                 s.timerTick();
         },
         {kAppTitle, kAppTitle},
         QStringLiteral("考试时间已用完，已完成强制交卷！")},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(setExaminee(QStringLiteral("已用分钟 = 89, 考毕否 = false")));
        login();
        QWidget hub; // the login window, which the focus may go back to when a box closes
        hub.show();
        FrmKsKaoShi window;
        window.load();
        ASSERT_TRUE(window.examMode());
        ASSERT_TRUE(pass(60)); // the server's clock reaches the limit with the next minute
        const QList<test::ShownBox> boxes = test::boxesRaisedIn(window, hub, [&] { c.act(window); });
        EXPECT_EQ(test::titlesOf(boxes), c.titles);
        if (!c.lastText.isEmpty() && !boxes.isEmpty()) {
            EXPECT_EQ(boxes.constLast().text, c.lastText);
        }
    }
}
