// The paper browser against the test server: what each level lists and may do, the
// status labels, the pause, and the reviewers' actions through the window.
#include "core/MekUser.h"
#include "remote/BrowserFixture.h"

#include <QApplication>
#include <QTest>

#include <functional>

using namespace vx;

namespace {

using BrowserPgTest = test::BrowserTest;

// Takes its list by value, so the caller's copy keeps its order. Sorting both sides lets a test
// compare which papers are listed without fixing the order of the rows.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

// Builds papers on both sides of each filter, then opens the browser as a level-6 and as a level-7
// user. At level 6 the papers below level 5 stay out; at level 7 they are listed as well. The
// expected lists are ordered, so the row order is checked too.
TEST_F(BrowserPgTest, WhatEachLevelLists)
{
    const QString owner = accounts.add(QStringLiteral("Owner-pw"), 5);
    QStringList byLevel;
    // 4 and 5 lie on either side of the limit for a level-6 user. byLevel keeps the loop's order:
    // index 2 is the level-5 paper and index 3 the level-9 one.
    for (int level : {0, 4, 5, 9})
        byLevel << paper(owner, level, 0, 0, level);
    const QString sub = paper(owner, 6, 0, 0, 20, category + QStringLiteral("01"));
    // The category code stands at the end of this one, after "ZZ". A filter that looked for the
    // code anywhere in the text would list the paper; one that matches from the start leaves it
    // out.
    const QString elsewhere = paper(owner, 6, 0, 0, 0, QStringLiteral("ZZ") + category);

    logIn(6);
    open();
    EXPECT_EQ(listed(), (QStringList{byLevel[2], byLevel[3], sub})) << "level 5 and above, sub-categories too";
    EXPECT_FALSE(listed().contains(elsewhere));
    EXPECT_TRUE(notes.messages.isEmpty());

    logIn(7);
    open();
    EXPECT_EQ(listed(), (QStringList{byLevel[0], byLevel[1], byLevel[2], byLevel[3], sub}));
    // Column texts: the heading, numbers as whole numbers, the date as "yyyy-M-d".
    EXPECT_EQ(model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral(" 试 卷 名 称"));
    EXPECT_EQ(model()->columnCount(), 20);
    EXPECT_EQ(model()->shownText(0, 17), QStringLiteral("0"));
    EXPECT_EQ(model()->shownText(0, 19), QStringLiteral("2024-3-5"));
    EXPECT_EQ(model()->shownText(0, 4), QString());
    EXPECT_EQ(model()->shownText(0, 6), QString()) << "no such category on the server";

    // The second category lists only its own code's papers.
    endPause();
    // Entry 1 stands for the code ending in "01", so the four papers filed directly under the
    // parent category drop out and only sub is left.
    control<QComboBox>("ComboDrop")->setCurrentIndex(1);
    EXPECT_EQ(listed(), QStringList{sub});
}

// Checks the row limits of two levels with more papers than either may see, then the list of own
// papers, which must ignore both level and category.
TEST_F(BrowserPgTest, RowLimitAndOwnPapers)
{
    const QString me = logIn(2);
    const QString owner = accounts.add(QStringLiteral("Owner-pw"), 5);
    // 310 rows exceed both limits, 200 at level 2 and 300 at level 3, so the limit and not the
    // supply decides the count. They are of level 6, which passes the level filter for both users.
    // lpad gives ids of equal length, from 0001 to 0310 after the category code.
    ASSERT_TRUE(test::serverExec(
        QStringLiteral("INSERT INTO 试卷库 (编号, 名称, 用户号, 信誉度, 类别, 排序) "
                       "SELECT ? || lpad(g::text, 4, '0'), '批量', ?, 6, ?, g FROM generate_series(1, 310) g"),
        {category, owner, category}));
    // The destructor removes the bulk rows by their id prefix when the test body ends, also when
    // an ASSERT returns early, and runs before the fixture's TearDown.
    struct Cleanup {
        QString prefix;
        ~Cleanup() { test::serverExec(QStringLiteral("DELETE FROM 试卷库 WHERE 编号 LIKE ? || '%'"), {prefix}); }
    } cleanup{category};
    const QString mineHidden = paper(me, 1, 0, 0, 0, QStringLiteral("ZZ") + category);

    open();
    EXPECT_EQ(model()->rowCount(), 200);
    logIn(3);
    open();
    EXPECT_EQ(model()->rowCount(), 300);

    // Back to the first account, which owns mineHidden; logIn(3) had switched to another user.
    loggedIn(me, 2);
    open();
    endPause();
    button("CommandZiJi")->click();
    EXPECT_EQ(listed(), QStringList{mineHidden}) << "own papers whatever their level and category";
    // A refresh repeats the own-papers query.
    const QString mineToo = paper(me, 0, 0, 0, 1);
    endPause();
    button("cmdRefresh")->click();
    EXPECT_EQ(sorted(listed()), sorted({mineHidden, mineToo}));
}

// Runs through the levels at which the actions open up: both audit buttons at 7, setting the level
// at 8, price and delete at 9. The download button stays enabled at all four levels. The second
// part checks the counts and the user line in the status labels.
TEST_F(BrowserPgTest, ButtonsAndStatusLabelsByLevel)
{
    const struct {
        int level;
        bool audit, setLevel, price;
    } cases[] = {{6, false, false, false}, {7, true, false, false}, {8, true, true, false}, {9, true, true, true}};
    for (const auto& c : cases) {
        logIn(c.level, 12.5);
        open();
        EXPECT_EQ(button("Com审核试卷")->isEnabled(), c.audit) << c.level;
        EXPECT_EQ(button("Com反向审核")->isEnabled(), c.audit) << c.level;
        EXPECT_EQ(button("Com设置信誉度")->isEnabled(), c.setLevel) << c.level;
        EXPECT_EQ(control<QComboBox>("Combo数字")->isEnabled(), c.setLevel) << c.level;
        EXPECT_EQ(button("Com设置虚拟金")->isEnabled(), c.price) << c.level;
        EXPECT_EQ(button("cmdDelete")->isEnabled(), c.price) << c.level;
        EXPECT_TRUE(button("Com下载数据")->isEnabled());
    }
    // Local papers of other owners: neither the standalone user's nor one's own count.
    const QString me = logIn(3, 12.5);
    ASSERT_TRUE(localPaper(QStringLiteral("L1"), QStringLiteral("someone")));
    ASSERT_TRUE(localPaper(QStringLiteral("L2"), QStringLiteral("another")));
    ASSERT_TRUE(localPaper(QStringLiteral("L3"), kStandaloneUser));
    ASSERT_TRUE(localPaper(QStringLiteral("L4"), me));
    open();
    EXPECT_EQ(shown("LabelS1"), QStringLiteral("2"));
    // Level 3 has 60 places, and 60 - 2 = 58. Counting L3 and L4 as well would give 56.
    EXPECT_EQ(shown("LabelS2"), QStringLiteral("58"));
    EXPECT_EQ(shown("LabelS3"), QStringLiteral("用户 %1 信誉度为：3 级；现有 12.5 金币；积分数 3").arg(me));
}

// Follows the pause from an offline opening, through a refresh and a restart, to its end. The
// countdown shows in LabelS0 and on the download button, and both must get their usual texts back.
TEST_F(BrowserPgTest, ThePauseClosesTheQueriesAndTheDownload)
{
    logIn(6);
    paper(accounts.add(QStringLiteral("Owner-pw"), 5), 6);
    {
        // The probe reports no network only inside this block, so the window opens offline and the
        // rest of the test runs with the usual probe.
        test::ScopedSeam<NetProbe> offline(setNetProbe, [] { return false; });
        open();
    }
    auto* combo = control<QComboBox>("ComboDrop");
    QPushButton* download = button("Com下载数据");
    EXPECT_FALSE(download->isEnabled()) << "no network at opening";
    EXPECT_TRUE(combo->isEnabled()) << "the first query starts no pause";
    EXPECT_EQ(shown("LabelS0"), QStringLiteral("类别："));

    button("cmdRefresh")->click();
    for (const char* name : {"CommandZiJi", "cmdRefresh", "Com下载数据"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_EQ(shown("LabelS0"), QStringLiteral("10 秒"));
    // The tick handler is called directly, so the test need not wait for the timer: three ticks
    // take 10 to 7.
    for (int i = 0; i < 3; ++i)
        w->onTimerYanShi();
    EXPECT_EQ(shown("LabelS0"), QStringLiteral("7 秒"));
    EXPECT_EQ(download->text(), QStringLiteral("请等待：7 秒"));
    w->StartYanShi(); // a new start begins again at 10
    EXPECT_EQ(shown("LabelS0"), QStringLiteral("10 秒"));
    // Nine ticks from 10 leave 1, with everything still disabled; the tenth, below, ends the
    // pause.
    for (int i = 0; i < 9; ++i)
        w->onTimerYanShi();
    EXPECT_FALSE(download->isEnabled());
    EXPECT_EQ(shown("LabelS0"), QStringLiteral("1 秒"));
    w->onTimerYanShi();
    EXPECT_EQ(shown("LabelS0"), QStringLiteral("类别："));
    EXPECT_EQ(download->text(), QStringLiteral("下 载 -- 该选中试卷的试题"));
    EXPECT_TRUE(download->isEnabled()) << "whatever the network at opening";
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_FALSE(control<QTimer>("TimerYanShi")->isActive());
}

// In a QDialog a QPushButton is autoDefault unless told otherwise, and Enter then presses it. Here
// that could start a query while the user is only moving about in the grid or the category box.
TEST_F(BrowserPgTest, EnterPressesNoButton)
{
    logIn(6);
    paper(accounts.add(QStringLiteral("Owner-pw"), 5), 6);
    open();
    w->show();
    // Keyboard focus needs an active window. Without one QApplication::focusWidget() may be null,
    // and the key clicks below would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    for (QPushButton* b : w->findChildren<QPushButton*>())
        EXPECT_FALSE(b->autoDefault() || b->isDefault()) << b->objectName().toStdString();
    for (QWidget* focus : {static_cast<QWidget*>(grid()), static_cast<QWidget*>(control<QComboBox>("ComboDrop"))}) {
        focus->setFocus();
        // The keys go to the widget that really has the focus, which a focus proxy can make a
        // different one from the widget asked for. Return and the keypad's Enter are separate key
        // codes in Qt, so both are sent.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    }
    EXPECT_FALSE(control<QTimer>("TimerYanShi")->isActive()) << "no query ran, no pause started";
    EXPECT_EQ(shown("LabelS0"), QStringLiteral("类别："));
    EXPECT_TRUE(w->isVisible());
}

// Takes one paper through audit, reverse audit, level, price and deletion. The steps build on each
// other: the values that one action stores on the server are the starting point of the next.
TEST_F(BrowserPgTest, ReviewersActThroughTheWindow)
{
    const QString owner = accounts.add(QStringLiteral("Owner-pw"), 5);
    const QString target = paper(owner, 4, 0, 3);
    const QString empty = paper(owner, 6, 0, 0, 1);
    // The questions start at level 2 and the paper at 4, so a 7 on both after the audit shows that
    // it writes the reviewer's level to the questions as well as to the paper.
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(serverQuestion(target + QString::number(i), target, 2));
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 试卷库 SET 总题数 = 3 WHERE 编号 = ?"), {target}));

    logIn(7);
    open();
    select(target);
    button("Com审核试卷")->click();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("已成功审核远程数据库中的当前试卷集。--- 3")});
    EXPECT_EQ(paperValue("信誉度", target).toInt(), 7);
    EXPECT_EQ(questionValue("信誉度", target + QStringLiteral("2")).toInt(), 7);
    EXPECT_EQ(shown("LabelS0"), QStringLiteral("10 秒")) << "the refresh starts the pause";
    EXPECT_EQ(model()->shownText(static_cast<int>(listed().indexOf(target)), 17), QStringLiteral("7"));

    notes.clear();
    select(target);
    button("Com反向审核")->click();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("已成功反向审核远程数据库中的当前试卷集。")});
    EXPECT_EQ(paperValue("信誉度", target).toInt(), 4);
    // The reverse audit puts only the paper at 4; its questions keep the 7 from the audit.
    EXPECT_EQ(questionValue("信誉度", target + QStringLiteral("2")).toInt(), 7);

