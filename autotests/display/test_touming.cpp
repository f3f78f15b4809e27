// Option-box transparency: what lies beneath shows through, and the box still works.
#include "display/TouMing.h"

#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Creation order sets the stacking: beneath comes first, so box is painted over it. Both belong to
// window, which deletes them, so the raw pointers hold no ownership.
struct Screen {
    Screen()
    {
        window.resize(300, 200);
        beneath = new QWidget(&window); // the answer animation's place
        beneath->setGeometry(0, 0, 300, 200);
        // A child widget leaves its background unpainted by default; without this the red set
        // below would not appear.
        beneath->setAutoFillBackground(true);
        QPalette pal = beneath->palette();
        pal.setColor(QPalette::Window, Qt::red);
        beneath->setPalette(pal);
        box = new QTextEdit(&window);
        box->setGeometry(50, 50, 200, 100);
        box->setFrameShape(QFrame::NoFrame);
        window.show();
    }
    // Grabs the whole window, so the pixel is what both children paint together. (150, 100) is the
    // middle of the box, which starts at (50, 50) and measures 200 x 100.
    QColor insideBox() { return window.grab().toImage().pixelColor(150, 100); }

    QWidget window;
    QWidget* beneath = nullptr;
    QTextEdit* box = nullptr;
};

} // namespace

TEST(TouMing, WhatLiesBeneathShowsThrough)
{
    Screen s;
    // The baseline: the box hides the red before the call, so the match at the end comes from the
    // call.
    EXPECT_NE(s.insideBox(), QColor(Qt::red));
    EXPECT_FALSE(vx::isTouMing(*s.box));
    vx::SetTouMing(*s.box);
    EXPECT_TRUE(vx::isTouMing(*s.box));
    EXPECT_EQ(s.insideBox(), QColor(Qt::red));
}

TEST(TouMing, SecondCallChangesNothingAndTheBoxStillWorks)
{
    Screen s;
    s.box->setReadOnly(true);
    s.box->setPlainText(QStringLiteral("A. 选项"));
    vx::SetTouMing(*s.box);
    const QPalette once = s.box->viewport()->palette();
    vx::SetTouMing(*s.box);
    EXPECT_EQ(s.box->viewport()->palette(), once);
    EXPECT_TRUE(s.box->isReadOnly());
    EXPECT_EQ(s.box->toPlainText(), QStringLiteral("A. 选项"));

    // The box still takes the pointer: a click reaches it, not the widget beneath.
    struct PressCounter : QObject {
        int presses = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonPress)
                ++presses;
            // False lets the event travel on, so counting does not alter the click.
            return false;
        }
    } onBox, onBeneath;
    // A text edit receives its mouse events on the viewport, so the filter goes there.
    s.box->viewport()->installEventFilter(&onBox);
    s.beneath->installEventFilter(&onBeneath);
    QTest::mouseClick(s.box->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(onBox.presses, 1);
    EXPECT_EQ(onBeneath.presses, 0);
}
