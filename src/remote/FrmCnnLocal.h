#pragma once
// FrmCnnLocal: the server window. The user chooses a private exam or download server at
// a typed address, or the default server on the internet, and tests the choice, which
// then becomes the remote connection of this run (ServerChoice.h). A successful test
// closes the window; a failed one leaves it open. It has no close button of its own: the
// window manager's close and Esc leave it and change nothing.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vx {

class ClickLabel;

class FrmCnnLocal : public QDialog {
    Q_OBJECT
public:
    explicit FrmCnnLocal(QWidget* parent = nullptr);

private:
    void onOption(int index);
    void onSave();

    QRadioButton* m_optionFwq[2] = {};
    QLineEdit* m_textFwq = nullptr;
    QPushButton* m_butSave = nullptr;
    ClickLabel* m_labelRead = nullptr;
};

} // namespace vx
