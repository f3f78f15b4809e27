// The whole road of a simulated test: the settings window draws a five-question test of
// the current paper, the test screen takes every kind of answer, counts a minute and
// hands in with the report, then shows the review and leaves.
#include "core/Openers.h"
#include "mocktest/FrmSetKS.h"
#include "mocktest/KaoShiFixture.h"
#include "mocktest/MockTestOpener.h"
#include "support/ScopedSeam.h"

#include <QApplication>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <functional>

using namespace vx;

namespace {

// Runs fn on the modal window of type W once it is up.
template <class W>
void whenModal(std::function<void(W*)> fn)
{
    // A zero timer fires only from an event loop, so this returns at once and must be called
    // before the window is opened; the modal window's own loop then runs the check. If the active
    // modal widget is no W yet, the same wait is queued again. That is how the wait for the test
    // screen, queued at the start, outlasts the settings window.
    QTimer::singleShot(0, [fn] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()))
            fn(w);
        else
            whenModal<W>(fn);
    });
}

// The questions go in from Q15 down to Q1, so the order Q1, Q2, Q8, Q14, Q15 that the test meets
// can't come from the order of insertion.
struct KaoShiRoadTest : test::KaoShiFixture {
    void SetUp() override
    {
        test::KaoShiFixture::SetUp();
        ASSERT_TRUE(bank.addPaper(QStringLiteral("P1"), QStringLiteral("第一套")));
        ASSERT_TRUE(question(QStringLiteral("Q15"), 15, QStringLiteral("论述")));
        ASSERT_TRUE(question(QStringLiteral("Q14"), 14, QStringLiteral("123")));
        ASSERT_TRUE(question(QStringLiteral("Q8"), 8, QStringLiteral("ABD"),
                             {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁"),
                              QStringLiteral("戊")}));
        ASSERT_TRUE(question(QStringLiteral("Q2"), 2, QStringLiteral("A"),
                             {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四")}));
        ASSERT_TRUE(question(QStringLiteral("Q1"), 1, QStringLiteral("A"), {QStringLiteral("对"), QStringLiteral("错")}));
        // The four counts add up to the total of 5. Q1 is a true/false question, and it is drawn
        // together with Q2 under the 2 of 单选题数.
        ASSERT_TRUE(bank.setUser(QStringLiteral("试卷号 = 'P1', 考题数 = 5, 单选题数 = 2, 多选题数 = 1, 填空题数 = 1, "
                                                "解答题数 = 1, 考题号 = '', 得分来源 = 3")));
        // The row was changed directly in the database, so the current user is read again before a
        // window uses it.
        DuQuBenDiUser(QStringLiteral("单机用户"));
    }
    template <typename Wd = QWidget>
    Wd* in(QWidget* w, const QString& name)
    {
        auto* c = w->findChild<Wd*>(name);
        // A wrong name is reported here before the null pointer goes back to a caller that uses it
        // at once.
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
};

} // namespace

TEST_F(KaoShiRoadTest, FromTheSettingsWindowToTheReport)
{
    test::ScopedValue screenOpener(openers().openTestScreen, &openTestScreen);
    // The checks live in a callback, and without this flag the test would pass even if the screen
    // never came up.
    bool walked = false;
    whenModal<FrmSetKS>([this](FrmSetKS* settings) {
        // " 使用默认的得分数": 1, 2, 2 and 5 points by kind, 0.5 per right option.
        EXPECT_EQ(in<QLabel>(settings, QStringLiteral("LabelF2"))->text(), QStringLiteral(" 使用默认的得分数"));
        // Replaces the stored score source 3, so the points below are the defaults and not those
        // of the question bank.
        in<QRadioButton>(settings, QStringLiteral("OptionF2"))->click();
        in<QPushButton>(settings, QStringLiteral("dcBut新模拟"))->click();
    });
    whenModal<FrmKaoShi>([&](FrmKaoShi* s) {
        walked = true;
        screen.reset(s); // the fixture's finders work on it; released before the opener returns
        // The opener owns the window, and the fixture's pointer only borrows it. The guard lets go
        // on every way out, including the early return of a failed ASSERT, so the window isn't
        // deleted twice.
        const auto release = qScopeGuard([this] { (void)screen.release(); });
        EXPECT_EQ(s->windowTitle(), QStringLiteral("Lumo题库 --- 当前试卷集 ：《 第一套 》"));
        EXPECT_EQ(s->rows().count(), 5);
        EXPECT_TRUE(sheet(5)->isEnabled());
        for (int i : {6, 7, 120}) {
            EXPECT_FALSE(sheet(i)->isEnabled()) << i;
            EXPECT_EQ(sheetColour(i), legend(5)) << i;
        }
        EXPECT_EQ(text(QStringLiteral("labTime1")), QStringLiteral("90"));

        // True/false: A and B only, recorded by the first tick, right.
        EXPECT_EQ(shownId(), QStringLiteral("Q1"));
        EXPECT_TRUE(shown(QStringLiteral("RichTextBox2")) && shown(QStringLiteral("RichTextBox3")));
        EXPECT_FALSE(shown(QStringLiteral("RichTextBox4")) || shown(QStringLiteral("LabC")));
        // One click on an option submits a true/false or single-choice answer and moves on, which
        // is why the next question is already shown below.
        click(QStringLiteral("LabA"));
        EXPECT_DOUBLE_EQ(testColumn(QStringLiteral("Q1"), QStringLiteral("考试得分")).toDouble(), 1);
        // Single choice, wrong: 0.
        EXPECT_EQ(shownId(), QStringLiteral("Q2"));
        // RichTextBox2 holds option A, so this click answers B where A is right.
        click(QStringLiteral("RichTextBox3"));
        EXPECT_DOUBLE_EQ(testColumn(QStringLiteral("Q2"), QStringLiteral("考试得分")).toDouble(), 0);
        // Multiple choice ABD: A and B wait for Enter, then earn 2 x 0.5.
        EXPECT_EQ(shownId(), QStringLiteral("Q8"));
        click(QStringLiteral("LabA"));
        click(QStringLiteral("LabB"));
        EXPECT_EQ(shownId(), QStringLiteral("Q8"));
        key(Qt::Key_Return);
        EXPECT_DOUBLE_EQ(testColumn(QStringLiteral("Q8"), QStringLiteral("考试得分")).toDouble(), 1);
        // Fill-in in full-width digits: its points.
        EXPECT_EQ(shownId(), QStringLiteral("Q14"));
        child<QLineEdit>(QStringLiteral("TextHuiDa"))->insert(QStringLiteral("１２３"));
        key(Qt::Key_Return);
        EXPECT_DOUBLE_EQ(testColumn(QStringLiteral("Q14"), QStringLiteral("考试得分")).toDouble(), 2);
        // The essay is marked for later.
        EXPECT_EQ(shownId(), QStringLiteral("Q15"));
        click(QStringLiteral("CmdBiaoJi"));
        EXPECT_EQ(sheetColour(5), legend(2));
        // The counters start at 3 and 7. The second rises with each answer, the first only with a
        // fully right one, so the partly right Q8 stays at 3.
        for (const char* id : {"Q1", "Q2", "Q8", "Q14"})
            EXPECT_EQ(counters(QString::fromLatin1(id)).second, 8) << id;
        EXPECT_EQ(counters(QStringLiteral("Q1")).first, 4);
        EXPECT_EQ(counters(QStringLiteral("Q14")).first, 4);
        EXPECT_EQ(counters(QStringLiteral("Q8")).first, 3);

        // Moving: past the last wraps with the message; before the first only beeps.
        notes.clear();
        key(Qt::Key_PageDown);
        EXPECT_EQ(notes.beeps, 1);
        EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("已经到达了数据库尾部！将自动跳转到第一题。")});
        EXPECT_EQ(shownId(), QStringLiteral("Q1"));
        // The notes aren't cleared after the wrap, so one more beep with still one message means
        // that this key beeped silently.
        key(Qt::Key_PageUp);
        EXPECT_EQ(notes.beeps, 2);
        EXPECT_EQ(notes.messages.size(), 1);
        key(Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(shownId(), QStringLiteral("Q15"));
        key(Qt::Key_Home);
        // Home goes back to Q1 so that both jumps start from the same place. Ctrl alone landed on
        // Q15, the marked one; with Shift added the jump stops at Q2, the one answered wrong.
        key(Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(shownId(), QStringLiteral("Q2"));
        key(Qt::Key_Escape);
        key(Qt::Key_F12);
        EXPECT_TRUE(s->isVisible());
        // Sixty ticks make one minute: the used minutes go from 0 to 1 and the clock from 90 to
        // 89.
        ticks(60);
        EXPECT_EQ(bank.user(QStringLiteral("已用分钟")).toInt(), 1);
        EXPECT_EQ(text(QStringLiteral("labTime1")), QStringLiteral("89"));

        // Hand-in and the report.
        notes.clear();
        click(QStringLiteral("dcButTiJiao"));
        ASSERT_EQ(notes.messages.size(), 2);
        EXPECT_EQ(notes.messages[0].text, QStringLiteral("请确认是否【提交所有回案】，完成本次模拟测试？"));
        EXPECT_EQ(notes.messages[0].title, QStringLiteral("要交卷吗？"));
        EXPECT_EQ(notes.messages[1].title, QStringLiteral("考试成绩"));
        // Earned: 1 + 0 + 1 + 2 + 0 = 4. Possible: 1 + 1 + 2 + 2 + 5 = 11, the unanswered essay
        // included. 4 / 11 gives 36.36 percent.
        const QString report = QStringLiteral("考试得分：【 4.00 分 】，总分：【 11.00 分 】。\r\n\r\n"
                                              "----> 百分制成绩为：【 36.36 分 】。");
        EXPECT_EQ(notes.messages[1].text, report);
        EXPECT_EQ(bank.user(QStringLiteral("考题号")).toString(), QString());
        // Legend colour 3 stands for right and 4 for the rest: the wrong Q2, the partly right Q8
        // and the unanswered Q15 look the same after the hand-in.
        const int right[5] = {3, 4, 4, 3, 4};
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(sheetColour(i), legend(right[i - 1])) << i;
        // Review.
        EXPECT_EQ(shownId(), QStringLiteral("Q15"));
        s->clickSheet(1);
        EXPECT_EQ(caption(QStringLiteral("ButHuiDa")), QStringLiteral("OK! ==> 下一题"));
        EXPECT_EQ(text(QStringLiteral("LabAok")), QStringLiteral("√"));
        s->clickSheet(2);
        EXPECT_EQ(text(QStringLiteral("LabBok")), QStringLiteral("Χ"));
        s->clickSheet(3);
        EXPECT_EQ(caption(QStringLiteral("ButHuiDa")), QStringLiteral("[ABD]  下一题"));
        notes.clear();
        // After the hand-in the same button only repeats the report, without asking first, and the
        // screen goes from Q8 to the last question.
        click(QStringLiteral("dcButTiJiao")); // "查看成绩"
        ASSERT_EQ(notes.messages.size(), 1);
        EXPECT_EQ(notes.messages[0].text, report);
        EXPECT_EQ(shownId(), QStringLiteral("Q15"));
        notes.clear();
        click(QStringLiteral("dcButMyExit")); // "退出"
        EXPECT_TRUE(notes.messages.isEmpty());
    });
    app().ChuanDi_MoShi = QStringLiteral("模拟测试");
    // Blocks until both windows have closed; the two callbacks above run inside this call.
    openTestSettings();
    EXPECT_TRUE(walked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
