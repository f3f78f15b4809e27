/*
 * Applies fonts, colours and text to the controls that make() creates, and opens and closes drop
 * lists. The colour setters differ in the palette roles they pass to setRoles, which leaves the
 * other roles alone. The setControlText overloads let Control::text() serve widgets whose own
 * setters have different names.
 */
#include "platform/ui/FormKit.h"

#include "platform/ui/RichTextBox.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace vx::ui {

namespace {

void setRoles(QWidget* w, std::initializer_list<QPalette::ColorRole> roles, quint32 bgr)
{
    // palette() returns a constant reference, so the change is made on a copy and set back.
    QPalette p = w->palette();
    const QColor c = colorFromBgr(bgr);
    for (QPalette::ColorRole role : roles)
        p.setColor(role, c);
    w->setPalette(p);
}

} // namespace

QFont designFont(const QString& family, double points, bool bold)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFont songTi(double points, bool bold) { return designFont(QStringLiteral("宋体"), points, bold); }

void setForeColour(QWidget* w, quint32 bgr) { setRoles(w, {QPalette::WindowText, QPalette::ButtonText}, bgr); }

void setBackColour(QWidget* w, quint32 bgr)
{
    setRoles(w, {QPalette::Window, QPalette::Button, QPalette::Base}, bgr);
    // Without this a plain child widget does not paint its Window colour and the parent shows
    // through.
    w->setAutoFillBackground(true);
}

void setWindowColour(QWidget* w, quint32 bgr)
{
    setRoles(w, {QPalette::Window}, bgr);
    w->setAutoFillBackground(true);
}

void setButtonColour(QPushButton* b, quint32 bgr) { setRoles(b, {QPalette::Button}, bgr); }

void setControlText(QLabel* w, const QString& text) { w->setText(text); }
void setControlText(QAbstractButton* w, const QString& text) { w->setText(text); }
void setControlText(QLineEdit* w, const QString& text) { w->setText(text); }
void setControlText(QGroupBox* w, const QString& text) { w->setTitle(text); }
void setControlText(RichTextBox* w, const QString& text) { w->setText(text); }

void toggleDropList(QListWidget* list, const std::function<QStringList()>& entries)
{
    if (list->isVisible()) {
        list->hide();
        return;
    }
    // Cleared first, because addItems appends to the rows left from the last opening.
    list->clear();
    list->addItems(entries());
    list->raise();
    list->show();
}

} // namespace vx::ui
