/*
 * Checks how question pictures move between files and the two blob columns 位图 and 位图2 of 总题库:
 * saving with size limits, clearing, and writing out to a temporary file for the viewer. A number
 * picks the picture, and the question's row must exist before a picture can be saved. A write-out
 * that finds no picture also removes the target file, so the file never shows an earlier
 * question's picture. The last tests cover which types get a temporary file name at all.
 */
#include "core/AppState.h"
#include "core/PictureStore.h"
#include "core/ViewerTypes.h"
#include "support/RecordingNotifier.h"
#include "platform/db/DbConnection.h"
#include "support/TempLocalDb.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vx;

// Gives each test a fresh database with one question, q1, that has two picture types but no
// picture data yet, and collects the messages shown to the user.
class PictureStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 总题库 (发表号, 图片, 图片2) Values ('q1', 'jpg', 'gif')")));
    }
    // Uses EXPECT because the fatal ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    QString makeFile(const QString& name, qint64 size)
    {
        const QString path = db.programDir() + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_TRUE(f.resize(size)); // sparse: the large files cost no disk
        return path;
    }
    // The argument is placed in the statement as it is, so it may be an expression such as
    // length(位图) as well as a column name.
    QVariant blob(const char* column)
    {
        return db.scalar(QStringLiteral("Select %1 From 总题库 Where 发表号 = 'q1'").arg(QString::fromUtf8(column)));
    }
    test::TempLocalDb db;
    test::RecordingNotifier notes;
};

TEST_F(PictureStoreTest, SizeLimits)
{
    const QString tooBig = QStringLiteral(" 此文件大于20M，已限制使用此文件！");
    const QString tooSmall = QStringLiteral(" 此文件太小了，可能无数据，已限制使用此文件！");
    struct Case {
        qint64 size;
        bool stored;
        QString message;
    };
    // Both limits are inclusive: 10 bytes and exactly kMaxPictureBytes are stored, one byte less
    // or more is refused.
    const Case cases[] = {
        {9, false, tooSmall}, {10, true, {}}, {kMaxPictureBytes, true, {}}, {kMaxPictureBytes + 1, false, tooBig}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        notes.clear();
        // Without this reset the refused oversized file would still find the blob of the case
        // before it.
        ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 位图 = Null, 位图2 = Null")));
        const QString file = makeFile(QStringLiteral("f.bin"), c.size);
        // The array and the stream form must obey the same limits. Each writes its own column, so
        // neither can hide a failure of the other.
        EXPECT_EQ(BaoCunTuPian(QStringLiteral("q1"), file, 1), c.stored);
        EXPECT_EQ(BaoCunTuPianLiu(QStringLiteral("q1"), file, 2), c.stored);
        // The length of a Null blob is Null, which converts to 0, so a refused file reads as size
        // 0.
        EXPECT_EQ(blob("length(位图)").toLongLong(), c.stored ? c.size : 0);
        EXPECT_EQ(blob("length(位图2)").toLongLong(), c.stored ? c.size : 0);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(notes.messages.isEmpty());
        } else {
            // One message from each of the two calls. Fatal, because the lines below index into
            // the list.
            ASSERT_EQ(notes.messages.size(), 2);
            EXPECT_EQ(notes.messages[0].text, file + c.message);
            EXPECT_EQ(notes.messages[0].title, QStringLiteral("限制使用："));
        }
    }
}

TEST_F(PictureStoreTest, MissingFileAndMissingRow)
{
    const QString missing = db.programDir() + QStringLiteral("none.jpg");
    QByteArray bytes("keep");
    QBuffer stream;
    // A failed read leaves the caller's buffer as it was.
    EXPECT_FALSE(DuQuTuPianShuZu(missing, bytes));
    EXPECT_EQ(bytes, QByteArray("keep"));
    EXPECT_FALSE(DuQuTuPianLiu(missing, stream));
    EXPECT_FALSE(BaoCunTuPian(QStringLiteral("q1"), missing, 1));
    // A missing file is reported by the return value alone, unlike a file of the wrong size.
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_TRUE(blob("位图").isNull());

    // No row: only the no-row message, even for a file that is too large.
    const QString big = makeFile(QStringLiteral("big.bin"), kMaxPictureBytes + 1);
    // The row is checked before the size, otherwise this file would bring up the size message.
    EXPECT_FALSE(BaoCunTuPian(QStringLiteral("q9"), big, 1));
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral(
                                 "数据库中没有 [q9] 当前ID记录？必须先添加并保存记录，之后再保存图片数据！")});
}

