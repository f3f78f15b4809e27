#pragma once
// FrmKsDengLu: the examinee's way into a remote exam. The examinee picks a valid
// category and his examinee number, types the password the invigilators handed out
// (checked on the server), checks and completes name, department and phone, and enters
// the exam screen. For the exam administrators it is also the door to the developer
// console, the category editor and the roster, each checked again on its click.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vx {

class FrmKsDengLu : public QDialog {
    Q_OBJECT
public:
    explicit FrmKsDengLu(QWidget* parent = nullptr);

    // The administrator buttons, the flag and the category list.
    void load();

private:
    void onCategoryChosen();
    void onExamineeChosen();
    void onFetch();
    void onLogin();
    void resetBelowExaminee();
    void onConsole();
    void onCategories();
    void onRoster();

    QComboBox* m_category = nullptr;
    QComboBox* m_examinee = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_fetch = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_department = nullptr;
    QLineEdit* m_phone = nullptr;
    QPushButton* m_login = nullptr;
    QPushButton* m_console = nullptr;
    QPushButton* m_categories = nullptr;
    QPushButton* m_roster = nullptr;
    QPushButton* m_query = nullptr;
};

} // namespace vx
