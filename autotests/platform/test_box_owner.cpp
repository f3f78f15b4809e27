// Which window a message box belongs to: the top modal window, else the active one,
// else a shown window (an always-on-top one first), never a hidden one; every kind of
// box the program shows follows that rule.
#include "platform/ui/BoxOwner.h"
#include "platform/ui/MessageBoxNotifier.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using vx::ui::boxOwner;

TEST(BoxOwner, TheTopModalWindowOwnsTheBoxWhateverIsActive)
{
    QWidget hub;
    hub.show();
    QDialog screen(&hub);
    QDialog inner(&screen);
    const QWidget* owners[2] = {};
    QTimer::singleShot(0, &screen, [&] {
        QTimer::singleShot(0, &inner, [&] {
            hub.activateWindow(); // the window manager may hand the focus anywhere
            owners[0] = boxOwner();
            inner.reject();
        });
        inner.exec();
        owners[1] = boxOwner(); // the inner window has closed
        screen.reject();
    });
    screen.exec();
    EXPECT_EQ(owners[0], &inner);
    EXPECT_EQ(owners[1], &screen);
}

TEST(BoxOwner, WithoutAModalWindowAShownWindowOwnsTheBoxTheOnTopOneFirst)
{
    EXPECT_EQ(boxOwner(), nullptr); // nothing shown: start-up's messages
    QWidget hub;
    QWidget hidden; // a window closed or not yet shown
    hub.show();
    EXPECT_EQ(boxOwner(), &hub);
    QWidget onTop(nullptr, Qt::WindowStaysOnTopHint);
    onTop.show();
    ASSERT_EQ(QApplication::activeWindow(), nullptr); // showing activates nothing offscreen
    EXPECT_EQ(boxOwner(), &onTop);
    hub.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hub));
    EXPECT_EQ(boxOwner(), &hub);
}

TEST(BoxOwner, EveryKindOfBoxTheNotifierShowsBelongsToTheBoxOwner)
{
    vx::ui::MessageBoxNotifier notifier;
    const struct {
        const char* kind;
        std::function<void()> ask;
    } kinds[] = {
        {"OK", [&] { notifier.inform(QStringLiteral("正文"), QStringLiteral("标题")); }},
        {"Yes/No", [&] { EXPECT_FALSE(notifier.askYesNo(QStringLiteral("正文"), QStringLiteral("标题"))); }},
        {"Yes/No/Cancel",
         [&] {
             EXPECT_EQ(notifier.askYesNoCancel(QStringLiteral("正文"), QStringLiteral("标题")), vx::Notifier::Choice::Cancel);
         }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        QWidget hub;
        hub.show();
        QDialog screen(&hub);
        const QWidget* owner = nullptr;
        QTimer::singleShot(0, &screen, [&] {
            hub.activateWindow(); // the focus elsewhere than the window that raises the box
            QTimer::singleShot(0, [&] {
                QWidget* box = QApplication::activeModalWidget();
                owner = box ? box->parentWidget() : nullptr;
                if (box)
                    QTest::keyClick(box, Qt::Key_Escape);
            });
            k.ask();
            screen.reject();
        });
        screen.exec();
        EXPECT_EQ(owner, &screen);
    }
}
