#pragma once
// frmSplash: the about window with the program's name, version and version texts.
// Part of the program, though no window opens it.
#include <QDialog>

namespace vx {

class FrmSplash : public QDialog {
    Q_OBJECT
public:
    explicit FrmSplash(QWidget* parent = nullptr);
};

} // namespace vx
