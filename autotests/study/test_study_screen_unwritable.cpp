// The study screen on a database that cannot be written: the answers get their feedback,
// and the user is told once per opening, at the first answer that could not be counted,
// that this study's answers are not counted; a difficult mark that cannot be stored says why.
#include "study/StudyScreenFixture.h"
#include "core/AppState.h"
#include "core/LocalDatabase.h"
#include "support/OtherProgram.h"
#include "support/ReadOnlyDatabase.h"
#include "support/WithoutRootOverride.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <memory>
#include <gtest/gtest.h>

using namespace vx;
using vx::test::Question;
using vx::test::question;
using vx::test::StudyScreenTest;

TEST_F(StudyScreenTest, AnswersOnAReadOnlyDatabaseAreSaidOncePerOpeningNotToBeCounted)
{
    test::WithoutRootOverride asUser;
    if (!asUser.active())
        GTEST_SKIP() << "permissions cannot be enforced here";
    beforeScreen = [&] { test::makeDatabaseWritable(db.path(), false); };
    // Two questions of their own per opening; the explanation keeps the screen on an
    // answered question instead of moving on.
    const auto questions = [](int opening) {
        QList<Question> qs = {question(QStringLiteral("R%1A").arg(opening), 1, QStringLiteral("2"), QStringLiteral("A")),
                              question(QStringLiteral("R%1B").arg(opening), 2, QStringLiteral("2"), QStringLiteral("B"))};
        for (Question& q : qs)
            q.explanation = QStringLiteral("解析");
        return qs;
    };
    const QString said = QStringLiteral("答题结果无法记入数据库：数据库文件为只读，无法写入。\r\n\r\n"
                                        "本次学习的答题数和答对数都不会被统计。");

    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        notes.clear();
        ASSERT_TRUE(open(questions(opening)));
        // Right: the feedback as always, and the one message.
        click(QStringLiteral("LabA"));
        EXPECT_TRUE(screen->answered());
        EXPECT_TRUE(shown(QStringLiteral("GifOkErr")));
        EXPECT_EQ(child<QPushButton>(QStringLiteral("dcButNext"))->text(), QStringLiteral("你真棒！ =>  下一题"));
        ASSERT_EQ(notes.messages.size(), 1);
        EXPECT_EQ(notes.messages[0].text, said);
        EXPECT_EQ(notes.messages[0].title, QStringLiteral("Lumo题库"));
        // Wrong, on the next question: the feedback, no second message.
        click(QStringLiteral("dcButNext"));
        ASSERT_EQ(shownId(), QStringLiteral("R%1B").arg(opening));
        click(QStringLiteral("LabA"));
        EXPECT_TRUE(screen->answered());
        EXPECT_EQ(child<QPushButton>(QStringLiteral("dcButNext"))->text(), QStringLiteral("回答错误！ ==>  下一题"));
        EXPECT_EQ(notes.messages.size(), 1);
        EXPECT_EQ(counters(QStringLiteral("R%1A").arg(opening)), std::make_pair(0, 0));
        EXPECT_EQ(counters(QStringLiteral("R%1B").arg(opening)), std::make_pair(0, 0));
        screen.reset();
        test::makeDatabaseWritable(db.path(), true); // the next opening stores rows of its own
    }
    // Writable again: answers count and nothing is said.
    beforeScreen = {};
    notes.clear();
    ASSERT_TRUE(open(questions(3)));
    click(QStringLiteral("LabA"));
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(counters(shownId()), std::make_pair(1, 1));
}

TEST_F(StudyScreenTest, ADifficultMarkOnAReadOnlyDatabaseSaysWhyAndMovesOn)
{
    test::WithoutRootOverride asUser;
    if (!asUser.active())
        GTEST_SKIP() << "permissions cannot be enforced here";
    beforeScreen = [&] { test::makeDatabaseWritable(db.path(), false); };
    ASSERT_TRUE(open({question(QStringLiteral("M1"), 1), question(QStringLiteral("M2"), 2)}));
    click(QStringLiteral("dcButNum"));
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("本题未能设置为[难点试题]：数据库文件为只读，无法写入。")});
    EXPECT_EQ(shownId(), QStringLiteral("M2"));
    screen.reset();
    test::makeDatabaseWritable(db.path(), true);
    EXPECT_EQ(counters(QStringLiteral("M1")), std::make_pair(0, 0));
}

// Another program holds the file: the user is told once, and once the file is known to
// be held (the first refusal, or the held check of another window), later answers do not
// wait out the busy time-out again; let go, answers count again.
TEST_F(StudyScreenTest, AnswersOnAHeldFileDoNotEachWaitOutTheBusyTimeOut)
{
    QList<Question> qs;
    for (const char* id : {"H1", "H2", "H3"}) {
        qs << question(QString::fromUtf8(id), 1, QStringLiteral("2"), QStringLiteral("A"));
        qs.last().explanation = QStringLiteral("解析");
    }
    ASSERT_TRUE(open(qs));
    auto other = std::make_unique<test::OtherProgram>(db.path(), test::OtherProgram::Hold::OpenWrite);
    ASSERT_TRUE(other->held());
    // The held check the other windows make (a short wait) tells what the first answer
    // would otherwise learn by waiting out the whole time-out.
    ASSERT_TRUE(localDatabaseHeld(app().CnnLocal, 1));
    for (const char* id : {"H1", "H2"}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(shownId(), QString::fromUtf8(id));
        QElapsedTimer waited;
        waited.start();
        click(QStringLiteral("LabA"));
        EXPECT_LT(waited.elapsed(), 10000) << "the answer waited out the busy time-out (15 s)";
        EXPECT_TRUE(screen->answered());
        click(QStringLiteral("dcButNext"));
    }
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("答题结果无法记入数据库：数据库文件正被其他程序使用。\r\n\r\n"
                                                        "本次学习的答题数和答对数都不会被统计。")});
    other.reset();
    click(QStringLiteral("LabA"));
    EXPECT_EQ(counters(QStringLiteral("H3")), std::make_pair(1, 1));
    EXPECT_EQ(counters(QStringLiteral("H1")), std::make_pair(0, 0));
}
