#pragma once
// The program's real message boxes (the QMessageBox notifier), answered from the
// keyboard as each comes up: Return (OK, Yes) unless the queue says No (Esc). Each box
// is recorded with its owner, texts and buttons, and whether it was the active window.
#include "platform/ui/MessageBoxNotifier.h"

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace vx::test {

struct ShownBox {
    QString text;
    QString title;
    const QWidget* owner = nullptr;
    QStringList buttons;
    bool active = false;
};

class BoxAnswerer {
public:
    BoxAnswerer()
    {
        m_previous = setNotifier(&m_notifier);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { answerShownBox(); });
        m_poll.start(5);
    }
    ~BoxAnswerer() { setNotifier(m_previous); }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    QList<ShownBox> boxes;
    QList<bool> answers; // for Yes/No boxes, in order; Yes when empty
    // Runs when a box has been answered and has closed, before the code that raised it
    // goes on: another window may take the focus then, as it may under a window manager.
    std::function<void()> afterEach;

private:
    void answerShownBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("answered").toBool())
            return;
        box->setProperty("answered", true);
        QStringList buttons;
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        boxes.append({box->text(), box->windowTitle(), box->parentWidget(), buttons, QTest::qWaitForWindowActive(box, 1000)});
        const bool yes = box->buttons().size() < 2 || answers.isEmpty() || answers.takeFirst();
        QWidget* target = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(target, yes ? Qt::Key_Return : Qt::Key_Escape);
        if (afterEach)
            afterEach();
    }

    ui::MessageBoxNotifier m_notifier;
    Notifier* m_previous = nullptr;
    QTimer m_poll;
};

// Runs window modally, as the program runs its windows, with act run inside; each box
// is answered from the keyboard and, once closed, hub (another window) takes the focus,
// as the window manager may hand it there. Expects every box to belong to window and to
// have been active; returns them in order.
inline QList<ShownBox> boxesRaisedIn(QDialog& window, QWidget& hub, const std::function<void()>& act)
{
    BoxAnswerer answerer;
    answerer.afterEach = [&hub] { hub.activateWindow(); };
    QTimer::singleShot(0, &window, [&] {
        act();
        window.hide();
    });
    window.exec();
    for (const ShownBox& box : answerer.boxes) {
        EXPECT_EQ(box.owner, &window) << box.text.toStdString();
        EXPECT_TRUE(box.active) << box.text.toStdString();
    }
    return answerer.boxes;
}

inline QStringList titlesOf(const QList<ShownBox>& boxes)
{
    QStringList titles;
    for (const ShownBox& box : boxes)
        titles << box.title;
    return titles;
}

} // namespace vx::test
