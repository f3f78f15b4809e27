/*
 * Prepares the shared application state and inserts rows straight into the database, so that a
 * test can open one editor window and inspect it by widget name. A test adds its papers and
 * questions, calls open(), then works the window and compares the widgets with the stored columns.
 * The paper and mode reach the window through app(), not through arguments. The widget helpers
 * need a window, so open() comes before them.
 */
#pragma once
// The paper editor driven offscreen on a fresh local database: papers and questions
// to start from, small lookup lists, a stopped clock (2012-08-23 14:05, so the first
// new paper of "单机用户" is 单机用户K128NE01) and recorded message boxes.
#include "core/AppState.h"
#include "core/MekUser.h"
#include "papers/FrmShiJuanEdit.h"
#include "support/RecordingNotifier.h"
#include "support/TempLocalDb.h"
#include "support/TestClock.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace vx::test {

struct PaperEditorFixture : ::testing::Test {
    TempLocalDb db;
    RecordingNotifier notes;
    TestClock clock;
    // Null until open() is called.
    std::unique_ptr<FrmShiJuanEdit> window;

    void SetUp() override
    {
        ASSERT_TRUE(db.ok());
        setUser(kStandaloneUser, 1);
        // Names with a duplicate: picking "重名" gives the first one's code.
        app().LieWeiZhi = {{QString(), QStringLiteral("11"), QStringLiteral("12")},
                           {QString(), QStringLiteral("北京"), QStringLiteral("上海")}};
        // Each list is a pair of parallel arrays, codes first and names second, matched by index.
        app().LieJieDuan = {{QStringLiteral("01"), QStringLiteral("02")}, {QStringLiteral("小学"), QStringLiteral("中学")}};
        // Index 1 is the first 重名, so the name gives 0102, not 0103.
        app().LieLeiBie = {{QStringLiteral("0101"), QStringLiteral("0102"), QStringLiteral("0103")},
                           {QStringLiteral("语文"), QStringLiteral("重名"), QStringLiteral("重名")}};
        app().LieXingZhi = {{QStringLiteral("2"), QStringLiteral("8")}, {QStringLiteral("单选"), QStringLiteral("多选")}};
        app().LieNanDu = {{QStringLiteral("1"), QStringLiteral("5")}, {QStringLiteral("容易"), QStringLiteral("困难")}};
    }
    // The window goes first, while the database, notifier and clock it may use still exist.
    void TearDown() override { window.reset(); }

    void setUser(const QString& id, int level)
    {
        app().MyUserInfo.用户号 = id;
        app().MyUserInfo.信誉度 = static_cast<quint8>(level);
    }
    void addPaper(const QString& id, int order, const QString& owner = kStandaloneUser,
                  const QString& name = QStringLiteral("试卷的名称"))
    {
        // The fixed codes all occur in the lists of SetUp, so each has a name to show.
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号, 排序, 名称, 用户号, 位置, 阶段, 类别, 性质, 难度) "
                                           "Values (?, ?, ?, ?, '11', '02', '0101', '2', '5')"),
                            {id, order, name, owner}));
    }
    void addQuestion(const QString& id, const QString& paper, int order = 0, const QString& owner = kStandaloneUser)
    {
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 总题库 (发表号, 试卷号, 排序, 用户号, 性质, 信誉度, 类别) "
                                           "Values (?, ?, ?, ?, '2', 6, '0101')"),
                            {id, paper, order, owner}));
    }
    // Opens the window as the openers do, on a handed-over paper and mode.
    bool open(const QString& paper = {}, const QString& mode = {})
    {
        // Both values are set before the window is made, so its constructor and load() can see
        // them.
        app().ChuanDi_ShiJuanHao = paper;
        app().ChuanDi_MoShi = mode;
        window = std::make_unique<FrmShiJuanEdit>();
        // After a failed load the window exists but was not shown, so closed() is true.
        if (!window->load())
            return false;
        window->show();
        return true;
    }

    template <typename W = QWidget>
    W* child(const QString& name)
    {
        auto* w = window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QPushButton* button(const QString& name) { return child<QPushButton>(name); }
    // isHidden() looks at the widget's own state, so one inside a hidden parent can still count as
    // shown; isEnabled() below does take disabled parents into account.
    bool shown(const QString& name) { return !child(name)->isHidden(); }
    bool enabled(const QString& name) { return child(name)->isEnabled(); }
    QString label(const QString& name) { return child<QLabel>(name)->text(); }
    QString field(int i) { return window->fieldText(i); }
    QString column(const QString& column, const QString& paper)
    {
        // A column name cannot be bound, so it is put into the text; the paper is bound. Null and
        // a missing row both give an empty string.
        return db.scalar(QStringLiteral("Select %1 From 试卷库 Where 编号 = ?").arg(column), {paper}).toString();
    }
    bool closed() const { return window->isHidden(); }
};

} // namespace vx::test
