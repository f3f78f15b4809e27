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

    // Two lines of about equal length, broken at the blank nearest the middle, where the
    // caption does not fit on one (instead of a last line of one word).
    void setBalancedLines(bool on) { m_balanced = on; }

    // The caption as the button draws it.
    QString shownText() const
    {
        const QString caption = text();
        if (!m_balanced || fontMetrics().horizontalAdvance(caption) <= textRect().width())
            return caption;
        const qsizetype middle = caption.size() / 2;
        for (qsizetype d = 0; d <= middle; ++d) {
            for (const qsizetype at : {middle - d, middle + d}) {
                if (at > 0 && at < caption.size() && caption.at(at) == QLatin1Char(' '))
                    return caption.left(at) + QLatin1Char('\n') + caption.mid(at + 1);
            }
        }
        return caption;
    }
    // Whether the caption shows whole within the button.
    bool captionFits() const
    {
        const QRect need = fontMetrics().boundingRect(textRect(), kFlags, shownText());
        return need.height() <= textRect().height() && need.width() <= textRect().width();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QStyleOptionButton face;
        initStyleOption(&face);
        face.text.clear();
        style()->drawControl(QStyle::CE_PushButton, &face, &p, this);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(textRect(), kFlags, shownText());
    }

private:
    static constexpr int kFlags = Qt::AlignCenter | Qt::TextWrapAnywhere;
    QRect textRect() const { return rect().adjusted(2, 2, -2, -2); }

    bool m_balanced = false;
};

} // namespace vx
