#include "display/ApplyGeometry.h"

#include <QFrame>
#include <QWidget>

#include <gtest/gtest.h>

TEST(LayoutApply, PlacesControlsInPixels)
{
    QWidget window;
    QWidget* box = new QWidget(&window);
    window.show();
    vx::applyGeometry(box, 150, 300, 1500, 450, true);
    EXPECT_EQ(box->geometry(), QRect(10, 20, 100, 30));
    EXPECT_TRUE(box->isVisible());
    // 15360 x 11520 twips is the whole 1024 x 768 screen; 7.5 px rounds to even.
    vx::applyGeometry(box, 112, 113, 15360, 11520, false);
    EXPECT_EQ(box->geometry(), QRect(7, 8, 1024, 768));
    EXPECT_FALSE(box->isVisible());
    vx::applyGeometry(nullptr, 0, 0, 10, 10, true); // a screen without that control
}

TEST(LayoutApply, LinesAreAtLeastOnePixelThick)
{
    QFrame line;
    vx::applyLine(&line, 120, 15000, 480, 480); // LineA of class 1
    EXPECT_EQ(line.geometry(), QRect(8, 32, 992, 1));
    vx::applyLine(&line, 9480, 9480, 8100, 480); // a vertical rule given bottom-up
    EXPECT_EQ(line.geometry(), QRect(632, 32, 1, 508));
}
