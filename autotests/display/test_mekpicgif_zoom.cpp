// Size states, zoom buttons and panning of the magnified picture.
#include "display/MekPicGif.h"
#include "display/MekPicGifFlash.h"
#include "display/MekPicGifZoom.h"
#include "ViewerFiles.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

using vx::MekPicGif;
using namespace viewer_files;

namespace {

// Converts at 15 twips to the pixel, so a viewer 280 pixels wide reads as 4200.
QSize twips(const QWidget* w) { return w->size() * 15; }

// Each test gets its own host window and viewer. The viewer is created before the host is shown,
// so it appears together with its parent; a child added to a window already on screen would stay
// hidden, and the visibility checks on the buttons would fail.
class Zoom : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        jpg = writePicture(dir.filePath("q.jpg"), Qt::red, "JPG");
        bmp = writePicture(dir.filePath("q.bmp"), Qt::red, "BMP");
        gif = writeBytes(dir.filePath("q.gif"), animatedGif());
        png = writePicture(dir.filePath("q.png"), Qt::red, "PNG");
        host = std::make_unique<QWidget>();
        // Larger than the setters' upper bounds of 1584 by 1200, so an enlarged viewer still fits
        // inside the host.
        host->resize(1700, 1300);
        viewer = new MekPicGif(host.get());
        host->show();
        // The lambda notes the state at the moment of the signal, which tells whether the state
        // was changed before or after the resize. The connection ends with this viewer, so a
        // viewer created later in a test is not counted.
        QObject::connect(viewer, &MekPicGif::SizeChanged, [this] {
            ++sizeChanged;
            gfdSeen.push_back(viewer->Gfd());
        });
    }

    // Leaves nothing to enlarge, so a step between states 1 and 2 would not change the viewer's
    // size. It copies the normal size as it stands now, so a later change of that size makes the
    // two differ again.
    void equalSizes()
    {
        viewer->setZolWidth9(viewer->ZolWidth());
        viewer->setZolHeight9(viewer->ZolHeight());
    }

    // Clicks a zoom button as the user can: only a shown, enabled one.
    void click(QToolButton* b)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on without the
        // click having happened.
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }

    void expectButtons(bool c1Shown, bool c1Enabled, bool c2Shown)
    {
        EXPECT_EQ(viewer->command1()->isVisible(), c1Shown);
        // The enabled flag is compared only while the button is shown, so c1Enabled has no effect
        // when c1Shown is false.
        if (c1Shown) {
            EXPECT_EQ(viewer->command1()->isEnabled(), c1Enabled);
        }
        EXPECT_EQ(viewer->command2()->isVisible(), c2Shown);
    }

    void resetCounts()
    {
        sizeChanged = 0;
        gfdSeen.clear();
    }

    QTemporaryDir dir;
    QString jpg, bmp, gif, png;
    // Declared after dir and therefore destroyed before it: the viewer lets go of its picture
    // files before the temporary directory is removed.
    std::unique_ptr<QWidget> host;
    // Owned by host as a Qt child; replacing host also deletes this viewer and leaves the pointer
    // stale until it is set again.
    MekPicGif* viewer = nullptr;
    int sizeChanged = 0;
    std::vector<int> gfdSeen;
};

} // namespace

