// The test settings window on a file it cannot write (read-only, a full disk, held by
// another program): the current paper stays, in memory and in the stored settings, with
// its stored counts and the reason they were not recounted; settings the file would not
// give are never saved over; a paper choice the file refuses names the cause.
#include "mocktest/SetKSFixture.h"
#include "platform/db/LocalFileHold.h"
#include "platform/db/Queries.h"
#include "support/LocalFileFaults.h"

using namespace vx;
using test::FileFault;
using SetKSWriteFaultTest = test::SetKSFixture;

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
                   : QStringList{QStringLiteral("读取用户的基本信息时，出现异常！\r\n\r\n") + cause,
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
    // Unread, the settings are not saved over: read again first, and refused while held.
    const QString refusal = c.readable ? QStringLiteral("存储用户的基本信息时，出现异常！\r\n\r\n")
                                       : QStringLiteral("读取用户的基本信息时，出现异常！\r\n\r\n");
    EXPECT_EQ(notes.texts(), QStringList{refusal + QString::fromUtf8(c.cause)
                                         + (c.readable ? QString() : QStringLiteral("\r\n\r\n设置未保存，原有的设置保持不变。"))});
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

namespace {

const QString kNotRead = QStringLiteral("读取用户的基本信息时，出现异常！");
const QString kNothingSaved = QStringLiteral("\r\n\r\n设置未保存，原有的设置保持不变。");
const QString kHeldCause = QStringLiteral("数据库文件正被其他程序使用。");
// Every column a save writes, and a user's own values for them (within the limits of
// showing, the codes in their lists).
const QString kSettingColumns = QStringLiteral("难度, 阶段, 类别, 试卷号, 考题数, 考试分钟, 判断题数, 判断得分, 单选题数, "
                                               "多选题数, 填空题数, 解答题数, 单选得分, 多选得分, 填空得分, 解答得分, "
                                               "得分来源, 得分选项");
const QString kUsersOwn = QStringLiteral("难度 = '03', 阶段 = '02', 类别 = '0201', 试卷号 = 'P1', 考题数 = 40, 考试分钟 = 45, "
                                         "判断题数 = 0, 判断得分 = 1, 单选题数 = 25, 多选题数 = 10, 填空题数 = 3, "
                                         "解答题数 = 2, 单选得分 = 1.5, 多选得分 = 2.5, 填空得分 = 3, 解答得分 = 4, "
                                         "得分来源 = 1, 得分选项 = 0.5");

// The window in a mode ("设置参数" or "模拟测试") on the user's own settings, which another
// program holds the file against while the window reads them.
struct SetKSUnreadTest : test::SetKSFixture, ::testing::WithParamInterface<const char*> {
    void SetUp() override
    {
        SetKSFixture::SetUp();
        ASSERT_TRUE(bank.addPaper(QStringLiteral("P1"), QStringLiteral("第一套")));
        ASSERT_TRUE(bank.addMany(QStringLiteral("S"), 4, 2));
        ASSERT_TRUE(bank.setUser(kUsersOwn));
        DuQuBenDiUser(QStringLiteral("单机用户"));
    }
    bool testMode() const { return QString::fromUtf8(GetParam()) == kTest; }
    // Opens the window while the file is held exclusively; the hold stays.
    void openHeld(test::LocalFileFaults& faults)
    {
        ASSERT_TRUE(faults.begin());
        db::setLocalFileKnownHeld(faults.path(), true); // as an earlier window's check leaves it
        notes.clear();
        open(QString::fromUtf8(GetParam()));
    }
    // 保存 in the settings mode, 新模拟 in the test mode.
    void leave() { testMode() ? window->newTest() : window->saveAndClose(); }
    QVariantList storedSettings() const
    {
        const auto row = db::firstRow(app().CnnLocal, QStringLiteral("Select ") + kSettingColumns
                                                          + QStringLiteral(" From 用户表 Where 用户号 = '单机用户'"));
        QVariantList out;
        for (int i = 0; row && i < row->count(); ++i)
            out << row->value(i);
        return out;
    }
    int drawnRows() const
    {
        return db::scalar(app().CnnLocal, QStringLiteral("Select count(*) From 考题库")).value_or(QVariant(-1)).toInt();
    }
};

} // namespace

TEST_P(SetKSUnreadTest, SettingsThatCouldNotBeReadAreReadAgainBeforeASaveAndNeverSavedOver)
{
    const QVariantList stored = storedSettings();
    ASSERT_EQ(stored.size(), 18);
    test::LocalFileFaults faults(bank.db, FileFault::HeldExclusive);

    // Held from the opening to the leaving: the window says why it shows no settings of
    // the user's, and refuses to store the ones it shows.
    openHeld(faults);
    EXPECT_EQ(notes.texts().value(0), kNotRead + QStringLiteral("\r\n\r\n") + kHeldCause);
    EXPECT_EQ(notes.messages.value(0).title, QStringLiteral("出错了："));
    notes.clear();
    leave();
    faults.end();
    EXPECT_EQ(notes.texts(), QStringList{kNotRead + QStringLiteral("\r\n\r\n") + kHeldCause + kNothingSaved});
    EXPECT_EQ(notes.messages.value(0).title, QStringLiteral("出错了："));
    EXPECT_EQ(window->result(), testMode() ? QDialog::Rejected : QDialog::Accepted) << "a test window stays open";
    EXPECT_EQ(storedSettings(), stored);
    EXPECT_EQ(drawnRows(), 0);

    // Free again by the leaving: the user's own settings are read, shown and stored as
    // they were (and a test is drawn by them).
    openHeld(faults);
    EXPECT_EQ(box(QStringLiteral("TextTiShu0")), QStringLiteral("100 道")) << "a new user's settings on show";
    faults.end();
    notes.clear();
    leave();
    EXPECT_TRUE(notes.messages.isEmpty()) << notes.texts().join(" | ").toStdString();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(boxes(QStringLiteral("TextTiShu"), 5), (QStringList{"40 道", "25 道", "10 道", "3 道", "2 道"}));
    EXPECT_EQ(boxes(QStringLiteral("TextFen"), 6), (QStringList{"45 分钟", "1.5 分", "2.5 分", "3 分", "4 分", "0.5 分"}));
    EXPECT_TRUE(checked(QStringLiteral("OptionF1")));
    EXPECT_EQ(label(QStringLiteral("LabTop3")), QStringLiteral("第一套"));
    EXPECT_EQ(storedSettings(), stored);
    EXPECT_EQ(drawnRows(), testMode() ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, SetKSUnreadTest, ::testing::Values("设置参数", "模拟测试"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             return std::string(p.index == 0 ? "Settings" : "Test");
                         });

// Choosing a paper on a file that refuses the write names the cause; nothing is stored
// and the window carries on without a paper.
TEST_F(SetKSWriteFaultTest, APaperChoiceTheFileRefusesNamesTheCause)
{
    ASSERT_TRUE(bank.addPaper(QStringLiteral("P1"), QStringLiteral("第一套")));
    test::forEachWriteFault(bank.db, [&](const FileFault fault, test::LocalFileFaults& faults) {
        open(kSettings);
        window->togglePaperList();
        ASSERT_TRUE(faults.begin());
        if (fault == FileFault::Held)
            db::setLocalFileKnownHeld(faults.path(), true); // the wait itself is the busy pointer's
        notes.clear();
        window->choosePaper(1);
        faults.end();
        EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("[向数据库中写入试卷号]时出错了！\r\n\r\n")
                                             + QString::fromUtf8(test::faultCause(fault))});
        EXPECT_EQ(db::scalar(app().CnnLocal, QStringLiteral("Select 试卷号 From 用户表 Where 用户号 = '单机用户'"))
                      .value_or(QVariant(QStringLiteral("?")))
                      .toString(),
                  QString());
        EXPECT_EQ(app().MyUserInfo.试卷号, QString());
        EXPECT_EQ(label(QStringLiteral("LabTop3")), QStringLiteral("* * * * * * * * * * 点击此处设置当前试卷　　　"));
        window.reset();
    });
}
