#pragma once
// A label that reports clicks, as the labels of the old forms did. It takes every
// mouse press itself, so a click on a label never counts as a click on the window.
#include <QLabel>

namespace vx {

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

} // namespace vx
