// The editor's two pictures: loading a file (type from the content, the size limit,
// refused types, names and folders), the type and the bytes kept in step when the save
// is refused, clearing with its question, other users' questions, and the viewers'
// places.
#include "display/MekPicGif.h"
#include "editor/EditorFixture.h"
#include "editor/PictureFiles.h"
#include "platform/ui/Geometry.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace vx;
using vx::test::EditorQuestion;
using vx::test::editorQuestion;
using vx::test::gifBytes;
using vx::test::imageBytes;

namespace {

const QString kNotYours = QStringLiteral("这是别人的试题，你无权修改此记录！");
// The two type messages differ only in the order of the endings: picture 1 names .jpg first and
// picture 2 .gif first. They are compared whole, so one cannot replace the other.
const QString kType1 = QStringLiteral("文件类型有误，系统仅可上传 .jpg .gif .png .swf 型图型文件！");
const QString kType2 = QStringLiteral("文件类型有误，系统仅可上传 .gif .jpg .png .swf 型图型文件！");
// The 500K of the text are 500 x 1024 = 512000 bytes, the largest size the tests below see
// accepted.
const QString kTooLarge = QStringLiteral("图片文件不要大于500K，宽高比最好4:3附近，宽度像素最好在1600点以下。");
const QString kStoreFailed = QStringLiteral("无法将当前图片文件存入数据库！或你取消了存储操作？");
const QString kClearQuestion = QStringLiteral("确实要清空数据库中的当前图片吗？ \r\n\r\n  是 -- 清空图片；否 -- 不清空！");

// Runs the picture commands against a real database and real files, with the open-file dialog
// replaced by a function that returns `chosen`. Rows must be added before openWithDialog(), which
// opens the paper.
struct EditorPictureTest : test::EditorTest {
    QTemporaryDir files;
    QString chosen; // what the open-file dialog answers
    // One entry per opened dialog, title and filter joined by "|". An empty list proves that a
    // command stopped before asking for a file.
    QStringList dialogs;

    bool openWithDialog()
    {
        if (!openPaper())
            return false;
        // The function reads `chosen` when it is called, not when it is set, so load() can change
        // the answer for each file. It belongs to this editor object, so it can only be set once
        // the paper is open.
        editor->setPictureDialog([this](const QString& title, const QString& filter) {
            dialogs << title + QLatin1Char('|') + filter;
            return chosen;
        });
        return true;
    }
    QString file(const QString& name, const QByteArray& bytes) { return test::writeFile(files.filePath(name), bytes); }
    QVariant stored(const QString& column, const QString& id = QStringLiteral("Q1"))
    {
        // A column name cannot be a bound value, so it is joined into the statement, while the ID
        // is bound. Reading the database and not the editor shows what was really saved.
        return db.scalar(QStringLiteral("Select ") + column + QStringLiteral(" From 总题库 Where 发表号 = ?"), {id});
    }
    // Paper P1 with Q1 holding a PNG as the question picture, the explanation picture or both.
    void addPicturedQuestion(bool first, bool second, const QString& owner = QStringLiteral("单机用户"))
    {
        addPaper(QStringLiteral("P1"));
        EditorQuestion q = editorQuestion("Q1", 10);
        q.owner = owner;
        q.picture = first ? QStringLiteral("png") : QString();
        q.picture2 = second ? QStringLiteral("png") : QString();
        addQuestion(q);
        // There is no Where, so this writes to every row present. Questions that should have no
        // picture must be added afterwards, as the clearing test does with Q2. An absent picture
        // is stored as Null, not as empty bytes.
        ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 位图 = ?, 位图2 = ?"),
                            {first ? imageBytes("PNG") : QVariant(), second ? imageBytes("PNG") : QVariant()}));
    }
    MekPicGif* viewer(int which) { return child<MekPicGif>(QStringLiteral("MekPicGif%1").arg(which)); }
    // Loads the file as picture `which` and gives the messages shown.
    QStringList load(int which, const QString& path)
    {
        chosen = path;
        // Drops earlier messages, so the returned list holds only what this load showed.
        notes.clear();
        editor->comUpLoad(which);
        return notes.texts();
    }
};

} // namespace

