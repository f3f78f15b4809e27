#pragma once
// The main window: the hub from which every working window is opened.
#include <QWidget>

namespace vx {

class FrmLogin : public QWidget {
    Q_OBJECT
public:
    explicit FrmLogin(QWidget* parent = nullptr);
};

} // namespace vx
