#pragma once
// FrmYcUserMM: the password change of a server account. "Zol" and "Mek" at level 8 or
// more may type any account and change its password without the old one (the server
// checks that right again); every other user only sees the own ID. A successful change
// also goes into the local row of that account; the password in memory changes only
// when the account is the current user's. No window opens it. Esc or the window
// manager's close leave it.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vx {

class FrmYcUserMM : public QDialog {
    Q_OBJECT
public:
    explicit FrmYcUserMM(QWidget* parent = nullptr);

private:
    void buildControls();
    void onChange();

    QLineEdit* m_textUser = nullptr;
    QLineEdit* m_textMiMa = nullptr;
    QLineEdit* m_textNew1 = nullptr;
    QLineEdit* m_textNew2 = nullptr;
    QPushButton* m_cmdXiuGaiMM = nullptr;
};

} // namespace vx