TEST_F(EditorPictureTest, TheContentNamesTheTypeAndTheViewerShowsTheStoredBytes)
{
    addPaperWithQuestions(1);
    ASSERT_TRUE(openWithDialog());
    // GIF bytes under a .jpg name: the checks below expect "gif", both in the type column and in
    // the temporary file's ending.
    const QString gif = file(QStringLiteral("photo.jpg"), gifBytes());
    EXPECT_TRUE(load(1, gif).isEmpty());
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("请选择 .gif 或 .jpg 格式的图片|图片文件( .jpg .swf .png .gif) "
                                                  "(*.jpg *.swf *.png *.gif *.JPG *.SWF *.PNG *.GIF)")});
    EXPECT_EQ(stored(QStringLiteral("图片")).toString(), QStringLiteral("gif"));
    EXPECT_EQ(stored(QStringLiteral("位图")).toByteArray(), gifBytes());
    EXPECT_EQ(field(15), QStringLiteral("gif"));
    const QString temp = app().LinShiTu1 + QStringLiteral(".gif");
    EXPECT_TRUE(QFileInfo::exists(temp));
    EXPECT_EQ(viewer(1)->ZolPicFile(), temp);
    EXPECT_FALSE(viewer(1)->isHidden());
    // Loading while browsing must not leave the editor in its editing state.
    EXPECT_FALSE(editor->editFlag());

    // The explanation picture goes into its own columns.
    const QString png = file(QStringLiteral("PHOTO.PNG"), imageBytes("PNG"));
    EXPECT_TRUE(load(2, png).isEmpty());
    EXPECT_EQ(stored(QStringLiteral("图片2")).toString(), QStringLiteral("png"));
    EXPECT_EQ(stored(QStringLiteral("位图2")).toByteArray(), imageBytes("PNG"));
    EXPECT_EQ(viewer(2)->ZolPicFile(), app().LinShiTu2 + QStringLiteral(".png"));
    // Loading the second picture must leave the first one's type alone.
    EXPECT_EQ(stored(QStringLiteral("图片")).toString(), QStringLiteral("gif"));
}

TEST_F(EditorPictureTest, RefusedFilesChangeNothing)
{
    addPaperWithQuestions(1);
    ASSERT_TRUE(openWithDialog());
    QByteArray big = gifBytes();
    // Padded to 512001 bytes, one over the limit. The content still begins as a GIF, so size is
    // the only ground for refusal.
    big.append(QByteArray(512001 - big.size(), '\0'));
    const QString deleted = file(QStringLiteral("gone.jpg"), imageBytes("JPG"));
    QFile::remove(deleted);
    struct Case {
        QString path;
        int which;
        QStringList messages;
        QString title;
    };
    // Name and content must both be acceptable: p.jpeg holds real JPG bytes but is refused for its
    // ending, bmp.png has a good ending but holds a BMP. The nine-byte nine.swf gets two messages,
    // the store's and then the editor's.
    const Case cases[] = {
        {file(QStringLiteral("big.gif"), big), 1, {kTooLarge}, QStringLiteral("图片说明")},
        {file(QStringLiteral("p.bmp"), imageBytes("BMP")), 1, {kType1}, kAppTitle},
        {file(QStringLiteral("p.jpeg"), imageBytes("JPG")), 2, {kType2}, kAppTitle},
        {file(QStringLiteral("bmp.png"), imageBytes("BMP")), 1, {kType1}, kAppTitle},
        {file(QStringLiteral("nine.swf"), QByteArray(9, 'F')), 2,
         {QString() /* the store's own */, kStoreFailed}, kAppTitle},
        {QString(), 1, {}, {}},  // cancelled
        {deleted, 1, {}, {}},    // gone since it was chosen
        {files.path(), 1, {}, {}},
    };
    for (const Case& c : cases) {
        const QStringList shown = load(c.which, c.path);
        // The store names its own refusal; only the editor's own messages are compared whole.
        ASSERT_EQ(shown.size(), c.messages.size()) << c.path.toStdString();
        // The silent cases have no last message to compare, and last() must not be called on an
        // empty list.
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(shown.last(), c.messages.last()) << c.path.toStdString();
            EXPECT_EQ(notes.messages.last().title, c.title) << c.path.toStdString();
        }
        // The change date is among the columns because a refused load must not even mark the
        // question as modified. The cases share one question with no reset between them, so a
        // value left by one would also fail the next.
        for (const char* column : {"图片", "图片2", "位图", "位图2", "修改日期"})
            EXPECT_TRUE(stored(QString::fromUtf8(column)).toString().isEmpty()) << column << c.path.toStdString();
        EXPECT_TRUE(field(15).isEmpty());
    }

    // 512000 bytes are accepted; a tiny Flash file of 10 bytes too (by its name).
    big.chop(1);
    // One byte less than the refused file above, which puts the limit between 512000 and 512001.
    EXPECT_TRUE(load(1, file(QStringLiteral("limit.gif"), big)).isEmpty());
    EXPECT_EQ(stored(QStringLiteral("位图")).toByteArray().size(), 512000);
    EXPECT_TRUE(load(2, file(QStringLiteral("ten.swf"), QByteArray(10, 'F'))).isEmpty());
    EXPECT_EQ(stored(QStringLiteral("图片2")).toString(), QStringLiteral("swf"));
}

