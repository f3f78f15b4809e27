#pragma once
// FrmYcUser1: the server profile of the current account. An ordinary user keeps the
// personal, contact and bank data and may fix name, identity card and QQ number; the
// administrators ("Zol" or "Mek" at level 9) load any account by ID and also set its
// password, level, sort number, funds and coins, or release a fixed row. The server
// checks every right again. The window changes neither the current user nor the local
// 用户表. It closes with "退  出" or the window manager's close, not with Esc.
#include "remote/YcUserProfile.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vx {

class FrmYcUser1 : public QDialog {
    Q_OBJECT
public:
    explicit FrmYcUser1(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // A lookup column: the code box (administrators see it), the name box and its list.
    struct LookupBoxes {
        QLineEdit* code = nullptr;
        QLineEdit* name = nullptr;
        QComboBox* list = nullptr;
        const LookupList* lookup = nullptr;
        int (*indexOfCode)(const QString&) = nullptr;
        int (*indexOfName)(const QString&) = nullptr;
    };

    void buildControls();
    void applyRights();
    void load();
    // Reads and shows the row of userId; false when the server could not be read.
    bool readAndShow(const QString& userId);
    void showNoRow();
    void showRow(const ProfileTexts& t);
    void setFixed(bool fixed);
    ProfileTexts boxes() const;
    void putBack(const ProfileTexts& t);
    void chooseLookup(LookupBoxes& lookup, int index);

    void onGuanLi();
    void onGuHua();
    void onUpdate();

    bool m_admin = false;
    QLineEdit* m_用户号 = nullptr;
    QLineEdit* m_密码 = nullptr;
    QLineEdit* m_信誉度 = nullptr;
    QComboBox* m_comboLevel = nullptr;
    LookupBoxes m_位置, m_阶段, m_类别;
    QLineEdit* m_排序 = nullptr;
    QLineEdit* m_身份 = nullptr;
    QComboBox* m_comboJob = nullptr;
    QLineEdit* m_远程否 = nullptr;
    QLineEdit* m_资金数 = nullptr;
    QLineEdit* m_虚拟金 = nullptr;
    QLineEdit* m_积分数 = nullptr;
    QLineEdit* m_下载数 = nullptr;
    QLineEdit* m_上传数 = nullptr;
    QLineEdit* m_姓名 = nullptr;
    QLineEdit* m_性别名 = nullptr;
    QComboBox* m_comboSex = nullptr;
    QLineEdit* m_性别 = nullptr;
    QLineEdit* m_身份证 = nullptr;
    QLineEdit* m_QQ号 = nullptr;
    QLineEdit* m_邮件 = nullptr;
    QLineEdit* m_电话 = nullptr;
    QLineEdit* m_邮编 = nullptr;
    QLineEdit* m_地址 = nullptr;
    QLineEdit* m_位关联 = nullptr;
    QLineEdit* m_开户行 = nullptr;
    QLineEdit* m_账号 = nullptr;
    QPlainTextEdit* m_说明 = nullptr;
    QLineEdit* m_加入日期 = nullptr;
    QLineEdit* m_修改日期 = nullptr;
    QPushButton* m_cmdGuanLi = nullptr;
    QPushButton* m_cmdGuHua = nullptr;
    QPushButton* m_cmdHelp = nullptr;
    QPushButton* m_cmdUpdate = nullptr;
    QPushButton* m_cmdClose = nullptr;
};

} // namespace vx
