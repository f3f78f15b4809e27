// Showing files by their type: which child shows what, and that every assignment
// reads the file afresh.
#include "core/PictureStore.h"
#include "core/ViewerTypes.h"
#include "display/MekPicGif.h"
#include "display/MekPicGifFlash.h"
#include "ViewerFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMetaProperty>
#include <QProcess>
#include <QMovie>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

using vx::MekPicGif;
using vx::MekPicGifFlash;
using namespace viewer_files;

namespace {

// The four children of the viewer, one of which is expected to be visible after each assignment.
enum class Child { Image, Gif, Flash, Label };

// Gives the child's control name for failure messages; the return after the switch covers a value
// outside the enumeration.
const char* name(Child c)
{
    switch (c) {
    case Child::Image: return "Image1";
    case Child::Gif: return "AniGIF1";
    case Child::Flash: return "ShockwaveFlash1";
    case Child::Label: return "Label1";
    }
    return "";
}

// Gives each test its own directory, host window and viewer, so no file or shown picture carries
// over between tests. expectOnly relies on the host being visible, because QWidget::isVisible is
// false for a child of a hidden window.
class ViewerHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        host = std::make_unique<QWidget>();
        host->resize(1700, 1300);
        // Created before the host is shown, so it becomes visible together with it. A widget added
        // to a window already on screen stays hidden until its own show().
        viewer = new MekPicGif(host.get());
        host->show();
    }

    QString path(const QString& file) const { return dir.filePath(file); }

    // Exactly one child shows what the file holds.
    void expectOnly(Child c, const QString& why)
    {
        SCOPED_TRACE(why.toStdString());
        EXPECT_EQ(viewer->image1()->isVisible(), c == Child::Image) << name(c);
        EXPECT_EQ(viewer->aniGif1()->isVisible(), c == Child::Gif) << name(c);
        // This ASSERT leaves expectOnly only; the calling test goes on. It guards the dereference
        // in the next check.
        ASSERT_NE(viewer->flash1(), nullptr);
        EXPECT_EQ(viewer->flash1()->isVisible(), c == Child::Flash) << name(c);
        EXPECT_EQ(viewer->label1()->isVisible(), c == Child::Label) << name(c);
    }

    // Declared before host on purpose to be destroyed after it: members go in reverse order, so
    // the viewer is gone before its files are deleted.
    QTemporaryDir dir;
    std::unique_ptr<QWidget> host;
    // Owned by host through the Qt parent, hence a plain pointer that must not be deleted here.
    MekPicGif* viewer = nullptr;
};

} // namespace

// The type is the extension in capitals, or empty when the path names no usable file. Blanks
// around the path do not count, while a four-letter extension, a directory and a name starting
// with a dot all give no type, even though the entries exist.
TEST_F(ViewerHost, FileTypeNeedsAnOrdinaryFileWithAThreeLetterExtension)
{
    // Mixed case on purpose: the expected type is "JPG" whatever the spelling of the name.
    writePicture(path("a.JpG"), Qt::red, "JPG");
    writePicture(path("a.jpeg"), Qt::red, "JPG");
    writePicture(path("a"), Qt::red, "JPG");
    writePicture(path(".hidden.jpg"), Qt::red, "JPG");
    QDir(dir.path()).mkdir("folder.jpg");
    const struct {
        QString path;
        const char* type;
    } cases[] = {
        {path("a.JpG"), "JPG"},
        {"  " + path("a.JpG") + " ", "JPG"},
        {path("a.jpeg"), ""},
        {path("a"), ""},
        {path("missing.jpg"), ""},
        {path("folder.jpg"), ""},
        {path(".hidden.jpg"), ""},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MekPicGif::WenJian_LeiXing(c.path), QString::fromLatin1(c.type)) << c.path.toStdString();
}