    // A level-8 reviewer asking for 9 writes 8; 5 writes 5.
    logIn(8);
    open();
    auto* number = control<QComboBox>("Combo数字");
    // The value is capped at the reviewer's own level, so 9 becomes 8, and text that is no number
    // is stored as 0. The questions get the same value as the paper.
    for (const auto& [typed, stored] : {std::pair{"9", 8}, {"5", 5}, {"abc", 0}}) {
        notes.clear();
        select(target);
        number->setEditText(QString::fromUtf8(typed));
        button("Com设置信誉度")->click();
        EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("已成功修改远程数据库中的试卷集。")}) << typed;
        EXPECT_EQ(paperValue("信誉度", target).toInt(), stored) << typed;
        EXPECT_EQ(questionValue("信誉度", target + QStringLiteral("3")).toInt(), stored) << typed;
    }

    // A click below the level: the refusal and a disabled button.
    notes.clear();
    app().MyUserInfo.信誉度 = 8;
    // At level 8 the button is disabled, and click() on a disabled button does nothing. It is
    // enabled by hand so that the handler's own level check is reached.
    button("Com设置虚拟金")->setEnabled(true);
    button("Com设置虚拟金")->click();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("你的权限不足于进行此操作！")});
    EXPECT_FALSE(button("Com设置虚拟金")->isEnabled());

    logIn(9);
    open();
    // Looked up again after open(), so that no pointer from the earlier window is used.
    number = control<QComboBox>("Combo数字");
    notes.clear();
    select(target);
    // For the price, text that is no number is an error, while the level button above took the
    // same text as 0.
    number->setEditText(QStringLiteral("abc"));
    button("Com设置虚拟金")->click();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("设置当前试卷集时出现错误，请将详细情况通知管理员！")});
    notes.clear();
    number->setEditText(QStringLiteral("3"));
    button("Com设置虚拟金")->click();
    EXPECT_EQ(paperValue("虚拟金", target).toInt(), 3);
    // Setting the price also writes the reviewer's level: the paper stood at 0 after "abc" above
    // and is now at 9.
    EXPECT_EQ(paperValue("信誉度", target).toInt(), 9);

    // Delete: once for an empty paper, twice otherwise; a No keeps the paper.
    notes.clear();
    endPause();
    select(empty);
    button("cmdDelete")->click();
    ASSERT_EQ(notes.messages.size(), 2);
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("真的要删除远程数据库中的当前试卷吗？"));
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("请谨慎操作"));
    EXPECT_EQ(notes.messages[1].text, QStringLiteral("已成功删除远程数据库中的当前试卷集。"));
    EXPECT_EQ(serverState(empty), QString());

    notes.clear();
    select(target);
    // Yes to the first question and No to the second: two messages, no success note, and the paper
    // is still there.
    notes.answers = {true, false};
    button("cmdDelete")->click();
    EXPECT_EQ(notes.messages.size(), 2);
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("确定要删除远程数据库中的当前试卷及其关联的3道试题吗？"));
    EXPECT_EQ(notes.messages[1].title, QStringLiteral("再次确定"));
    EXPECT_FALSE(paperValue("编号", target).isNull());
    notes.clear();
    // Both queued answers are used up, and further questions count as Yes. Two questions and the
    // success note make three messages.
    button("cmdDelete")->click();
    EXPECT_EQ(notes.messages.size(), 3);
    EXPECT_EQ(serverState(target), QString());
    EXPECT_FALSE(listed().contains(target));
}