TEST_F(Zoom, DefaultSizesAndButtonPlaces)
{
    EXPECT_EQ(viewer->Gfd(), 0); // not sized until the host or the user sizes it
    viewer->setZolPicFile(jpg);
    viewer->ZolBegin();
    // 280 by 210 pixels, the default normal size.
    EXPECT_EQ(twips(viewer), QSize(4200, 3150));
    EXPECT_EQ(viewer->Gfd(), 1);
    EXPECT_EQ(viewer->command1()->geometry(), QRect(280 - 33, 3, 30, 30)); // top 45, left W - 495 twips
    expectButtons(true, true, false);

    viewer->ZolBigPic();
    EXPECT_EQ(twips(viewer), QSize(15300, 11070));
    EXPECT_EQ(viewer->Gfd(), 2);
    // The buttons keep their distance from the right edge, so they move along with the wider
    // viewer. The second stands 32 pixels left of the first: its own 30 and a gap of 2.
    EXPECT_EQ(viewer->command1()->pos(), QPoint(1020 - 33, 3));
    EXPECT_EQ(viewer->command2()->pos(), QPoint(1020 - 65, 3)); // W - 975 twips
    expectButtons(true, true, true);

    click(viewer->command1());
    EXPECT_EQ(viewer->Gfd(), 3);
    // The magnified picture is 1.6 times the enlarged viewer and centred on it: 15300 * 1.6 =
    // 24480 and (15300 - 24480) / 2 = -4590, likewise 17712 and -3321 for the height.
    EXPECT_EQ(viewer->image1Twips(), QRect(-4590, -3321, 24480, 17712));
    // The same rectangle in pixels, rounded to the nearest: -3321 / 15 = -221.4 gives -221 and
    // 17712 / 15 = 1180.8 gives 1181.
    EXPECT_EQ(viewer->image1()->geometry(), QRect(-306, -221, 1632, 1181));
    EXPECT_EQ(viewer->image1()->cursor().shape(), Qt::PointingHandCursor);
    expectButtons(true, false, true);
}

