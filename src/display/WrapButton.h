#pragma once
// A push button whose caption wraps onto as many lines as its width needs, as the tall
// narrow hand-in and seal buttons show "提交" over "试卷". text() stays the caption.
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

namespace vx {

class WrapButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QStyleOptionButton face;
        initStyleOption(&face);
        face.text.clear();
        style()->drawControl(QStyle::CE_PushButton, &face, &p, this);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWrapAnywhere, text());
    }
};

} // namespace vx