TEST_F(ViewerHost, EachTypeShowsInItsChild)
{
    writePicture(path("p.jpg"), Qt::red, "JPG");
    writePicture(path("p.bmp"), Qt::green, "BMP");
    writePicture(path("p.png"), Qt::blue, "PNG");
    writePicture(path("p.tif"), Qt::yellow, "TIF");
    writeBytes(path("p.gif"), animatedGif());
    writeBytes(path("p.wav"), silentWav());
    // The bytes after the signature are no valid movie; the notice is expected all the same. The
    // space after \x06 ends the hex escape.
    writeBytes(path("p.swf"), QByteArray("FWS\x06 not a real movie"));
    writeBytes(path("p.txt"), "text");
    const struct {
        QString file;
        Child child;
        MekPicGifFlash::Kind flashKind;
    } cases[] = {
        {"p.jpg", Child::Image, MekPicGifFlash::Kind::Empty},
        {"p.bmp", Child::Image, MekPicGifFlash::Kind::Empty},
        {"p.gif", Child::Gif, MekPicGifFlash::Kind::Empty},
        {"p.png", Child::Flash, MekPicGifFlash::Kind::Picture},
        {"p.tif", Child::Flash, MekPicGifFlash::Kind::Picture},
        {"p.wav", Child::Flash, MekPicGifFlash::Kind::Sound},
        {"p.swf", Child::Flash, MekPicGifFlash::Kind::Notice},
        {"p.txt", Child::Label, MekPicGifFlash::Kind::Empty},
        {"missing.jpg", Child::Label, MekPicGifFlash::Kind::Empty},
        {"", Child::Label, MekPicGifFlash::Kind::Empty},
    };
    // Every case after every other: nothing of the previous file may stay on screen.
    for (const auto& before : cases) {
        // Ten cases after ten others make 100 ordered pairs, each file after itself included. That
        // covers every change from one child to another as well as a repeated assignment.
        for (const auto& c : cases) {
            viewer->setZolPicFile(before.file.isEmpty() ? QString() : path(before.file));
            // An empty name must not go through path(), which would turn it into the path of the
            // directory.
            const QString file = c.file.isEmpty() ? QString() : path(c.file);
            viewer->setZolPicFile(file);
            expectOnly(c.child, before.file + " then " + c.file);
            EXPECT_EQ(viewer->ZolPicFile(), file);
            // flash1() is asked again each time instead of being kept in a variable, since the
            // viewer can replace this child. For files shown elsewhere its kind has to be back at
            // Empty.
            EXPECT_EQ(viewer->flash1()->kind(), c.flashKind) << c.file.toStdString();
        }
    }
}

// The picture store names a temporary file for every type of the viewer's list, and
// the viewer shows each such file in the child its kind names.
TEST_F(ViewerHost, EveryStoredTypeShowsUnderItsTemporaryName)
{
    // Only the base name; LinShiTuPianWenJian makes the full file name from it and the type, and
    // an empty result fails the test.
    const QString base = path(QStringLiteral("MyTempTu01"));
    for (const QString& type : vx::viewerTypes()) {
        SCOPED_TRACE(type.toStdString());
        const QString file = vx::LinShiTuPianWenJian(base, type.toLower());
        ASSERT_FALSE(file.isEmpty());
        const vx::ViewerKind kind = vx::viewerKindOf(type);
        // The content has to fit the kind, because a file that cannot be decoded ends at Label1
        // whatever its extension. The asserts on the written pictures keep a failed write from
        // looking like a fault of the viewer.
        switch (kind) {
        case vx::ViewerKind::Stretched:
        case vx::ViewerKind::Whole:
            if (type == QLatin1String("CUR"))
                ASSERT_FALSE(writeCursor(file, Qt::red).isEmpty());
            else
                ASSERT_FALSE(writePicture(file, Qt::red, type.toLatin1().constData(), {32, 32}).isEmpty());
            break;
        case vx::ViewerKind::Animated: writeBytes(file, animatedGif()); break;
        case vx::ViewerKind::Sound: writeBytes(file, silentWav()); break;
        case vx::ViewerKind::Video: writeBytes(file, tinyMov()); break;
        default: writeBytes(file, "FWS"); break;
        }
        // Clears the viewer first, so that what the previous type left behind cannot satisfy the
        // checks for this one.
        viewer->setZolPicFile(QString());
        viewer->setZolPicFile(file);
        EXPECT_EQ(MekPicGif::WenJian_LeiXing(file), type);
        // Pictures and animations are checked for the visible child. For the notice, sound and
        // video only the kind of the flash child is compared, directly after the assignment.
        switch (kind) {
        case vx::ViewerKind::Stretched:
            expectOnly(Child::Image, type);
            EXPECT_FALSE(viewer->image1()->pixmap().isNull());
            break;
        case vx::ViewerKind::Animated: expectOnly(Child::Gif, type); break;
        case vx::ViewerKind::Whole:
            expectOnly(Child::Flash, type);
            EXPECT_EQ(viewer->flash1()->kind(), MekPicGifFlash::Kind::Picture);
            break;
        case vx::ViewerKind::FlashNotice: EXPECT_EQ(viewer->flash1()->kind(), MekPicGifFlash::Kind::Notice); break;
        case vx::ViewerKind::Sound: EXPECT_EQ(viewer->flash1()->kind(), MekPicGifFlash::Kind::Sound); break;
        case vx::ViewerKind::Video: EXPECT_EQ(viewer->flash1()->kind(), MekPicGifFlash::Kind::Video); break;
        // Makes a type that is on the list but has no kind fail here, instead of passing without
        // any check.
        case vx::ViewerKind::None: ADD_FAILURE() << "a listed type without a kind"; break;
        }
    }
}

