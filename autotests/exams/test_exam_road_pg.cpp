// The whole road of a remote exam on the real server, through the real windows: an
// administrator adds three examinees in the roster, gives the category passwords and
// draws the sets; an examinee logs in at the exam login, answers and hands in on the
// exam screen; the roster's scoring ranks the category.
#include "remote_core/ExamServerFixture.h"

#include "exams/ExamScreenSeam.h"
#include "exams/FrmKsDengLu.h"
#include "exams/FrmKsKaoSheng.h"
#include "exams/FrmKsKaoShi.h"
#include "support/ScopedSeam.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace vx;
using test::ExamServerTest;

namespace {

class ExamRoadTest : public ExamServerTest {
protected:
    template <class W, class Form>
    static W* get(Form& form, const char* name)
    {
        auto* w = form.template findChild<W*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    template <class Form>
    static void choose(Form& form, const char* comboName, const QString& text)
    {
        auto* combo = get<QComboBox>(form, comboName);
        combo->setCurrentIndex(combo->findText(text));
        emit combo->activated(combo->currentIndex());
    }
    static bool chooseRow(FrmKsKaoSheng& roster, const QString& examinee)
    {
        auto* grid = get<QTableView>(roster, "grdDataGrid");
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, kRosterExamineeColumn).data().toString() == examinee) {
                grid->setCurrentIndex(grid->model()->index(r, 1));
                return true;
            }
        return false;
    }
};

} // namespace

TEST_F(ExamRoadTest, AdministratorPreparesExamineeSitsAndHandsInRosterRanks)
{
    // A bank of true/false and single-choice questions, all answered "A"; a category
    // asking for two of each, valid until after the server's day.
    app().MyUserInfo.信誉度 = 9;
    ASSERT_TRUE(addBank({{1, 3}, {2, 3}}));
    ASSERT_TRUE(addCategory(category(), paperCondition(),
                            {{QStringLiteral("总题数"), 4}, {QStringLiteral("知识题数"), 0}, {QStringLiteral("判断题数"), 2},
                             {QStringLiteral("单选题数"), 2}, {QStringLiteral("多选题数"), 0}, {QStringLiteral("填空题数"), 0},
                             {QStringLiteral("解答题数"), 0}, {QStringLiteral("有效日"), QDateTime(QDate(2026, 3, 20), QTime(0, 0))}}));

    // The administrator: three examinees, the category's passwords, every set drawn.
    {
        FrmKsKaoSheng roster;
        roster.load();
        choose(roster, "Combo考类", category());
        for (const char* who : {"K1", "K2", "K3"}) {
            get<QLineEdit>(roster, "Text考生")->setText(QString::fromUtf8(who));
            get<QPushButton>(roster, "Command添加考生")->click();
        }
        get<QPushButton>(roster, "cmdRefresh")->click();
        choose(roster, "Combo考类", category());
        ASSERT_TRUE(chooseRow(roster, QStringLiteral("K1")));
        get<QPushButton>(roster, "Command考类密码")->click();
        ASSERT_TRUE(chooseRow(roster, QStringLiteral("K1")));
        notes.clear();
        get<QPushButton>(roster, "Command整理")->click();
        EXPECT_EQ(notes.texts().value(1), QStringLiteral("已成功生成 3 个考生的共 12 道试题！"));
    }
    ASSERT_TRUE(keepOpen(category()));
    const QString password = examineeValue(category(), QStringLiteral("K2"), QStringLiteral("密码")).toString();
    ASSERT_FALSE(password.isEmpty());

    // The examinee K2 logs in and sits the exam: every question answered "A" but the
    // last, then handed in.
    int screens = 0;
    QString report;
    test::ScopedSeam<ExamScreenRun> run(setExamScreenRun, [&](FrmKsKaoShi& screen) {
        ++screens;
        screen.show();
        ASSERT_TRUE(screen.examMode());
        ASSERT_EQ(screen.rowCount(), 4);
        for (int i = 1; i <= 3; ++i)
            screen.clickOption(0);
        screen.clickOption(1);
        notes.clear();
        screen.clickHandIn();
        ASSERT_EQ(notes.messages.size(), 2);
        report = notes.messages[1].text;
        EXPECT_FALSE(screen.examMode());
        screen.clickExit();
        EXPECT_FALSE(screen.isVisible());
    });
    {
        FrmKsDengLu login;
        login.load();
        choose(login, "Combo考类", category());
        choose(login, "Combo考试人", QStringLiteral("K2"));
        get<QLineEdit>(login, "Text密码")->setText(password);
        get<QPushButton>(login, "Command提取")->click();
        get<QLineEdit>(login, "Text姓名")->setText(QStringLiteral("李四"));
        get<QLineEdit>(login, "Text部门")->setText(QStringLiteral("财务"));
        get<QLineEdit>(login, "Text电话")->setText(QStringLiteral("13800138000"));
        get<QPushButton>(login, "Command登录")->click();
    }
    ASSERT_EQ(screens, 1);
    EXPECT_FALSE(report.isEmpty());
    EXPECT_TRUE(examineeValue(category(), QStringLiteral("K2"), QStringLiteral("考毕否")).toBool());
    EXPECT_FLOAT_EQ(examineeValue(category(), QStringLiteral("K2"), QStringLiteral("百分分")).toFloat(), 75.0f);
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K2"), QStringLiteral("登录次数")).toInt(), 1);

    // The roster scores the category: K2, the only one who answered, ranks first.
    {
        FrmKsKaoSheng roster;
        roster.load();
        choose(roster, "Combo考类", category());
        ASSERT_TRUE(chooseRow(roster, QStringLiteral("K1")));
        notes.clear();
        get<QPushButton>(roster, "Command成绩")->click();
        EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("已顺利完成：[") + category() + QStringLiteral("]考类下所有考生的成绩整理任务。")});
    }
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K2"), QStringLiteral("考类排名")).toInt(), 1);
    EXPECT_FLOAT_EQ(examineeValue(category(), QStringLiteral("K2"), QStringLiteral("百分分")).toFloat(), 75.0f);
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K1"), QStringLiteral("百分分")).toFloat(), 0.0f);
    EXPECT_GT(examineeValue(category(), QStringLiteral("K1"), QStringLiteral("考类排名")).toInt(), 1);
}
