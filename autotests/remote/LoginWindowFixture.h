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

} // namespace vx::test
