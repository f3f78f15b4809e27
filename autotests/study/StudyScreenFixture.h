#pragma once
// The study screen opened offscreen on a paper of its own: the fixture of the screen's
// tests, with finders for its controls by their design names.
#include "core/AppState.h"
#include "display/ScreenClass.h"
#include "study/FrmKuanPing.h"
#include "study/StudyFixture.h"
#include "study/StudyPlan.h"
#include "support/RecordingNotifier.h"
#include "support/TestPictures.h"

#include <QLabel>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace vx::test {

struct StudyScreenTest : ::testing::Test {
    test::TempLocalDb db{false};
    test::RecordingNotifier notes;
    std::unique_ptr<FrmKuanPing> screen;
    int papers = 0;
    std::function<void()> beforeScreen; // runs when the rows are stored, before the screen opens

    void SetUp() override
    {
        ASSERT_TRUE(db.ok());
        setScreenClass(2);
        app().JingSaiMiaoShu = 60;
        app().MyUserInfo.用户号 = QStringLiteral("单机用户");
    }
    void TearDown() override { screen.reset(); }

    // A paper of its own holding the questions, studied in the given order.
    bool open(const QList<Question>& questions, StudyOrder order = StudyOrder::Sequential)
    {
        const QString paper = QStringLiteral("T%1").arg(++papers);
        db.exec(QStringLiteral("Insert Into 试卷库 (编号, 名称) Values (?, '测试')"), {paper});
        for (Question q : questions) {
            q.paper = paper;
            if (!addQuestion(db, q))
                return false;
        }
        app().MyUserInfo.试卷号 = paper;
        prepareStudy(order);
        if (beforeScreen)
            beforeScreen();
        screen = std::make_unique<FrmKuanPing>();
        if (!screen->load())
            return false;
        screen->show();
        return true;
    }

    template <typename W = QWidget>
    W* child(const QString& name)
    {
        auto* w = screen->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString text(const QString& label) { return child<QLabel>(label)->text(); }
    bool shown(const QString& name) { return !child(name)->isHidden(); }
    void click(const QString& name) { QTest::mouseClick(child(name), Qt::LeftButton); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(child(QStringLiteral("cmdNext")), Qt::Key(k), m);
    }
    QString shownId() { return text(QStringLiteral("lblLabels9")); }
    static QByteArray jpegBytes() { return jpegPicture(); }
    std::pair<int, int> counters(const QString& id)
    {
        return {db.scalar(QStringLiteral("Select 答对数 From 总题库 Where 发表号 = ?"), {id}).toInt(),
                db.scalar(QStringLiteral("Select 答题数 From 总题库 Where 发表号 = ?"), {id}).toInt()};
    }
};


} // namespace vx::test