TEST_F(ViewerHost, ChildrenShowTheirContent)
{
    writeBytes(path("p.gif"), animatedGif());
    viewer->setZolPicFile(path("p.gif"));
    ASSERT_NE(viewer->aniGif1()->movie(), nullptr);
    EXPECT_EQ(viewer->aniGif1()->movie()->frameCount(), 2);
    // Assigning the file is enough to start the animation; the test makes no separate call for it.
    EXPECT_EQ(viewer->aniGif1()->movie()->state(), QMovie::Running);
    EXPECT_EQ(viewer->aniGif1()->geometry(), viewer->rect());

    writeBytes(path("p.wav"), silentWav());
    viewer->setZolPicFile(path("p.wav"));
    ASSERT_NE(viewer->flash1()->player(), nullptr);
    EXPECT_EQ(viewer->flash1()->movie(), path("p.wav"));
    EXPECT_EQ(viewer->flash1()->geometry(), viewer->rect());

    writeBytes(path("p.swf"), "FWS");
    viewer->setZolPicFile(path("p.swf"));
    // Searches all descendants, so the count of one also shows that nothing else in the flash
    // child is a label, a leftover of the sound before it included.
    const auto notices = viewer->flash1()->findChildren<QLabel*>();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.front()->text(), MekPicGifFlash::swfNotice());

    // Clearing the path has to empty the children and not just hide them: the picture and the
    // animation are both gone, and Label1 carries its text.
    viewer->setZolPicFile(QString());
    EXPECT_EQ(viewer->label1()->text(), QStringLiteral("无图片"));
    EXPECT_TRUE(viewer->image1()->pixmap().isNull());
    EXPECT_EQ(viewer->aniGif1()->movie(), nullptr);
}

