// The editor's rows on a real SQLite file: the key snapshot in 排序, 发表号 order, the
// 40 columns read when a row becomes current (never the blobs), the moves with their
// ends, bookmarks, delete by key and the re-read after an add.
#include "core/AppState.h"
#include "editor/EditorRecordSet.h"
#include "editor/EditorScope.h"
#include "support/TempLocalDb.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::editor;

namespace {

struct EditorRecordSetTest : ::testing::Test {
    test::TempLocalDb db{false};
    EditorRecordSet rs;

    void SetUp() override { ASSERT_TRUE(db.ok()); }

    void add(const QString& id, const QVariant& order, const QString& paper = QStringLiteral("P1"))
    {
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 总题库 (发表号, 试卷号, 排序, 问题, 位图) Values (?, ?, ?, ?, ?)"),
                            {id, paper, order, QStringLiteral("问") + id, QByteArray("blob")}));
    }
    bool openPaper(const QString& paper = QStringLiteral("P1"))
    {
        const EditorScope s = editorScope(QString(), paper, QString());
        return rs.open(app().CnnLocal, s.keysStatement, s.values);
    }
    QStringList keysInOrder()
    {
        QStringList keys;
        for (rs.moveFirst(); !rs.eof(); rs.moveTo(rs.position() + 1))
            keys << rs.currentKey();
        return keys;
    }
};

} // namespace

TEST_F(EditorRecordSetTest, KeysInOrderOfOrderThenId)
{
    add(QStringLiteral("Q3"), 20);
    add(QStringLiteral("Q1"), 20);
    add(QStringLiteral("Q2"), 10);
    add(QStringLiteral("Q0"), QVariant()); // a Null order sorts first
    add(QStringLiteral("X1"), 5, QStringLiteral("P2"));
    ASSERT_TRUE(openPaper());
    EXPECT_EQ(rs.count(), 4);
    EXPECT_EQ(rs.position(), 0);
    EXPECT_EQ(keysInOrder(), (QStringList{QStringLiteral("Q0"), QStringLiteral("Q2"), QStringLiteral("Q1"), QStringLiteral("Q3")}));

    // One question by its ID; an ID that no longer exists gives an empty set, no failure.
    EditorScope one = editorScope(QStringLiteral("Q2"), QStringLiteral("P1"), QString());
    ASSERT_TRUE(rs.open(app().CnnLocal, one.keysStatement, one.values));
    EXPECT_EQ(rs.count(), 1);
    one = editorScope(QStringLiteral("gone"), QStringLiteral("P1"), QString());
    ASSERT_TRUE(rs.open(app().CnnLocal, one.keysStatement, one.values));
    EXPECT_EQ(rs.count(), 0);
}

TEST_F(EditorRecordSetTest, RowHasTheFortyColumnsAndNoBlobs)
{
    add(QStringLiteral("Q1"), 10);
    ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 得分数 = 2.5, 答题秒数 = Null Where 发表号 = 'Q1'")));
    ASSERT_TRUE(openPaper());
    EXPECT_TRUE(rs.readCurrent().isEmpty()); // before the first row
    rs.moveFirst();
    const EditorRow row = rs.readCurrent();
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(questionColumns().size(), 40);
    for (const QString& c : questionColumns())
        EXPECT_TRUE(row.value(c).isValid() || row.value(c).isNull()) << c.toStdString();
    EXPECT_FALSE(row.value(QStringLiteral("位图")).isValid());
    EXPECT_EQ(row.text(QStringLiteral("问题")), QStringLiteral("问Q1"));
    EXPECT_EQ(row.text(QStringLiteral("得分数")), QStringLiteral("2.5"));
    EXPECT_EQ(row.text(QStringLiteral("答题秒数")), QString()); // Null reads as ""
    // A row changed since the snapshot is read as it is now.
    ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 问题 = '新' Where 发表号 = 'Q1'")));
    EXPECT_EQ(rs.readCurrent().text(QStringLiteral("问题")), QStringLiteral("新"));
}

TEST_F(EditorRecordSetTest, MovesStopAtTheEndsAndSayWhenToBeep)
{
    add(QStringLiteral("Q1"), 10);
    add(QStringLiteral("Q2"), 20);
    ASSERT_TRUE(openPaper());
    rs.moveFirst();
    EXPECT_TRUE(rs.movePrevious()); // before the first: back to it, beep
    EXPECT_EQ(rs.position(), 1);
    EXPECT_FALSE(rs.moveNext());
    EXPECT_EQ(rs.position(), 2);
    EXPECT_TRUE(rs.moveNext()); // past the last: back to it, beep
    EXPECT_EQ(rs.position(), 2);
    rs.moveToAppended();
    EXPECT_EQ(rs.position(), 3);
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(rs.moveToKey(QStringLiteral("Q1")));
    EXPECT_EQ(rs.position(), 1);
    EXPECT_FALSE(rs.moveToKey(QStringLiteral("gone")));
    EXPECT_EQ(rs.position(), 1);

    EditorRecordSet empty;
    ASSERT_TRUE(empty.open(app().CnnLocal, editorScope({}, QStringLiteral("none"), {}).keysStatement, {QStringLiteral("none")}));
    EXPECT_FALSE(empty.moveNext()); // no rows: no beep, nowhere to go
    EXPECT_FALSE(empty.movePrevious());
    EXPECT_TRUE(empty.readCurrent().isEmpty());
}

TEST_F(EditorRecordSetTest, DeleteByKeyLeavesTheNextRowCurrent)
{
    for (int i = 1; i <= 3; ++i)
        add(QStringLiteral("Q%1").arg(i), i * 10);
    ASSERT_TRUE(openPaper());
    rs.moveTo(2);
    ASSERT_TRUE(rs.deleteCurrent());
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 总题库 Where 发表号 = 'Q2'")).toInt(), 0);
    EXPECT_EQ(rs.count(), 2);
    EXPECT_EQ(rs.currentKey(), QStringLiteral("Q3"));
    ASSERT_TRUE(rs.deleteCurrent()); // the last: after the end
    EXPECT_TRUE(rs.eof());
    rs.moveLast();
    ASSERT_TRUE(rs.deleteCurrent()); // the only one left
    EXPECT_EQ(rs.count(), 0);
    EXPECT_FALSE(rs.deleteCurrent()); // nothing current
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 总题库")).toInt(), 0);
}

TEST_F(EditorRecordSetTest, RequeryReadsTheKeysAgain)
{
    add(QStringLiteral("Q1"), 10);
    ASSERT_TRUE(openPaper());
    add(QStringLiteral("Q2"), 20);
    EXPECT_EQ(rs.count(), 1); // a snapshot
    ASSERT_TRUE(rs.requery());
    EXPECT_EQ(rs.count(), 2);
    EXPECT_EQ(rs.position(), 0);
}

TEST_F(EditorRecordSetTest, AFailingOpenLeavesAClosedEmptySet)
{
    EXPECT_FALSE(rs.open(app().CnnLocal, QStringLiteral("Select 发表号 From 没有这张表"), {}));
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(rs.count(), 0);
    app().CnnLocal = app().CnnLocal.replace(QStringLiteral("Vexa100.mdb"), QStringLiteral("missing.mdb"));
    EXPECT_FALSE(openPaper());
    EXPECT_FALSE(rs.isOpen());
}
