// Choosing the current paper from the main window's paper list.
#include "core/CurrentPaper.h"
#include "core/MekUser.h"
#include "platform/db/LocalFileHold.h"
#include "platform/db/Queries.h"
#include "support/LocalFileFaults.h"
#include "support/MainWindowFixture.h"

#include <QListWidget>

using namespace vx;
using vx::test::MainWindowFixture;

namespace {

class PaperListTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(db->exec("INSERT INTO 试卷库 (排序, 编号, 名称, 用户号, 总题数, 图片题数) VALUES "
                             "(2, 'P2', '高中化学', 'lily', 1234, 0), (1, 'P1', '初中物理', 'lily', 7, 1),"
                             "(3, 'P3', ' ', 'lily', 0, 0)"));
        ASSERT_TRUE(db->exec("INSERT INTO 总题库 (发表号, 试卷号, 图片) VALUES ('Q1','P1','jpg'), ('Q2','P1',NULL)"));
    }
    QListWidget* list() { return window().findChild<QListWidget*>("ListTop"); }
    QStringList entries()
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->item(i)->text();
        return out;
    }
    QVariant storedPaper(const QString& user = QStringLiteral("单机用户"))
    {
        return db->scalar("SELECT 试卷号 FROM 用户表 WHERE 用户号 = ?", {user});
    }
};

} // namespace

TEST_F(PaperListTest, ListShowsCountsAndNamesInSortOrder)
{
    window().XianShi_ShiJuanLieBiao();
    EXPECT_TRUE(list()->isVisible());
    EXPECT_EQ(entries(), (QStringList{QStringLiteral(" -").repeated(20), "007道 - 初中物理", "1234道 - 高中化学",
                                      "000道 - ------"}));
    window().XianShi_ShiJuanLieBiao(); // a second click on a header label closes it
    EXPECT_FALSE(list()->isVisible());
}

TEST_F(PaperListTest, ChoosingAPaperStoresItRecountsItAndSurvivesARestart)
{
    FrmLogin& w = window();
    w.XianShi_ShiJuanLieBiao();
    w.chooseListEntry(1);
    EXPECT_FALSE(list()->isVisible());
    EXPECT_EQ(storedPaper().toString(), QStringLiteral("P1"));
    EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P1"));
    EXPECT_EQ(text("Lab标题"), QStringLiteral("初中物理"));
    EXPECT_EQ(text("LabelLx04"), QStringLiteral("2 道")); // recounted from its questions
    EXPECT_EQ(text("LabelLx06"), QStringLiteral("1 道"));
    EXPECT_TRUE(notes.messages.isEmpty());

    // A new run reads the user row again and finds the same paper.
    restartRun();
    ASSERT_TRUE(DuQuBenDiUser(QStringLiteral("单机用户")));
    EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P1"));
    EXPECT_EQ(text("Lab标题"), QStringLiteral("初中物理"));
}

TEST_F(PaperListTest, ChoosingEntryZeroClearsTheCurrentPaper)
{
    FrmLogin& w = window();
    w.XianShi_ShiJuanLieBiao();
    w.chooseListEntry(2);
    ASSERT_EQ(storedPaper().toString(), QStringLiteral("P2"));
    w.XianShi_ShiJuanLieBiao();
    w.chooseListEntry(0);
    EXPECT_EQ(storedPaper().toString(), QString());
    EXPECT_EQ(app().MyUserInfo.试卷号, QString());
    EXPECT_EQ(text("Lab标题"), QStringLiteral("* * * * * * * * * * 点击此处设置当前试卷　　　"));
    EXPECT_EQ(text("LabelLx04"), QStringLiteral("2 道")); // the whole local bank
}

TEST_F(PaperListTest, AFailedWriteKeepsThePaperInEffectOnShow)
{
    FrmLogin& w = window();
    w.XianShi_ShiJuanLieBiao();
    w.chooseListEntry(1);
    ASSERT_EQ(text("Lab标题"), QStringLiteral("初中物理"));
    ASSERT_TRUE(db->exec("DELETE FROM 用户表")); // the user's row is gone: the choice cannot be stored
    w.XianShi_ShiJuanLieBiao();
    w.chooseListEntry(2);
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("[设置当前试卷]时出错了，请联系程序员！")});
    EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P1"));
    EXPECT_EQ(text("Lab标题"), QStringLiteral("初中物理"));
}

// A file that refuses the write (read-only, a full disk, held by another program): the
// message names the cause instead of sending the user to the programmer, and the paper
// in effect stays, stored and on show.
TEST_F(PaperListTest, AChoiceTheFileRefusesNamesTheCause)
{
    FrmLogin& w = window();
    w.XianShi_ShiJuanLieBiao();
    w.chooseListEntry(1);
    ASSERT_EQ(text("Lab标题"), QStringLiteral("初中物理"));
    test::forEachWriteFault(*db, [&](const test::FileFault fault, test::LocalFileFaults& faults) {
        ASSERT_TRUE(faults.begin());
        if (fault == test::FileFault::Held)
            db::setLocalFileKnownHeld(faults.path(), true); // the wait itself is the busy pointer's
        notes.clear();
        w.XianShi_ShiJuanLieBiao();
        w.chooseListEntry(2);
        faults.end();
        EXPECT_EQ(notes.texts(),
                  QStringList{QStringLiteral("[设置当前试卷]时出错了：") + QString::fromUtf8(test::faultCause(fault))});
        EXPECT_EQ(db::scalar(app().CnnLocal, QStringLiteral("Select 试卷号 From 用户表 Where 用户号 = '单机用户'"))
                      .value_or(QVariant())
                      .toString(),
                  QStringLiteral("P1"));
        EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P1"));
        EXPECT_EQ(text("Lab标题"), QStringLiteral("初中物理"));
    });
}
