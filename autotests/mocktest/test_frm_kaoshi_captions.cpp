// The test screen's two-line captions ("提交" over "试卷", "封卷" over "再考") drawn as the
// screen draws them: two lines with clear space between them, the whole caption inside
// its button. Run on the default screen and again on the short one (1280 x 720).
#include "display/WrapButton.h"
#include "mocktest/KaoShiFixture.h"

#include <QImage>

using namespace vx;

namespace {

struct TestScreenCaptions : test::KaoShiFixture {};

// The rows of the button's picture that hold the caption's ink (pixels far darker than
// the button's face), in the middle half of its columns (the frame lies outside them).
QList<bool> inkRows(WrapButton* button)
{
    QImage image(button->size(), QImage::Format_RGB32);
    image.fill(button->palette().color(QPalette::Button));
    button->render(&image);
    const int left = image.width() / 4;
    const int right = image.width() * 3 / 4;
    QList<bool> rows;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = y >= 3 && y < image.height() - 3;
        bool found = false;
        for (int x = left; x < right && ink && !found; ++x)
            found = qGray(image.pixel(x, y)) < 96;
        rows.append(found);
    }
    return rows;
}

// The widest run of rows without ink between the first and the last row with ink, as
// (first row, length); the space between two lines of text is such a run at the middle.
std::pair<int, int> widestGap(const QList<bool>& rows, int* inkTop, int* inkBottom)
{
    *inkTop = int(rows.indexOf(true));
    *inkBottom = int(rows.lastIndexOf(true));
    std::pair<int, int> widest{-1, 0};
    for (int y = *inkTop, start = -1; y >= 0 && y <= *inkBottom; ++y) {
        if (!rows[y] && start < 0)
            start = y;
        if (rows[y] && start >= 0) {
            if (y - start > widest.second)
                widest = {start, y - start};
            start = -1;
        }
    }
    return widest;
}

} // namespace

TEST_F(TestScreenCaptions, OnTheDefaultAndTheShortScreenTwoLineCaptionsHaveSpaceBetweenTheirLines)
{
    ASSERT_TRUE(question(QStringLiteral("S"), 2, QStringLiteral("B"), {QStringLiteral("一"), QStringLiteral("二")}));
    ASSERT_TRUE(testRow(QStringLiteral("S"), 1));
    open();
    const struct {
        const char* button;
        QStringList lines;
    } cases[] = {
        {"dcButTiJiao", {QStringLiteral("提交"), QStringLiteral("试卷")}},
        {"dcButMyExit", {QStringLiteral("封卷"), QStringLiteral("再考")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto* b = dynamic_cast<WrapButton*>(child<QPushButton>(QString::fromUtf8(c.button)));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->shownLines(), c.lines);
        EXPECT_TRUE(b->captionFits()) << b->width() << "x" << b->height() << " font " << b->fontMetrics().height();
        EXPECT_GE(b->lineGap(), 2);
        int top = -1;
        int bottom = -1;
        const auto [gapAt, gap] = widestGap(inkRows(b), &top, &bottom);
        ASSERT_GE(top, 0) << "the caption is drawn";
        EXPECT_GE(gap, 2) << "the lines stand apart";
        const int middle = gapAt + gap / 2;
        EXPECT_GT(middle, top + (bottom - top) / 3) << "the space is between the lines, not inside a glyph";
        EXPECT_LT(middle, bottom - (bottom - top) / 3);
    }
}