TEST_F(PictureStoreTest, ClearAndWriteOut)
{
    const QByteArray picture("GIF89a-0123456789");
    ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 位图 = ?, 位图2 = ? Where 发表号 = 'q1'"),
                        {picture, picture + "2"}));
    const QString target = app().LinShiTu1 + QStringLiteral(".gif");
    ASSERT_TRUE(DuChuTuPian(QStringLiteral("q1"), target, 0)); // 0 means the first picture
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), picture);
    // The same QFile object is opened again below, and open fails on a file that is still open.
    f.close();
    ASSERT_TRUE(DuChuTuPian(QStringLiteral("q1"), target, 2));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), picture + "2");
    f.close();

    // Picture numbers for clearing are 1, 2 and 3 for both. A 4 or an unknown question gives false
    // and changes nothing.
    EXPECT_FALSE(QingChuTuPian(QStringLiteral("q1"), 4));
    EXPECT_FALSE(QingChuTuPian(QStringLiteral("q9"), 1));
    EXPECT_FALSE(blob("位图").isNull());
    EXPECT_TRUE(QingChuTuPian(QStringLiteral("q1"), 1));
    EXPECT_TRUE(blob("位图").isNull());
    EXPECT_FALSE(blob("位图2").isNull());
    // No blob: the stale file goes, so no earlier picture is shown.
    EXPECT_FALSE(DuChuTuPian(QStringLiteral("q1"), target, 1));
    EXPECT_FALSE(QFile::exists(target));
    // Succeeds although the first picture is already gone: clearing an empty column is not an
    // error.
    EXPECT_TRUE(QingChuTuPian(QStringLiteral("q1"), 3));
    EXPECT_TRUE(blob("位图2").isNull());
    // Clearing removes only the data; the type columns 图片 and 图片2 keep their values.
    EXPECT_EQ(blob("图片 || 图片2").toString(), QStringLiteral("jpggif"));

    // No row.
    ASSERT_TRUE(QFile(target).open(QIODevice::WriteOnly));
    // The empty file made just above must go even when the question itself does not exist.
    EXPECT_FALSE(DuChuTuPian(QStringLiteral("q9"), target, 1));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(PictureStoreTest, TheTemporaryFileHoldsExactlyEachPictureWrittenOverIt)
{
    // One temporary name for question after question: longer, shorter, as long but
    // different, the very same bytes again; through the form with its own connection
    // and the one on a connection the caller holds.
    const QString target = app().LinShiTu1 + QStringLiteral(".gif");
    // The order matters. A short picture after a long one would reveal a leftover tail, and short
    // against shirt has equal length, so a comparison by size alone would keep the wrong file.
    const QByteArray pictures[] = {"GIF89a-a-long-picture-0123456789", "GIF89a-short", "GIF89a-shirt",
                                   "GIF89a-shirt", "GIF89a-longer-picture-than-any-before-it"};
    // Stays open for the whole loop while the pictures are changed through the fixture's database,
    // so it must see each new value.
    db::DbConnection conn(app().CnnLocal);
    ASSERT_TRUE(conn.open());
    bool held = false;
    for (const QByteArray& picture : pictures) {
        ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 位图 = ? Where 发表号 = 'q1'"), {picture}));
        // Alternates the two forms, starting with the held connection, so each file is overwritten
        // by the other form than the one that wrote it.
        held = !held;
        ASSERT_TRUE(held ? DuChuTuPian(conn, QStringLiteral("q1"), target, 1)
                         : DuChuTuPian(QStringLiteral("q1"), target, 1));
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), picture);
    }
    ASSERT_TRUE(QingChuTuPian(QStringLiteral("q1"), 1));
    EXPECT_FALSE(DuChuTuPian(conn, QStringLiteral("q1"), target, 1));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(PictureStoreTest, TemporaryFileNames)
{
    // The type is trimmed, lower-cased and taken from after the last dot, so image.png gives
    // b.png. An empty name means that no file may be made, which also keeps path text such as
    // ../../x out of the file name.
    const std::pair<const char*, const char*> cases[] = {
        {"jpg", "b.jpg"}, {"JPG", "b.jpg"}, {"image.png", "b.png"}, {" gif ", "b.gif"},
        {"mp3", "b.mp3"}, {"mov", "b.mov"}, {"CUR", "b.cur"}, {"x.Mov", "b.mov"},
        {"jpeg", ""}, {"tiff", ""}, {"wmf", ""}, {"mp4", ""}, // not shown by the viewer: no file
        {"../../x", ""}, {"sh", ""}, {"", ""}, {"exe", ""},
    };
    for (const auto& [type, out] : cases)
        EXPECT_EQ(LinShiTuPianWenJian(QStringLiteral("b"), QString::fromUtf8(type)), QString::fromUtf8(out)) << type;
}

TEST_F(PictureStoreTest, EveryTypeTheViewerShowsGetsATemporaryFile)
{
    // Takes the types from the viewer's own list, so a type added there is tested here without a
    // new case.
    const QStringList types = viewerTypes();
    EXPECT_TRUE(types.contains(QStringLiteral("MOV")) && types.contains(QStringLiteral("CUR")));
    for (const QString& type : types) {
        EXPECT_NE(viewerKindOf(type), ViewerKind::None) << type.toStdString();
        EXPECT_EQ(LinShiTuPianWenJian(QStringLiteral("b"), type.toLower()), QStringLiteral("b.") + type.toLower());
    }
}