TEST_F(EditorPictureTest, NamesAndFoldersOfAnyKindAreLoaded)
{
    addPaperWithQuestions(1);
    ASSERT_TRUE(openWithDialog());
    // Absolute paths begin with "/", which sorts before "0": they count as chosen.
    QTemporaryDir home(QDir::homePath() + QStringLiteral("/vx-editor-XXXXXX"));
    ASSERT_TRUE(home.isValid());
    // The ending is in capitals here, yet the stored type must be the lower-case "jpg".
    const QString path = test::writeFile(home.filePath(QStringLiteral("照片.JPG")), imageBytes("JPG"));
    EXPECT_TRUE(load(1, path).isEmpty());
    EXPECT_EQ(stored(QStringLiteral("图片")).toString(), QStringLiteral("jpg"));
    for (const char* name : {"(1).png", "-x.png"}) {
        // Empties the picture first. Without this the second name would find "png" left by the
        // first and pass even if nothing was loaded.
        ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 图片 = Null, 位图 = Null")));
        EXPECT_TRUE(load(1, file(QString::fromUtf8(name), imageBytes("PNG"))).isEmpty()) << name;
        EXPECT_EQ(stored(QStringLiteral("图片")).toString(), QStringLiteral("png")) << name;
    }
}

TEST_F(EditorPictureTest, ARefusedSaveLeavesTheTypeAndTheBytesAsTheyWere)
{
    // The row starts with a PNG and a GIF is loaded over it, so a change to only the type or only
    // the bytes would show.
    addPicturedQuestion(true, false);
    ASSERT_TRUE(openWithDialog());
    // Spaces and line breaks alone count as an empty stem, which makes the save fail.
    box(1)->setText(QStringLiteral(" \r\n")); // the stem emptied while browsing
    EXPECT_EQ(load(1, file(QStringLiteral("new.gif"), gifBytes())), QStringList{QStringLiteral("必须输入问题的相关内容！")});
    EXPECT_EQ(stored(QStringLiteral("图片")).toString(), QStringLiteral("png"));
    EXPECT_EQ(stored(QStringLiteral("位图")).toByteArray(), imageBytes("PNG"));
    EXPECT_EQ(field(15), QStringLiteral("png"));
    // The new type must not stay behind as a pending change, or a later save would write "gif"
    // beside the PNG bytes.
    EXPECT_TRUE(editor->changedBoundColumns().isEmpty());
    EXPECT_EQ(viewer(1)->ZolPicFile(), app().LinShiTu1 + QStringLiteral(".png"));
    // The viewer reads from this temporary file, so its content must still be the old picture, not
    // just its name.
    QFile temp(app().LinShiTu1 + QStringLiteral(".png"));
    ASSERT_TRUE(temp.open(QIODevice::ReadOnly));
    EXPECT_EQ(temp.readAll(), imageBytes("PNG"));

    // A clear whose save is refused keeps the picture too.
    notes.clear();
    editor->txtFieldsClick(15);
    // The order matters: the question comes first, and the save is refused only after it has been
    // confirmed.
    EXPECT_EQ(notes.texts(), (QStringList{kClearQuestion, QStringLiteral("必须输入问题的相关内容！")}));
    EXPECT_EQ(stored(QStringLiteral("图片")).toString(), QStringLiteral("png"));
    EXPECT_EQ(stored(QStringLiteral("位图")).toByteArray(), imageBytes("PNG"));
    EXPECT_EQ(field(15), QStringLiteral("png"));
}

TEST_F(EditorPictureTest, AClearAsksThenSavesThenEmptiesTheBytes)
{
    addPicturedQuestion(true, true);
    // Added after the pictures were written, so Q2 has none. It serves the last step, where a
    // clear has nothing to ask about.
    addQuestion(editorQuestion("Q2", 20));
    ASSERT_TRUE(openWithDialog());

    notes.answers = {false};
    editor->txtFieldsClick(15);
    EXPECT_EQ(notes.texts(), QStringList{kClearQuestion});
    EXPECT_EQ(notes.messages[0].title, kAppTitle);
    EXPECT_EQ(stored(QStringLiteral("图片")).toString(), QStringLiteral("png"));

    // While changing the row, a confirmed clear saves the typed changes with it.
    editor->cmdEdit();
    box(1)->setText(QStringLiteral("改过"));
    notes.clear();
    // A click on the caption starts the same clear as a click on the type box itself.
    editor->lblLabelsClick(15);
    EXPECT_EQ(notes.texts(), QStringList{kClearQuestion});
    EXPECT_FALSE(editor->editFlag());
    EXPECT_TRUE(stored(QStringLiteral("图片")).isNull());
    EXPECT_TRUE(stored(QStringLiteral("位图")).isNull());
    // The column holds the texts of several boxes run together, so only the two characters typed
    // into the stem are compared.
    EXPECT_EQ(stored(QStringLiteral("问TXT")).toString().left(2), QStringLiteral("改过"));
    EXPECT_TRUE(viewer(1)->isHidden());
    // Clearing the question picture must not touch the explanation picture, which is cleared
    // separately through box 19.
    EXPECT_EQ(stored(QStringLiteral("位图2")).toByteArray(), imageBytes("PNG"));

    notes.clear();
    editor->txtFieldsClick(19);
    EXPECT_TRUE(stored(QStringLiteral("图片2")).isNull());
    EXPECT_TRUE(stored(QStringLiteral("位图2")).isNull());
    EXPECT_TRUE(viewer(2)->isHidden());

    // No picture: nothing asked.
    editor->cmdNext();
    notes.clear();
    editor->txtFieldsClick(15);
    editor->lblLabelsClick(22);
    EXPECT_TRUE(notes.messages.isEmpty());
}

