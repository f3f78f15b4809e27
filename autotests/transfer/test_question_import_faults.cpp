// The import when the file or the disk misbehaves, and a question too long for any
// screen: one message naming the cause, never one per question, and nothing written.
#include "ImportExportFixture.h"

#include "core/LocalDatabase.h"
#include "core/LocalFileKeeper.h"
#include "platform/db/Queries.h"
#include "support/ReadOnlyDatabase.h"
#include "support/TinyDisk.h"
#include "support/WithoutRootOverride.h"
#include "transfer/QuestionImport.h"

#include <QFile>

using namespace vx;
using vx::test::ImportExportTest;

namespace {

const QString kPaper = "单机用户K26C0001";
const QString kConfirmPrefix = "初步查明，源文件中共有 ";

struct ImportFaultTest : ImportExportTest {
    void SetUp() override
    {
        ImportExportTest::SetUp();
        addPaper(kPaper);
        open();
    }
    // n questions of two options each, every stem `stemLength` characters long.
    QString manyQuestions(int n, int stemLength = 10)
    {
        QStringList lines = {"标题"};
        for (int i = 1; i <= n; ++i)
            lines << "" << QString::number(i) + "、" + QString(stemLength, QChar(u'题')) << "A.对" << "B.错" << "答案：A";
        return writeFile(QStringLiteral("many%1.txt").arg(n), lines);
    }
    void import(const QString& path)
    {
        setFile(path);
        notes.clear();
        execute();
    }
    int stored() const
    {
        return db::scalar(app().CnnLocal, "Select Count(*) From 总题库 Where 试卷号 = ?", {kPaper}).value_or(-1).toInt();
    }
};

} // namespace

TEST_F(ImportFaultTest, AReadOnlyDatabaseIsSaidOnceBeforeTheFirstQuestion)
{
    const QString path = manyQuestions(300);
    test::WithoutRootOverride asUser;
    if (!asUser.active())
        GTEST_SKIP() << "permissions cannot be enforced here";
    test::makeDatabaseWritable(db.path(), false);
    import(path);
    test::makeDatabaseWritable(db.path(), true);
    ASSERT_EQ(notes.messages.size(), 2) << notes.texts().join(" | ").left(400).toStdString();
    EXPECT_TRUE(notes.messages[0].text.startsWith(kConfirmPrefix + "300 道试题。"));
    EXPECT_EQ(notes.messages[1].text, "无法导入试题：数据库文件为只读，无法写入。\r\n\r\n没有导入任何试题。");
    EXPECT_EQ(notes.messages[1].title, "存储异常？");
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(app().DangQianShiJuan.总题数, 0);
    // Writable again, the same click imports the whole file.
    import(path);
    EXPECT_EQ(notes.texts().last(), "已成功导入 300 道试题！");
    EXPECT_EQ(stored(), 300);
}

TEST_F(ImportFaultTest, AFullDiskStopsTheRunWithOneMessageAndKeepsNothing)
{
    test::TinyDisk disk(1024);
    if (!disk.available())
        GTEST_SKIP() << "a small file system cannot be mounted here (needs root)";
    // The database moves onto the small disk, then the disk fills up.
    const QString moved = disk.path("Vexa100.mdb");
    ASSERT_TRUE(QFile::copy(db.path(), moved));
    app().ShuJuKuWenJian = moved;
    app().CnnLocal = localConnectionString(moved, app().ShuJuKuMiMa);
    const QString path = manyQuestions(400, 400); // far more than the disk has room for
    keepLocalFileOpen(app().CnnLocal); // as the program keeps it: the WAL's index is made
    ASSERT_TRUE(disk.fill());
    import(path);
    ASSERT_EQ(notes.messages.size(), 2) << notes.texts().join(" | ").left(400).toStdString();
    EXPECT_TRUE(notes.messages[0].text.startsWith(kConfirmPrefix + "400 道试题。"));
    EXPECT_TRUE(notes.messages[1].text.contains("磁盘已满，无法写入数据库文件。")) << notes.messages[1].text.toStdString();
    disk.empty();
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(db::scalar(app().CnnLocal, "PRAGMA integrity_check").value_or(QVariant()).toString(), "ok");
    releaseLocalFile();
}

TEST_F(ImportFaultTest, AQuestionLongerThanTheBoundRefusesTheFileByItsNumber)
{
    const int bound = kMaxImportQuestionChars;
    // The block is the one line: its number and its text.
    const auto fileWithSecondOf = [&](int length, const QString& name) {
        return writeFile(name, {"标题", "", "1、短题", "A.对", "B.错", "答案：A", "", "2、" + QString(length - 2, QChar(u'长')),
                                "", "3、又一题"});
    };
    // Refused before the question whether to go on with the file.
    import(fileWithSecondOf(bound + 1, "over.txt"));
    ASSERT_EQ(notes.messages.size(), 1) << notes.texts().join(" | ").left(400).toStdString();
    EXPECT_FALSE(notes.messages[0].question);
    EXPECT_EQ(notes.messages[0].text,
              QStringLiteral("第 2 题太长（%1 个字符），一道试题不能超过 %2 个字符。\r\n\r\n"
                             "请缩短或拆分此题后再导入，本次没有导入任何试题。")
                  .arg(bound + 1)
                  .arg(bound));
    EXPECT_EQ(notes.messages[0].title, "试题太长！");
    EXPECT_EQ(stored(), 0);

    // A file of one question of 2 MB on one line: refused as well, nothing written.
    import(writeFile("huge.txt", {"标题", "", "1、" + QString(2 * 1024 * 1024, QChar(u'x'))}));
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_TRUE(notes.messages[0].text.startsWith("第 1 题太长（")) << notes.messages[0].text.left(40).toStdString();
    EXPECT_EQ(stored(), 0);

    // At the bound the file imports whole.
    import(fileWithSecondOf(bound, "at.txt"));
    EXPECT_EQ(notes.texts().last(), "已成功导入 3 道试题！");
    EXPECT_EQ(stored(), 3);
}