// The reviews and the refresh read the list anew, which could move the selection to the first row.
// The next download would then fetch, and perhaps charge for, the wrong paper.
TEST_F(BrowserPgTest, AReviewKeepsTheChosenPaperChosenForTheNextDownload)
{
    const QString owner = accounts.add(QStringLiteral("Owner-pw"), 5);
    const QString first = paper(owner, 6, 0, 0, 1);
    const QString chosen = paper(owner, 6, 0, 0, 2);
    const QString third = paper(owner, 6, 0, 0, 3);
    logIn(9);
    open();
    ASSERT_EQ(listed(), (QStringList{first, chosen, third}));
    // Reads the id from the current row at the moment of the call, so the checks follow the paper
    // and not a row number that may change with a new list.
    const auto currentPaper = [&] { return model()->shownText(grid()->currentIndex().row(), PaperGridModel::kIdColumn); };
    EXPECT_EQ(currentPaper(), first) << "a new list starts at its first row";

    // Each lambda has a type of its own; std::function gives the array one common element type.
    const std::function<void()> actions[] = {
        [&] { button("Com审核试卷")->click(); },
        [&] { button("Com反向审核")->click(); },
        [&] { button("Com设置信誉度")->click(); },
        [&] { button("cmdRefresh")->click(); },
    };
    auto* number = control<QComboBox>("Combo数字");
    number->setEditText(QStringLiteral("6"));
    for (const auto& act : actions) {
        // The previous action's refresh left a pause running, and a disabled button would ignore
        // the next click.
        endPause();
        select(chosen);
        act();
        EXPECT_EQ(currentPaper(), chosen) << notes.texts().join(QLatin1Char('|')).toStdString();
    }
    notes.clear();
    endPause();
    button("Com下载数据")->click();
    EXPECT_EQ(localValue("编号", "试卷库", "编号", chosen).toString(), chosen);
    EXPECT_FALSE(localValue("编号", "试卷库", "编号", first).isValid()) << "not the first row's paper";

    // A paper the refreshed list no longer holds leaves the first row chosen.
    endPause();
    select(third);
    // "ZZ" lies outside the category shown, so the refreshed list loses the selected paper.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 试卷库 SET 类别 = 'ZZ' WHERE 编号 = ?"), {third}));
    button("cmdRefresh")->click();
    EXPECT_EQ(currentPaper(), first);
}
