#pragma once
// A push button whose caption wraps onto as many lines as its width needs, as the tall
// narrow hand-in and seal buttons show "提交" over "试卷", with a gap between the lines.
// text() stays the caption.
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <QStyleOptionButton>

#include <algorithm>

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
    // The lines the button draws: the shown text's own lines, each broken between
    // characters where it is wider than the button.
    QStringList shownLines() const
    {
        const QFontMetrics fm = fontMetrics();
        const int width = textRect().width();
        QStringList lines;
        for (const QString& part : shownText().split(QLatin1Char('\n'))) {
            QString line;
            for (const QChar c : part) {
                if (!line.isEmpty() && fm.horizontalAdvance(line + c) > width) {
                    lines << line;
                    line.clear();
                }
                line += c;
            }
            lines << line;
        }
        return lines;
    }
    // The space between the ink of two lines. Chinese glyphs fill the font's whole line
    // height, and lines set at the font's own spacing touch: the lines are set by their
    // ink instead, this far apart.
    int lineGap() const { return std::max(2, fontMetrics().height() / 5); }
    // Whether the caption shows whole within the button, its lines spaced.
    bool captionFits() const
    {
        const QFontMetrics fm = fontMetrics();
        const QStringList lines = shownLines();
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, fm.horizontalAdvance(line));
        return textHeight(lines) <= textRect().height() && widest <= textRect().width();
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
        const QFontMetrics fm = fontMetrics();
        const QStringList lines = shownLines();
        const QRect area = textRect();
        const QRect ink = inkBox(lines);
        int top = area.top() + (area.height() - textHeight(lines)) / 2;
        for (const QString& line : lines) {
            const int left = area.left() + (area.width() - fm.horizontalAdvance(line)) / 2;
            p.drawText(QPoint(left, top - ink.top()), line); // ink.top() is above the baseline
            top += ink.height() + lineGap();
        }
    }

private:
    QRect textRect() const { return rect().adjusted(2, 2, -2, -2); }
    // The ink of all lines about one baseline: every line gets the same height.
    QRect inkBox(const QStringList& lines) const
    {
        QRect box;
        for (const QString& line : lines)
            box |= fontMetrics().tightBoundingRect(line);
        return box;
    }
    int textHeight(const QStringList& lines) const
    {
        const int n = int(lines.size());
        return n < 1 ? 0 : n * inkBox(lines).height() + (n - 1) * lineGap();
    }

    bool m_balanced = false;
};

} // namespace vx
