#pragma once
// The form kit: how a window builds the controls of its design. make<W>() creates a
// control under its design name (the objectName tests and tools find it by), and the
// chained setters give it its text, tooltip, font, BGR colours and place in twips:
//
//     m_butNum = ui::make<QPushButton>(this, QStringLiteral("dcButNum"))
//                    .text(QStringLiteral("0000")).tip(QStringLiteral("..."))
//                    .twips(600, 720, 3135, 645).back(0x00FFFF00);
//
// The window keeps the typed pointer and connects its handlers to it; it never looks a
// control up by name.
#include "platform/ui/Geometry.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vx::ui {

class RichTextBox;

// The design's font: family, point size (fractions kept: 14.25, 21.75) and weight.
QFont designFont(const QString& family, double points, bool bold = false);
// 宋体, the font of most of the design's windows and labels.
QFont songTi(double points, bool bold = false);

// The text colour of a control (window text and button text).
void setForeColour(QWidget* w, quint32 bgr);
// A control's own surface: window, button and base filled with the colour.
void setBackColour(QWidget* w, quint32 bgr);
// A window's background only, so that its controls keep their own look.
void setWindowColour(QWidget* w, quint32 bgr);
// A button's face only (its surroundings keep their colour).
void setButtonColour(QPushButton* b, quint32 bgr);

// The text of a control: the caption of a label or button, the contents of a line or
// rich box, the title of a frame.
void setControlText(QLabel* w, const QString& text);
void setControlText(QAbstractButton* w, const QString& text);
void setControlText(QLineEdit* w, const QString& text);
void setControlText(QGroupBox* w, const QString& text);
void setControlText(RichTextBox* w, const QString& text);

// A drop list opened by a click and closed by the next: a shown list hides; a hidden
// one is filled afresh from `entries` and shown above its neighbours.
void toggleDropList(QListWidget* list, const std::function<QStringList()>& entries);

// A control being set up; converts to its typed pointer.
template <class W>
class Control {
public:
    explicit Control(W* w) : m_w(w) {}

    Control& text(const QString& t)
    {
        setControlText(m_w, t);
        return *this;
    }
    Control& tip(const QString& t)
    {
        m_w->setToolTip(t);
        return *this;
    }
    Control& font(const QFont& f)
    {
        m_w->setFont(f);
        return *this;
    }
    Control& fore(quint32 bgr)
    {
        setForeColour(m_w, bgr);
        return *this;
    }
    Control& back(quint32 bgr)
    {
        setBackColour(m_w, bgr);
        return *this;
    }
    // Place and size in twips, within the parent.
    Control& twips(int left, int top, int width, int height)
    {
        m_w->setGeometry(twipsRect(left, top, width, height));
        return *this;
    }
    // Size alone, for controls that a layout places later.
    Control& twipsSize(int width, int height)
    {
        m_w->resize(twipsToPixels(width), twipsToPixels(height));
        return *this;
    }
    Control& cursor(Qt::CursorShape shape)
    {
        m_w->setCursor(shape);
        return *this;
    }
    Control& hidden()
    {
        m_w->hide();
        return *this;
    }

    W* get() const { return m_w; }
    operator W*() const { return m_w; }
    W* operator->() const { return m_w; }

private:
    W* m_w;
};

// A new control of the design in parent, named as the design names it.
template <class W>
Control<W> make(QWidget* parent, const QString& name)
{
    auto* w = new W(parent);
    w->setObjectName(name);
    return Control<W>(w);
}

} // namespace vx::ui
