#pragma once
// FrmYcZhuCe: the remote login. A server account (ID and password of the server's
// 用户表) logs in and becomes the current user with the server's level (QieHuanYcUser);
// the window then closes. For a current user other than the standalone user the window
// shows that account at once when this run holds its password. A failed try disables
// the login button for the rest of the opening. It has no close button of its own: the
// window manager's close and Esc leave it and change nothing.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vx {

class ClickLabel;

class FrmYcZhuCe : public QDialog {
    Q_OBJECT
public:
    explicit FrmYcZhuCe(QWidget* parent = nullptr);

private:
    void buildControls();
    void load();
    void onLogin();
    // Runs YcUserDengLu with the two boxes; shows the server account on success, the
    // failure's message and a disabled button otherwise. True when logged in.
    bool tryAccount();
    // The logged-in account's server row (DuQuYcUser), shown without a new login.
    void showServerRow();
    // Shows the level, points and coins of YcUserInfo and enables the button.
    void showAccount();

    QLabel* m_labUser = nullptr;
    QLineEdit* m_textUser = nullptr;
    QLabel* m_labPassword = nullptr;
    QLineEdit* m_textPassword = nullptr;
    QLabel* m_labLevel = nullptr;
    QLabel* m_labPoints = nullptr;
    QLabel* m_labCoins = nullptr;
    QPushButton* m_butLogin = nullptr;
    ClickLabel* m_labelRead = nullptr;
};

} // namespace vx
