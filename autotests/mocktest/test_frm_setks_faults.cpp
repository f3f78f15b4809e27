// The test settings window on a file it cannot write (read-only, a full disk, held by
// another program): the current paper stays, in memory and in the stored settings, with
// its stored counts and the reason they were not recounted.
#include "mocktest/SetKSFixture.h"
#include "platform/db/LocalFileHold.h"
#include "platform/db/Queries.h"
#include "support/LocalFileFaults.h"

using namespace vx;
using test::FileFault;

namespace {

const QString kSettings = QStringLiteral("设置参数");
const QString kTest = QStringLiteral("模拟测试");
const QString kNotRecounted = QStringLiteral("当前试卷的题数未能重新统计：");
const QString kNotRecountedEnd = QStringLiteral("\r\n\r\n显示的是上次统计的题数。");

struct Case {
    FileFault fault;
    const char* cause;
    bool readable; // the paper's row can still be read
};

struct SetKSFaultTest : test::SetKSFixture, ::testing::WithParamInterface<Case> {
    void SetUp() override
    {
        SetKSFixture::SetUp();
        // The stored total (999) differs from the paper's questions (4): a recount shows.
        ASSERT_TRUE(bank.addPaper(QStringLiteral("P1"), QStringLiteral("第一套"), QStringLiteral("0201"), 999));
        ASSERT_TRUE(bank.addMany(QStringLiteral("S"), 4, 2));
        ASSERT_TRUE(bank.setUser(QStringLiteral("试卷号 = 'P1'")));
        DuQuBenDiUser(QStringLiteral("单机用户"));
        ASSERT_EQ(app().DangQianShiJuan.总题数, 999);
    }
    // Held in exclusive mode, even reads wait out the busy time-out, until the file is
    // known held (as an earlier window's check leaves it): then they give up at once.
    void noteExclusiveHold(FileFault fault, const test::LocalFileFaults& faults)
    {
        if (fault == FileFault::HeldExclusive)
            db::setLocalFileKnownHeld(faults.path(), true);
    }
    int drawnRows() const
    {
        return db::scalar(app().CnnLocal, QStringLiteral("Select count(*) From 考题库")).value_or(QVariant(-1)).toInt();
    }
    QString storedPaper() const
    {
        return db::scalar(app().CnnLocal, QStringLiteral("Select 试卷号 From 用户表 Where 用户号 = '单机用户'"))
            .value_or(QVariant())
            .toString();
    }
};

} // namespace

TEST_P(SetKSFaultTest, ARefusedRecountKeepsThePaperWithItsStoredCountsAndSaysWhy)
{
    const Case c = GetParam();
    test::LocalFileFaults faults(bank.db, c.fault);
    if (!faults.available())
        GTEST_SKIP() << "this machine cannot make the file " << test::faultName(c.fault);
    ASSERT_TRUE(faults.begin());
    noteExclusiveHold(c.fault, faults);
    open(kSettings);
    faults.end();

    const QString cause = QString::fromUtf8(c.cause);
    // Unreadable, the user's settings say so first, as they always have.
    const QStringList expected =
        c.readable ? QStringList{kNotRecounted + cause + kNotRecountedEnd}
                   : QStringList{QStringLiteral("读取用户的基本信息时，出现异常！"),
                                 QStringLiteral("当前试卷的信息未能读取：") + cause
                                     + QStringLiteral("\r\n\r\n当前试卷仍保留，显示的是上次读取的题数。")};
    EXPECT_EQ(notes.texts(), expected);
    EXPECT_EQ(notes.messages.value(0).title, QStringLiteral("出错了："));
    EXPECT_EQ(label(QStringLiteral("LabTop3")), QStringLiteral("第一套"));
    EXPECT_EQ(label(QStringLiteral("LabelLx01")), QStringLiteral("试卷类别："));
    if (c.readable) { // the category's name is read from the file too
        EXPECT_EQ(label(QStringLiteral("LabelLx02")), QStringLiteral("数学"));
    }
    EXPECT_EQ(label(QStringLiteral("LabelLx04")), QStringLiteral("999 道"));
    EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P1"));

    // The file is free again: the save keeps the paper, and the next opening recounts.
    notes.clear();
    window->saveAndClose();
    EXPECT_TRUE(notes.messages.isEmpty()) << notes.texts().join(" | ").toStdString();
    EXPECT_EQ(storedPaper(), QStringLiteral("P1"));
    EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P1"));
    open(kTest);
    EXPECT_TRUE(notes.messages.isEmpty()) << notes.texts().join(" | ").toStdString();
    EXPECT_EQ(label(QStringLiteral("LabelLx04")), QStringLiteral("4 道"));
}

TEST_P(SetKSFaultTest, AFailedNewTestSaysWhyAndKeepsThePaper)
{
    const Case c = GetParam();
    test::LocalFileFaults faults(bank.db, c.fault);
    if (!faults.available())
        GTEST_SKIP() << "this machine cannot make the file " << test::faultName(c.fault);
    ASSERT_TRUE(bank.setUser(QStringLiteral("考题数 = 4, 单选题数 = 4, 多选题数 = 0")));
    ASSERT_TRUE(faults.begin());
    noteExclusiveHold(c.fault, faults);
    open(kTest);
    notes.clear();
    window->newTest();
    faults.end();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("存储用户的基本信息时，出现异常！\r\n\r\n") + QString::fromUtf8(c.cause)});
    EXPECT_NE(window->result(), QDialog::Accepted) << "the window stays open";
    EXPECT_EQ(drawnRows(), 0) << "nothing drawn";
    // The paper stays in memory and stored, also once the file is free again.
    EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P1"));
    EXPECT_EQ(storedPaper(), QStringLiteral("P1"));
    notes.clear();
    window->newTest();
    EXPECT_TRUE(notes.messages.isEmpty()) << notes.texts().join(" | ").toStdString();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_GT(drawnRows(), 0);
    EXPECT_EQ(app().MyUserInfo.试卷号, QStringLiteral("P1"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SetKSFaultTest,
    ::testing::Values(Case{FileFault::ReadOnly, "数据库文件为只读，无法写入。", true},
                      Case{FileFault::DiskFull, "磁盘已满，无法写入数据库文件。", true},
                      Case{FileFault::Held, "数据库文件正被其他程序使用。", true},
                      Case{FileFault::HeldExclusive, "数据库文件正被其他程序使用。", false}),
    [](const ::testing::TestParamInfo<Case>& param) {
        switch (param.param.fault) {
        case FileFault::ReadOnly:
            return std::string("ReadOnly");
        case FileFault::DiskFull:
            return std::string("DiskFull");
        case FileFault::Held:
            return std::string("Held");
        case FileFault::HeldExclusive:
            return std::string("HeldExclusive");
        }
        return std::string("Other");
    });