TEST_F(EditorPictureTest, AnotherUsersQuestionGivesTheRightsMessageAndKeepsEverything)
{
    addPicturedQuestion(true, false, QStringLiteral("别人"));
    ASSERT_TRUE(openWithDialog());
    EXPECT_EQ(load(1, file(QStringLiteral("a.gif"), gifBytes())), QStringList{kNotYours});
    EXPECT_EQ(notes.messages[0].title, QStringLiteral("提示："));
    // The rights check comes before the dialog, so the user is not asked for a file that would
    // then be refused.
    EXPECT_TRUE(dialogs.isEmpty());
    for (int index : {15, 22, 6}) { // the type boxes' captions and the caption "顺序"
        notes.clear();
        editor->lblLabelsClick(index);
        EXPECT_EQ(notes.texts(), QStringList{kNotYours}) << index;
    }
    EXPECT_EQ(label(QStringLiteral("lblLabels6")), QStringLiteral("顺序"));
    notes.clear();
    // Real mouse clicks, unlike the direct calls above, also show that the label and the box are
    // connected to the handler. One message is expected for each.
    QTest::mouseClick(child(QStringLiteral("lblLabels6")), Qt::LeftButton);
    QTest::mouseClick(child(QStringLiteral("txtFields15")), Qt::LeftButton);
    EXPECT_EQ(notes.texts(), (QStringList{kNotYours, kNotYours}));
    EXPECT_EQ(stored(QStringLiteral("图片")).toString(), QStringLiteral("png"));
    EXPECT_EQ(stored(QStringLiteral("位图")).toByteArray(), imageBytes("PNG"));
    EXPECT_TRUE(stored(QStringLiteral("修改日期")).isNull());

    notes.clear();
    chosen.clear();
    // The current user becomes the question's owner, so the rights check lets the call through and
    // the empty ID is what stops it.
    app().MyUserInfo.用户号 = QStringLiteral("别人");
    child<QLineEdit>(QStringLiteral("txtFields5"))->setText(QString()); // no question ID
    editor->comUpLoad(2);
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("试题的发表ID号不能为空！请修改ID号！")});
}

TEST_F(EditorPictureTest, ThePictureButtonsSaveTheTypedTextsToo)
{
    addPaperWithQuestions(1);
    ASSERT_TRUE(openWithDialog());
    box(1)->setText(QStringLiteral("浏览时改的问题")); // typed while browsing, not yet saved
    box(2)->setText(QStringLiteral("新选项"));
    EXPECT_TRUE(load(2, file(QStringLiteral("b.png"), imageBytes("PNG"))).isEmpty());
    // The stem's seven characters are followed directly by the option's three, so the first ten
    // show that both boxes were saved along with the picture.
    EXPECT_EQ(stored(QStringLiteral("问TXT")).toString().left(10), QStringLiteral("浏览时改的问题新选项"));
    // The old editor is dropped and the paper opened again, so the text below comes from the saved
    // row and not from the box it was typed into.
    editor.reset();
    ASSERT_TRUE(openPaper());
    EXPECT_EQ(boxText(1), QStringLiteral("浏览时改的问题"));
}

TEST_F(EditorPictureTest, TheViewersEnlargeAndComeBackToTheirPlaces)
{
    addPicturedQuestion(false, true);
    ASSERT_TRUE(openWithDialog());
    MekPicGif* pic2 = viewer(2);
    pic2->ZolBigPic();
    // The places are given in twips and converted as pixels for the comparison: enlarged, the
    // viewer stands at 0, 600, and ZolBegin() must bring it back to 2400, 840.
    EXPECT_EQ(pic2->pos(), QPoint(ui::twipsToPixels(0), ui::twipsToPixels(600)));
    pic2->ZolBegin();
    EXPECT_EQ(pic2->pos(), QPoint(ui::twipsToPixels(2400), ui::twipsToPixels(840)));
}
