// The study screen over many moves, driven by a running event loop as the program
// drives it: what a move lets go (the viewers' children and their decoded pictures)
// is gone by the next move, so the screen holds no more objects after many moves
// than after a few.
#include "display/MekPicGif.h"
#include "display/MekPicGifFlash.h"
#include "study/StudyScreenFixture.h"

#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vx;
using vx::test::question;
using vx::test::StudyScreenTest;

namespace {

QByteArray pngBytes(const QColor& colour)
{
    QImage image(48, 36, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

TEST_F(StudyScreenTest, ManyMovesUnderTheEventLoopKeepNoObjectsBehind)
{
    // PNG pictures show in the viewers' media child; JPG in their picture label.
    struct Case { const char* type; QColor colour; };
    const Case pictures[] = {{"png", Qt::red}, {"png", Qt::blue}, {"jpg", Qt::green}, {"png", Qt::blue}};
    QList<test::Question> questions;
    for (int i = 0; i < 4; ++i) {
        questions << question(QStringLiteral("M%1").arg(i), i + 1, QStringLiteral("2"), QStringLiteral("A"));
        questions.last().explanation = QStringLiteral("解");
    }
    ASSERT_TRUE(open(questions));
    for (int i = 0; i < 4; ++i) {
        const QByteArray bytes = QLatin1String(pictures[i].type) == QLatin1String("png") ? pngBytes(pictures[i].colour)
                                                                                       : test::jpegPicture();
        ASSERT_TRUE(db.exec(QStringLiteral("Update 总题库 Set 图片 = ?, 位图 = ?, 图片2 = 'png', 位图2 = ? Where 发表号 = ?"),
                            {QLatin1String(pictures[i].type), bytes, pngBytes(pictures[i].colour),
                             QStringLiteral("M%1").arg(i)}));
    }

    const auto objects = [this] { return screen->findChildren<QObject*>().size(); };
    qsizetype afterFew = 0, afterMany = 0;
    int moves = 0;
    QEventLoop loop;
    QTimer step;
    QObject::connect(&step, &QTimer::timeout, [&] {
        screen->cmdNext(); // wraps round at the end of the set, with its message
        screen->submitAnswer(); // nothing ticked: wrong, the explanation picture shows
        ++moves;
        if (moves == 8)
            afterFew = objects();
        if (moves == 200) {
            afterMany = objects();
            loop.quit();
        }
    });
    step.start(0);
    loop.exec();
    EXPECT_GT(afterFew, 0);
    EXPECT_EQ(afterMany, afterFew);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // what the last move let go
    EXPECT_EQ(screen->findChildren<MekPicGifFlash*>().size(), 2); // one media child per viewer
}