TEST_F(ViewerHost, RewrittenFileShowsItsNewContent)
{
    // Same name, same size, same second: only a fresh read tells them apart.
    const QString bmp = path("MyTempTu01.bmp");
    // BMP here and PNG below keep colours exactly, so a single pixel can be compared for equality.
    // JPG would alter them slightly.
    writePicture(bmp, Qt::red, "BMP");
    viewer->setZolPicFile(bmp);
    EXPECT_EQ(viewer->image1()->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
    writePicture(bmp, Qt::blue, "BMP");
    viewer->setZolPicFile(bmp);
    EXPECT_EQ(viewer->image1()->pixmap().toImage().pixelColor(5, 5), QColor(Qt::blue));

    // The same check for the flash child, which keeps its picture apart from that of Image1.
    const QString png = path("MyTempTu01.png");
    writePicture(png, Qt::red, "PNG");
    viewer->setZolPicFile(png);
    EXPECT_EQ(viewer->flash1()->picture().pixelColor(5, 5), QColor(Qt::red));
    writePicture(png, Qt::green, "PNG");
    viewer->setZolPicFile(png);
    EXPECT_EQ(viewer->flash1()->picture().pixelColor(5, 5), QColor(Qt::green));
}

TEST_F(ViewerHost, UnreadableFileNeverLeavesThePreviousPicture)
{
    const QString jpg = path("MyTempTu01.jpg"), gif = path("MyTempTu01.gif"), png = path("MyTempTu01.png");
    // Each round breaks one of the three files, so the failure of each picture child is tested
    // after it was given something readable.
    for (const QString& broken : {jpg, gif, png}) {
        // Written anew in every round because the first round has overwritten this very file with
        // text.
        writePicture(jpg, Qt::red, "JPG");
        viewer->setZolPicFile(jpg);
        writeBytes(gif, animatedGif());
        viewer->setZolPicFile(gif);
        // By now both Image1 and AniGIF1 have held content. The broken file must clear both,
        // whichever child it was meant for.
        viewer->setZolPicFile(jpg);
        expectOnly(Child::Image, "readable");
        writeBytes(broken, "not a picture at all");
        viewer->setZolPicFile(broken);
        expectOnly(Child::Label, broken);
        EXPECT_TRUE(viewer->image1()->pixmap().isNull());
        EXPECT_EQ(viewer->aniGif1()->movie(), nullptr);
    }
    writeBytes(jpg, QByteArray()); // an empty file
    viewer->setZolPicFile(jpg);
    expectOnly(Child::Label, "empty file");
}

// The property returns the exact text assigned, blanks included; the trimming applies only to
// finding the file.
TEST_F(ViewerHost, PathIsKeptAsAssignedAndShownTrimmed)
{
    writePicture(path("p.jpg"), Qt::red, "JPG");
    const QString padded = "  " + path("p.jpg") + "  ";
    viewer->setZolPicFile(padded);
    EXPECT_EQ(viewer->ZolPicFile(), padded);
    expectOnly(Child::Image, "padded path");
}

TEST_F(ViewerHost, BecomingVisibleShowsTheStoredFile)
{
    writePicture(path("p.jpg"), Qt::red, "JPG");
    MekPicGif* second = new MekPicGif(host.get());
    // Hidden explicitly, so that the show() below is the moment at which the stored path takes
    // effect.
    second->hide();
    // Stores the path without reading the file, unlike setZolPicFile, which loads at once.
    second->ReadProperties({{"ZolPicFile", path("p.jpg")}});
    EXPECT_TRUE(second->image1()->pixmap().isNull()); // reading stored values shows nothing
    int sizeChanged = 0;
    QObject::connect(second, &MekPicGif::SizeChanged, [&] { ++sizeChanged; });
    second->show();
    // Exactly one signal for one show(); a second would mean that becoming visible runs its work
    // twice.
    EXPECT_EQ(sizeChanged, 1);
    EXPECT_TRUE(second->image1()->isVisible());
    EXPECT_FALSE(second->image1()->pixmap().isNull());
}

TEST_F(ViewerHost, ShowingAgainKeepsTheFileJustShown)
{
    // A viewer inside a hidden frame gets its file, then the frame shows (the
    // explanation picture on an answer): the picture is read once, not again.
    QWidget* frame = new QWidget(host.get());
    frame->hide();
    MekPicGif* inFrame = new MekPicGif(frame);
    const QString bmp = path("MyTempTu02.bmp");
    writePicture(bmp, Qt::red, "BMP");
    // Loads the red picture at once, although the viewer is still invisible inside its hidden
    // frame.
    inFrame->setZolPicFile(bmp);
    writePicture(bmp, Qt::blue, "BMP"); // only a second read would see blue
    // Showing the frame makes the viewer visible too, the same event that loads a stored file in
    // the test above. Here the file is already loaded, so it must not be read again.
    frame->show();
    EXPECT_EQ(inFrame->image1()->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
    // A new file set while hidden is the one shown.
    frame->hide();
    const QString jpg = path("p.jpg");
    writePicture(jpg, Qt::green, "JPG");
    // ReadProperties leaves the new path waiting, so this time becoming visible does have a file
    // to load.
    inFrame->ReadProperties({{"ZolPicFile", jpg}});
    frame->show();
    EXPECT_FALSE(inFrame->image1()->pixmap().isNull());
    EXPECT_EQ(inFrame->ZolPicFile(), jpg);
}

namespace {
// The engine has taken the file: loaded, buffering, buffered or already played through.
bool engineAccepted(const QPointer<MekPicGifFlash>& flash)
{
    // The QPointer turns null when the viewer deletes the child, so a poll after a rejection
    // answers false instead of using a dead object.
    if (!flash || !flash->player())
        return false;
    // Read through the player's properties: this test links no multimedia library.
    const auto key = [&flash](const char* property) {
        // Reads an enumeration property by name and returns the name of its value, such as
        // "LoadedMedia", so no multimedia header is needed for the constants.
        const QObject* player = flash->player();
        const QMetaProperty p = player->metaObject()->property(player->metaObject()->indexOfProperty(property));
        return QByteArray(p.enumerator().valueToKey(p.read(player).toInt()));
    };
    // EndOfMedia belongs here because a short sound may be over before the first poll. States such
    // as LoadingMedia or InvalidMedia are not listed and count as not accepted.
    static const QList<QByteArray> taken = {"LoadedMedia", "BufferingMedia", "BufferedMedia", "EndOfMedia"};
    return taken.contains(key("mediaStatus")) && key("error") == "NoError";
}
} // namespace

namespace {
// Looks for the library among the files mapped into this process, as Linux lists them. Where the
// list cannot be opened, the answer is false.
bool multimediaMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}
} // namespace

// The multimedia libraries are not part of the start: they load with the first sound
// or video. Checked in a fresh process (this test run again as a child), since other
// tests of this executable may have shown media already.
TEST(MediaPlugin, MultimediaLoadsWithTheFirstSoundOrVideoOnly)
{
    // The variable tells the two roles apart: without it the test only starts the child and judges
    // its exit; with it the checks below run. Setting it for the child also keeps that from
    // starting another one.
    if (qEnvironmentVariableIsEmpty("VX_MEDIA_CHILD")) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VX_MEDIA_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        // Passes the child's output through, so its failed checks can be read in this run.
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=MediaPlugin.MultimediaLoadsWithTheFirstSoundOrVideoOnly")});
        ASSERT_TRUE(child.waitForFinished(60000));
        // Tells a crash from a regular end; the exit code then tells whether the child's checks
        // passed, as googletest returns nonzero on failure.
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0);
        return;
    }
    QTemporaryDir dir;
    QWidget host;
    host.resize(800, 600);
    auto* viewer = new MekPicGif(&host);
    host.show();
    // The starting point: had the library been loaded with the program, the checks after the first
    // sound would prove nothing.
    EXPECT_FALSE(multimediaMapped());
    viewer->setZolPicFile(writePicture(dir.filePath("p.png"), Qt::blue, "PNG"));
    viewer->setZolPicFile(writeBytes(dir.filePath("p.swf"), "FWS"));
    EXPECT_FALSE(multimediaMapped()) << "pictures and the SWF notice need no media engine";
    viewer->setZolPicFile(writeBytes(dir.filePath("p.wav"), silentWav()));
    EXPECT_EQ(viewer->flash1()->kind(), MekPicGifFlash::Kind::Sound);
    EXPECT_NE(viewer->flash1()->player(), nullptr);
    EXPECT_TRUE(multimediaMapped());
}

// The verdict on a media file comes from the engine after the assignment has returned, so both
// halves poll with qWaitFor, which keeps the event loop running, for at most five seconds.
TEST_F(ViewerHost, MediaTheEngineRejectsShowsNoPicture)
{
    writeBytes(path("MyTempTu01.avi"), "not a video");
    viewer->setZolPicFile(path("MyTempTu01.avi"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer->label1()->isVisible(); }, 5000));
    expectOnly(Child::Label, "rejected video");

    writeBytes(path("MyTempTu01.wav"), silentWav());
    viewer->setZolPicFile(path("MyTempTu01.wav"));
    // Waits for the engine's own word that it took the sound (a rejection would replace
    // the media child and end the wait early).
    const QPointer<MekPicGifFlash> flash = viewer->flash1();
    ASSERT_FALSE(flash.isNull());
    // Ends on either outcome, acceptance or loss of the child. The next line decides which one it
    // was, since engineAccepted is false for a null pointer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return flash.isNull() || engineAccepted(flash); }, 5000));
    EXPECT_TRUE(engineAccepted(flash));
    expectOnly(Child::Flash, "playable sound");
}
