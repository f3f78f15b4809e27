// The test screen on a database that cannot be written: an answer or a mark is not
// taken, and each refusal says why in the program's words; the sheet, the row and the
// question's counters stay as they were.
#include "mocktest/KaoShiFixture.h"
#include "support/LocalFileFaults.h"
#include "support/ReadOnlyDatabase.h"
#include "support/WithoutRootOverride.h"

using namespace vx;

namespace {
struct UnwritableTestScreen : test::KaoShiFixture {};
} // namespace

TEST_F(UnwritableTestScreen, AnswersAndMarksOnAReadOnlyDatabaseSayWhyAndChangeNothing)
{
    test::WithoutRootOverride asUser;
    if (!asUser.active())
        GTEST_SKIP() << "permissions cannot be enforced here";
    ASSERT_TRUE(question(QStringLiteral("S"), 2, QStringLiteral("B"), {QStringLiteral("一"), QStringLiteral("二")}));
    ASSERT_TRUE(question(QStringLiteral("T"), 2, QStringLiteral("A"), {QStringLiteral("一"), QStringLiteral("二")}));
    ASSERT_TRUE(testRow(QStringLiteral("S"), 1));
    ASSERT_TRUE(testRow(QStringLiteral("T"), 1));
    test::makeDatabaseWritable(bank.db.path(), false);
    open();
    ASSERT_EQ(shownId(), QStringLiteral("S"));
    const QColor unanswered = sheetColour(1);

    for (int attempt = 1; attempt <= 2; ++attempt) { // the answer is not taken: every try says so
        notes.clear();
        if (attempt == 1)
            screen->clickOption(1); // a single choice submits at its tick
        else
            screen->submitAnswer(); // B, still ticked
        ASSERT_EQ(notes.messages.size(), 1) << attempt;
        EXPECT_EQ(notes.messages[0].title, QStringLiteral("数据库错误："));
        EXPECT_EQ(notes.messages[0].text, QStringLiteral("无法保存此题的回答！数据库文件为只读，无法写入。\r\n\r\n"
                                                         "请检查数据库后再回答。"));
        EXPECT_EQ(position(), 1);
        EXPECT_EQ(sheetColour(1), unanswered);
        EXPECT_EQ(screen->rows().current().text(QStringLiteral("考试回答")), QString());
    }
    notes.clear();
    click(QStringLiteral("CmdBiaoJi"));
    ASSERT_EQ(notes.messages.size(), 1);
    EXPECT_EQ(notes.messages[0].text, QStringLiteral("无法保存此题的标记！数据库文件为只读，无法写入。\r\n\r\n请检查数据库。"));
    EXPECT_EQ(sheetColour(1), unanswered);

    screen.reset();
    test::makeDatabaseWritable(bank.db.path(), true);
    EXPECT_EQ(counters(QStringLiteral("S")), std::make_pair(3, 7));
    EXPECT_TRUE(testColumn(QStringLiteral("S"), QStringLiteral("考试回答")).isNull());
    EXPECT_TRUE(testColumn(QStringLiteral("S"), QStringLiteral("标记人")).toString().isEmpty());
}

// Each cause named as the study screen and the import name it: a full disk is met at the
// commit, and its code reaches the mapping there too (it used to be "数据库拒绝了这项操作").
TEST_F(UnwritableTestScreen, AnAnswerRefusedByTheFileNamesItsCause)
{
    ASSERT_TRUE(question(QStringLiteral("S"), 2, QStringLiteral("B"), {QStringLiteral("一"), QStringLiteral("二")}));
    ASSERT_TRUE(testRow(QStringLiteral("S"), 1));
    test::forEachWriteFault(bank.db, [&](const test::FileFault fault, test::LocalFileFaults& faults) {
        ASSERT_TRUE(faults.begin());
        if (fault == test::FileFault::Held) { // known held, as the settings window's check leaves it
            ASSERT_TRUE(localDatabaseHeld(app().CnnLocal, 1));
        }
        open();
        ASSERT_EQ(shownId(), QStringLiteral("S"));
        notes.clear();
        screen->clickOption(1);
        ASSERT_EQ(notes.messages.size(), 1);
        EXPECT_EQ(notes.messages[0].text, QStringLiteral("无法保存此题的回答！") + QString::fromUtf8(test::faultCause(fault))
                                              + QStringLiteral("\r\n\r\n请检查数据库后再回答。"));
        screen.reset();
        faults.end();
        EXPECT_TRUE(testColumn(QStringLiteral("S"), QStringLiteral("考试回答")).isNull());
    });
}