TEST_F(Zoom, ButtonStepsFollowTheStateTable)
{
    enum Step { Begin, BigPic, Plus, Minus };
    // One walk through the states: the settings made first, the steps taken, then the state and
    // the buttons expected after the last step.
    struct Case {
        const char* what;
        QString file;
        bool equal;
        bool fangDa;
        std::vector<Step> steps;
        int gfd;
        bool c1Shown, c1Enabled, c2Shown;
    };
    // The + button stays enabled while a further step is left. With JPG and sizes that differ it
    // goes from 1 to 2 to 3, while - returns to 1 from either. GIF and PNG stop at 2, and so does
    // JPG when magnifying is switched off.
    const Case cases[] = {
        {"GIF, sizes differ: enlarge", gif, false, true, {Begin, Plus}, 2, true, false, true},
        {"GIF, sizes differ: back", gif, false, true, {Begin, Plus, Minus}, 1, true, true, false},
        {"GIF, sizes equal: no buttons", gif, true, true, {Begin}, 1, false, false, false},
        {"JPG, differ: enlarge keeps + enabled", jpg, false, true, {Begin, Plus}, 2, true, true, true},
        {"JPG, differ: second + magnifies", jpg, false, true, {Begin, Plus, Plus}, 3, true, false, true},
        {"JPG, differ: - from magnified", jpg, false, true, {Begin, Plus, Plus, Minus}, 1, true, true, false},
        {"BMP, equal: + magnifies at once", bmp, true, true, {Begin, Plus}, 3, true, false, true},
        {"JPG, equal, no magnifying: + keeps state", jpg, true, false, {Begin, Plus}, 1, true, false, true},
        {"JPG, differ, no magnifying: + enlarges only", jpg, false, false, {Begin, Plus}, 2, true, false, true},
        {"PNG, differ: enlarge", png, false, true, {BigPic}, 2, true, false, true},
        {"JPG: ZolBigPic ends a magnification", jpg, false, true, {Begin, Plus, Plus, BigPic}, 2, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh host and viewer keep one case's sizes and state out of the next. Assigning the
        // new host deletes the old one with its viewer.
        host = std::make_unique<QWidget>();
        host->resize(1700, 1300);
        viewer = new MekPicGif(host.get());
        host->show();
        if (c.equal)
            equalSizes();
        viewer->setZolFangDa(c.fangDa);
        viewer->setZolPicFile(c.file);
        for (Step s : c.steps) {
            switch (s) {
            case Begin: viewer->ZolBegin(); break;
            case BigPic: viewer->ZolBigPic(); break;
            case Plus: click(viewer->command1()); break;
            case Minus: click(viewer->command2()); break;
            }
        }
        EXPECT_EQ(viewer->Gfd(), c.gfd);
        expectButtons(c.c1Shown, c.c1Enabled, c.c2Shown);
        // States 2 and 3 share the enlarged size, because magnifying changes the picture inside
        // the viewer and not the viewer itself.
        const QSize expected = c.gfd >= 2 ? QSize(viewer->ZolWidth9(), viewer->ZolHeight9())
                                          : QSize(viewer->ZolWidth(), viewer->ZolHeight());
        EXPECT_EQ(viewer->size(), expected);
    }
}

TEST_F(Zoom, BackToNormalRefitsThePicture)
{
    viewer->setZolPicFile(jpg);
    viewer->ZolBegin();
    click(viewer->command1());
    click(viewer->command1());
    ASSERT_EQ(viewer->Gfd(), 3);
    // One click leads from state 3 straight to 1, without a stop at 2, so the picture must lose
    // both its magnified size and its negative offset.
    click(viewer->command2());
    EXPECT_EQ(viewer->image1Twips(), QRect(0, 0, 4200, 3150));
    EXPECT_EQ(viewer->image1()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(viewer->image1()->isVisible());
}

TEST_F(Zoom, EqualSizesMagnifyWithoutResizingAndRefitOnce)
{
    equalSizes();
    viewer->setZolPicFile(jpg);
    viewer->ZolBegin();
    resetCounts();
    click(viewer->command1());
    EXPECT_EQ(viewer->Gfd(), 3);
    EXPECT_EQ(sizeChanged, 0); // nothing changed size
    // The viewer keeps its size here, and Qt sends no resize event for an unchanged size. A refit
    // that relied on that event would leave the picture magnified.
    click(viewer->command2());
    EXPECT_EQ(viewer->Gfd(), 1);
    EXPECT_EQ(sizeChanged, 1); // the explicit refit
    EXPECT_EQ(viewer->image1Twips(), QRect(QPoint(0, 0), twips(viewer)));
}

TEST_F(Zoom, SizeChangedCountsAndSeesTheNewState)
{
    viewer->ZolBegin();
    resetCounts();
    viewer->ZolBegin(); // already at its normal size
    EXPECT_EQ(sizeChanged, 1);

    resetCounts();
    viewer->ZolBigPic(); // width, then height
    EXPECT_EQ(sizeChanged, 2);
    // Both signals already see state 2, so the state is set before the first of the two resizes. A
    // handler may trust Gfd() even while only the width has changed.
    EXPECT_EQ(gfdSeen, (std::vector<int>{2, 2}));

    resetCounts();
    viewer->setZolPicFile(gif);
    EXPECT_EQ(sizeChanged, 0); // showing a file raises nothing

    resetCounts();
    click(viewer->command2());
    EXPECT_EQ(gfdSeen, (std::vector<int>{1, 1}));

    resetCounts();
    viewer->setZolWidth(300); // a normal value resizes at once, whatever the state
    EXPECT_EQ(sizeChanged, 1);
    EXPECT_EQ(viewer->width(), 300);
}

TEST_F(Zoom, NewFileEndsAMagnification)
{
    viewer->setZolPicFile(jpg);
    viewer->ZolBigPic();
    click(viewer->command1());
    ASSERT_EQ(viewer->Gfd(), 3);
    // Loading the same path again counts as a new file. The viewer keeps its enlarged size and
    // only the magnification is dropped.
    viewer->setZolPicFile(jpg);
    EXPECT_EQ(viewer->Gfd(), 2);
    EXPECT_EQ(viewer->image1Twips(), QRect(QPoint(0, 0), twips(viewer)));
}

TEST_F(Zoom, SettersStoreTheNearestBound)
{
    struct Case {
        const char* property;
        int set, stored;
    };
    const Case cases[] = {
        {"ZolWidth", 2000, 1584}, {"ZolHeight", -3, 0},      {"ZolWidth9", 1585, 1584}, {"ZolHeight9", 1300, 1200},
        {"GcmdTop", -5000, -1160}, {"GcmdTop9", 1161, 1160}, {"GcmdLeft", -1201, -1200}, {"GcmdLeft9", 5000, 1200},
    };
    for (const Case& c : cases) {
        // Goes through the property system by name. A misspelt name would become a dynamic
        // property holding the unlimited value, so the comparison below would fail rather than
        // pass unnoticed.
        viewer->setProperty(c.property, c.set);
        EXPECT_EQ(viewer->property(c.property).toInt(), c.stored) << c.property;
    }
    EXPECT_EQ(viewer->width(), 1584);
    // The 0 comes from ZolHeight, set to -3; the 1200 stored later in ZolHeight9 did not resize
    // the viewer.
    EXPECT_EQ(viewer->height(), 0);
}

TEST_F(Zoom, EnlargedValuesAreOnlyStoredUntilTheNextStep)
{
    viewer->ZolBegin();
    viewer->setZolWidth9(500);
    EXPECT_EQ(viewer->width(), 280);
    viewer->setZolPicFile(gif);
    click(viewer->command1());
    // The stored width of 500 pixels takes effect with the enlarging step: 500 * 15 = 7500.
    EXPECT_EQ(twips(viewer).width(), 7500);
}

TEST_F(Zoom, BianDaShowsAndHidesTheButtonsAtOnce)
{
    viewer->setZolPicFile(gif);
    viewer->ZolBigPic();
    viewer->setZolBianDa(false);
    expectButtons(false, false, false);
    viewer->setZolBianDa(true);
    EXPECT_TRUE(viewer->command1()->isVisible());
    EXPECT_TRUE(viewer->command2()->isVisible());
    viewer->ZolBegin();
    viewer->setZolBianDa(false);
    viewer->setZolPicFile(jpg); // a placement keeps them hidden
    expectButtons(false, false, false);
}

TEST_F(Zoom, StoredPropertiesAreTakenWithoutEffects)
{
    const QSize before = viewer->size();
    // The setter would limit -5000 to -1160, and a new ZolHeight would resize the viewer. Reading
    // stored values does neither, and it takes the state 4 as given.
    viewer->ReadProperties({{"ZolHeight", 300}, {"Gfd", 4}, {"GcmdTop", -5000}});
    EXPECT_EQ(viewer->ZolHeight(), 300);
    EXPECT_EQ(viewer->GcmdTop(), -5000); // no range test on stored values
    EXPECT_EQ(viewer->Gfd(), 4);
    EXPECT_EQ(viewer->size(), before);
    const QVariantMap written = viewer->WriteProperties();
    EXPECT_EQ(written.value("ZolHeight").toInt(), 300);
    EXPECT_FALSE(written.contains("ZolWidth")); // defaults are not written
}

TEST_F(Zoom, ButtonOffsetsApplyAtTheNextPlacement)
{
    viewer->setZolPicFile(jpg);
    viewer->ZolBegin();
    viewer->setGcmdTop(10);
    viewer->setGcmdLeft(50);
    EXPECT_EQ(viewer->command1()->pos(), QPoint(280 - 33, 3));
    // Setting a file places the buttons again, even when the path is the same, and this brings the
    // new offsets into use.
    viewer->setZolPicFile(jpg);
    // The left offset counts back from the right edge, so a larger value moves the buttons left:
    // 280 - 50 = 230.
    EXPECT_EQ(viewer->command1()->pos(), QPoint(280 - 50, 10));
    EXPECT_EQ(viewer->command2()->pos(), QPoint(280 - 50 - 32, 10));
}

TEST(ZoomPan, DragsAndClicksOnTheMagnifiedPicture)
{
    const QRect picture(-4590, -3321, 24480, 17712);
    const QSize viewer(15300, 11070);
    // Press and release points are measured from the picture's corner, so the viewer's centre lies
    // further in by the part of the picture hidden to the left and above.
    const QPoint centre(7650 + 4590, 5535 + 3321); // the viewer's centre, over the picture
    struct Case {
        const char* what;
        QPoint press, release, topLeft;
    };
    // A drag adds release minus press to the corner; a click adds its distance from the centre, so
    // 300 to the right turns -4590 into -4290. The result is held between viewer minus picture
    // size and 0, that is -9180 to 0 across and -6642 to 0 down. This is why the click at 1000,
    // 1000 ends in the far corner.
    const Case cases[] = {
        {"click at the centre", centre, centre, {-4590, -3321}},
        {"click 300 right of the centre", centre + QPoint(300, 0), centre + QPoint(300, 0), {-4290, -3321}},
        {"59 in both directions is a click", {1000, 1000}, {1059, 1059}, {-9180, -6642}},
        {"60 across is a drag", {1000, 1000}, {1060, 1000}, {-4530, -3321}},
        {"60 down is a drag", {1000, 1000}, {1000, 1060}, {-4590, -3261}},
        {"no further than the left and top edges", {0, 0}, {10000, 10000}, {0, 0}},
        {"no further than the right and bottom edges", {10000, 10000}, {0, 0}, {-9180, -6642}},
        {"click far right moves only to the edge", centre + QPoint(9000, 0), centre + QPoint(9000, 0), {0, -3321}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vx::zoom::panTarget(picture, viewer, c.press, c.release), c.topLeft) << c.what;
    // A picture no larger than the viewer stays where it is.
    EXPECT_EQ(vx::zoom::panTarget(QRect(0, 0, 15300, 11070), viewer, {0, 0}, {5000, 5000}), QPoint(0, 0));
    // A value too large for a signed 16-bit field stops at its maximum instead of wrapping to a
    // negative number.
    EXPECT_EQ(vx::zoom::toField(40000), 32767);
}

TEST_F(Zoom, PanningWithTheMouseMovesOnlyAMagnifiedPicture)
{
    viewer->setZolPicFile(jpg);
    viewer->ZolBigPic();
    QLabel* image = viewer->image1();
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(150, 100));
    EXPECT_EQ(viewer->image1Twips().topLeft(), QPoint(0, 0)); // state 2: nothing moves

    click(viewer->command1());
    ASSERT_EQ(viewer->Gfd(), 3);
    // The points are relative to the label, which starts at -306, -221, so this press lands at
    // 294, 279 in the viewer.
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(600, 500));
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(620, 500)); // 300 twips right
    EXPECT_EQ(viewer->image1Twips().topLeft(), QPoint(-4290, -3321));
}

TEST_F(Zoom, InputOnTheSurfaceReachesTheHost)
{
    viewer->setZolPicFile(QString());
    // The enlarged viewer is 738 pixels high, so the click at y 700 falls inside it; the normal
    // height of 210 would not reach that far.
    viewer->ZolBigPic();
    int clicks = 0, downs = 0;
    float x = 0;
    QObject::connect(viewer, &MekPicGif::Click, [&] { ++clicks; });
    QObject::connect(viewer, &MekPicGif::MouseDown, [&](int button, int, float px, float) {
        ++downs;
        EXPECT_EQ(button, 1);
        x = px;
    });
    QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(10, 700));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    // Positions are reported in twips: 10 pixels are 150.
    EXPECT_FLOAT_EQ(x, 150.0f);
    viewer->setZolPicFile(jpg);
    QTest::mouseClick(viewer->image1(), Qt::LeftButton, {}, QPoint(10, 10)); // input on a child stays there
    EXPECT_EQ(clicks, 1);
}
