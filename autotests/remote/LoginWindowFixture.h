#pragma once
// The remote login window opened the way the main window opens it, after the test's
// set-up, with its controls at hand.
#include "remote/FrmYcZhuCe.h"
#include "remote/RemoteFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace vx::test {

struct LoginWindowTest : RemoteTest {
    void open() { w = std::make_unique<FrmYcZhuCe>(); }
    QLineEdit* user() const { return w->findChild<QLineEdit*>("Text用户"); }
    QLineEdit* password() const { return w->findChild<QLineEdit*>("Text密码"); }
    QPushButton* button() const { return w->findChild<QPushButton*>("dcBut注册"); }
    QString shown(const char* name) const { return w->findChild<QLabel*>(QString::fromUtf8(name))->text(); }
    void type(const QString& id, const QString& pw)
    {
        user()->setText(id);
        password()->setText(pw);
    }
    std::unique_ptr<FrmYcZhuCe> w;
};

// What a refused login is told, the same for an unknown account and a wrong password
// (an account that must wait is told only the wait: kLoginWait15).
inline const QString kLoginRefused = QStringLiteral("登录未成功！可能你输入的注册信息有误?");
inline const QString kLoginWait15 = QStringLiteral("此用户在本机已连续多次登录未成功，请等待 15 分钟后再试。");

} // namespace vx::test
