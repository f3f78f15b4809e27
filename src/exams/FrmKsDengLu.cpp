/*
 * Leads an examinee step by step into the exam: category, examinee, password, profile, login. Each
 * step opens the controls of the next, and a new choice higher up clears and closes those below
 * it. The examinee's and category's data pass between the steps in app(), and a successful login
 * sets KaoShiJiuXu and opens the exam screen. Administrators reach their windows through buttons
 * that load() opens by user and level.
 */
#include "exams/FrmKsDengLu.h"

#include "core/AppState.h"
#include "core/MekSqlKaoShi.h"
#include "core/Openers.h"
#include "core/MekSqlKaoShiLogin.h"
#include "core/MekSqlKaoShiLists.h"
#include "platform/ui/BusyPointer.h"
#include "exams/ExamRules.h"
#include "exams/ExamScreenSeam.h"
#include "exams/FrmKsKaoSheng.h"
#include "exams/FrmKsLeibie.h"
#include "platform/notify/Notifier.h"
#include "platform/text/TextUtils.h"
#include "platform/ui/FormKit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vx {

namespace {

constexpr int kBoxMaxLength = 20;
const QString kLoginCaption = QStringLiteral("顺序输入并核对信息后    进入远程考试界面");


// A closed box still shows the stored value, so the examinee can check it but not change it.
void fillBox(QLineEdit* box, const QString& text, bool open)
{
    box->setText(text);
    box->setEnabled(open);
}

} // namespace

// The window hints give a title bar without a close button; the dialog is left by its quit button
// or Escape, both of which reject it.
FrmKsDengLu::FrmKsDengLu(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmKsDengLu"));
    setWindowTitle(QStringLiteral("远程考试登录"));
    setFont(ui::songTi(10.5));
    setFixedSize(ui::twipsRect(0, 0, 9600, 7200).size());

    ui::make<QLabel>(this, QStringLiteral("LabelTop"))
        .text(QStringLiteral("远程考试 -- 用户登录系统"))
        .twips(240, 120, 9120, 480)
        .font(ui::songTi(15.75, true));

    const struct {
        const char *label, *labelName, *step, *stepName;
    } rows[] = {
        {"考试类别：", "Label01", "1、首先，下拉选择考试类别", "Label11"},
        {"考生编号：", "Label02", "2、其次，下拉选择考生编号", "Label12"},
        {"登录密码：", "Label03", "3、请输入监考人员提供的密码", "Label13"},
        {"真实姓名：", "Label04", "4、仔细核对，如为空必须输入", "Label14"},
        {"所在部门：", "Label05", "5、辅助标记，如为空必须输入", "Label15"},
        {"你的电话：", "Label06", "6、以上三项信息不能为空", "Label16"},
    };
    // The rows are 480 twips apart, and the input boxes below repeat these tops as fixed numbers:
    // the fourth row is at 840 + 3 x 480 = 2280, where Text姓名 stands. Change both together.
    int top = 840;
    for (const auto& r : rows) {
        ui::make<QLabel>(this, QString::fromUtf8(r.labelName)).text(QString::fromUtf8(r.label)).twips(240, top, 1200, 360);
        ui::make<QLabel>(this, QString::fromUtf8(r.stepName)).text(QString::fromUtf8(r.step)).twips(5880, top, 3480, 360);
        top += 480;
    }
    m_category = ui::make<QComboBox>(this, QStringLiteral("Combo考类")).twips(1440, 840, 4320, 360);
    m_examinee = ui::make<QComboBox>(this, QStringLiteral("Combo考试人")).twips(1440, 1320, 4320, 360);
    m_examinee->setEnabled(false);
    m_password = ui::make<QLineEdit>(this, QStringLiteral("Text密码")).twips(1440, 1800, 2760, 360);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(kBoxMaxLength);
    // Keeps an input method from composing characters in the password box.
    m_password->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_password->setEnabled(false);
    m_fetch = ui::make<QPushButton>(this, QStringLiteral("Command提取")).text(QStringLiteral("提取用户信息")).twips(4260, 1800, 1500, 360);
    m_fetch->setEnabled(false);
    m_name = ui::make<QLineEdit>(this, QStringLiteral("Text姓名")).tip(QStringLiteral("在此输入你的姓名")).twips(1440, 2280, 4320, 360);
    m_department =
        ui::make<QLineEdit>(this, QStringLiteral("Text部门")).tip(QStringLiteral("在此输入你所在的部门")).twips(1440, 2760, 4320, 360);
    m_phone = ui::make<QLineEdit>(this, QStringLiteral("Text电话")).tip(QStringLiteral("在此输入你的电话")).twips(1440, 3240, 4320, 360);
    for (QLineEdit* box : {m_name, m_department, m_phone})
        box->setMaxLength(kBoxMaxLength);
    m_login = ui::make<QPushButton>(this, QStringLiteral("Command登录")).text(kLoginCaption).twips(1440, 3840, 6720, 480);

    ui::make<QLabel>(this, QStringLiteral("Label21")).text(QStringLiteral("注意事项：")).twips(240, 4500, 1200, 300);
    ui::make<QLabel>(this, QStringLiteral("Label22"))
        .text(QStringLiteral("考试前必须由监考人员处领取考生编号及密码"))
        .twips(1440, 4500, 7920, 300);
    ui::make<QLabel>(this, QStringLiteral("Label23")).text(QStringLiteral("强烈要求你输入并核对身份信息")).twips(1440, 4860, 7920, 300);
    ui::make<QLabel>(this, QStringLiteral("LabelSRF"))
        .text(QStringLiteral("( 进入考试前，请先设定好输入法 )"))
        .twips(1440, 5220, 7920, 300);

    const auto button = [this](const char* name, const QString& text, int left, const QString& tip) {
        QPushButton* b = ui::make<QPushButton>(this, QString::fromUtf8(name)).text(text).tip(tip).twips(left, 6360, 1440, 480);
        // Buttons in a QDialog are auto-default, so without this Enter in a text box could press
        // one of them.
        b->setAutoDefault(false);
        return b;
    };
    m_console = button("dcBut管理", QStringLiteral("远程管理"), 240, QString());
    m_categories = button("dcBut考类", QStringLiteral("类别设置"), 1800, QString());
    m_roster = button("dcBut考生", QStringLiteral("考生设置"), 3360, QString());
    m_query = button("dcBu查询", QStringLiteral("查 询"), 4920, QString());
    // The administrators' buttons start hidden and disabled; load() opens those the user may have.
    for (QPushButton* b : {m_console, m_categories, m_roster, m_query}) {
        b->setEnabled(false);
        b->hide();
    }
    QPushButton* help = button("dcBut帮助", QStringLiteral("帮 助"), 6480, QStringLiteral("欢迎来此了解相关帮助"));
    QPushButton* quit = button("dcBut退出", QStringLiteral("退 出"), 8040, QStringLiteral("退出 远程考试。"));
    m_login->setAutoDefault(false);
    m_fetch->setAutoDefault(false);

    // activated comes only from a user's choice, not from setCurrentIndex, so code that selects an
    // entry must call the handler itself.
    connect(m_category, &QComboBox::activated, this, &FrmKsDengLu::onCategoryChosen);
    connect(m_examinee, &QComboBox::activated, this, &FrmKsDengLu::onExamineeChosen);
    connect(m_fetch, &QPushButton::clicked, this, &FrmKsDengLu::onFetch);
    connect(m_login, &QPushButton::clicked, this, &FrmKsDengLu::onLogin);
    connect(m_console, &QPushButton::clicked, this, &FrmKsDengLu::onConsole);
    connect(m_categories, &QPushButton::clicked, this, &FrmKsDengLu::onCategories);
    connect(m_roster, &QPushButton::clicked, this, &FrmKsDengLu::onRoster);
    connect(help, &QPushButton::clicked, this, [] { openers().openHelpFile(); });
    connect(quit, &QPushButton::clicked, this, &FrmKsDengLu::reject);
}

// Run once before exec(): it opens the administrators' buttons, clears the ready flag and fills
// the category list.
void FrmKsDengLu::load()
{
    std::optional<QStringList> categories;
    {
        // The block ends the busy pointer before a message box can appear.
        BusyPointer busy;
        const ExamAdminDoors doors = examAdminDoors(app().MyUserInfo);
        if (doors.console) {
            m_console->show();
            m_console->setEnabled(true);
        }
        // The button becomes visible only with the roster door, which is wider: "Gly" at level 8
        // sees the category button but cannot press it, while "Zol" at level 8 can use both.
        m_categories->setEnabled(doors.categories);
        if (doors.roster) {
            m_roster->setEnabled(true);
            for (QPushButton* b : {m_categories, m_roster, m_query})
                b->show();
        }
        // The flag is set again only at the end of a successful login, so leaving this window
        // early leaves it false.
        app().KaoShiJiuXu = false;
        m_category->clear();
        categories = validExamCategories();
    }
    if (!categories) {
        msgBox(app().CuoWuXinXi);
        return;
    }
    m_category->addItems(*categories);
    // Filling an empty combo box selects its first entry; -1 undoes that so that the user has to
    // choose.
    m_category->setCurrentIndex(-1);
    if (categories->size() == 1) {
        m_category->setCurrentIndex(0);
        // With a single category there is nothing to choose, so the step is taken for the user.
        onCategoryChosen();
    }
}

// Returns the password, the profile and both action buttons to their closed state; the examinee
// list itself is left to the caller.
void FrmKsDengLu::resetBelowExaminee()
{
    m_password->clear();
    m_password->setEnabled(false);
    m_fetch->setEnabled(false);
    for (QLineEdit* box : {m_name, m_department, m_phone}) {
        box->clear();
        box->setEnabled(false);
    }
    m_login->setEnabled(false);
}

// The examinees are read first, and then the old list and everything below it are cleared even if
// the read failed, so no examinee of another category stays selectable.
void FrmKsDengLu::onCategoryChosen()
{
    std::optional<QStringList> examinees;
    {
        BusyPointer busy;
        examinees = validExaminees(m_category->currentText());
    }
    m_examinee->clear();
    resetBelowExaminee();
    if (!examinees) {
        msgBox(app().CuoWuXinXi);
        m_examinee->setEnabled(false);
        return;
    }
    m_examinee->addItems(*examinees);
    // As with the categories, no examinee is preselected.
    m_examinee->setCurrentIndex(-1);
    m_examinee->setEnabled(true);
}

// Reads the chosen examinee and opens the password step. The result is -1 for a failed read,
// otherwise the number of matches; with two or more, the user is told and may go on with the
// first.
void FrmKsDengLu::onExamineeChosen()
{
    const QString category = m_category->currentText();
    const QString examinee = m_examinee->currentText();
    if (category.isEmpty() || examinee.isEmpty()) {
        msgBox(QStringLiteral("考生或考类为空，请重来！"));
        return;
    }
    qint16 found = 0;
    {
        BusyPointer busy;
        found = ReadKaoSheng(category, examinee);
    }
    m_fetch->setEnabled(found >= 1);
    if (found == -1)
        msgBox(app().CuoWuXinXi);
    else if (found == 0)
        msgBox(QStringLiteral("无考生数据错误！"));
    else if (found >= 2)
        msgBox(QStringLiteral("存在多个同名考生，现提取第一个考生信息！"));
    m_password->setEnabled(true);
    m_password->clear();
    // The profile of an examinee chosen earlier must not stay visible before the new password has
    // been checked.
    for (QLineEdit* box : {m_name, m_department, m_phone}) {
        box->clear();
        box->setEnabled(false);
    }
    m_login->setEnabled(false);
    m_password->setFocus();
}

// Checks the password and only then shows the profile, so personal data does not appear for a
// wrong one.
void FrmKsDengLu::onFetch()
{
    // The filtered text is written back to the box, because onLogin reads the password from there
    // again.
    m_password->setText(GuoLvStr(m_password->text()));
    qint32 match = 0;
    {
        BusyPointer busy;
        match = checkExamPassword(m_category->currentText(), m_examinee->currentText(), m_password->text());
    }
    if (match < 0)
        return;
    if (match == 0) {
        msgBox(QStringLiteral("密码输入错误，请重新输入！"));
        return;
    }
    const ExamineeInfo& k = app().KaoShengInfo;
    // A stored phone of 5 characters opens its box, one of 6 keeps it closed.
    const ProfileBoxesOpen open = profileBoxesOpen(k.姓名, k.部门, k.电话);
    fillBox(m_name, k.姓名, open.name);
    fillBox(m_department, k.部门, open.department);
    fillBox(m_phone, k.电话, open.phone);
    // The focus goes to the first box that still needs typing; if none is open, it stays where it
    // is.
    for (QLineEdit* box : {m_name, m_department, m_phone})
        if (box->isEnabled()) {
            box->setFocus();
            break;
        }
    // Fetch and login change places. Choosing an examinee again reverses this.
    m_fetch->setEnabled(false);
    m_login->setEnabled(true);
    const LoginButtonText state = loginButtonText(k.考毕否, k.登录次数);
    m_login->setText(state.caption);
    m_login->setToolTip(state.toolTip);
}

// Runs its checks from cheap to final: password, profile, category, then the recorded login. Each
// failure returns with the dialog still open, so the examinee can correct the input and try again.
void FrmKsDengLu::onLogin()
{
    // Held in an optional so that the arrow can return before a message box; on a plain return the
    // destructor restores it.
    std::optional<BusyPointer> busy(std::in_place);
    // Only the open boxes are normalised; the closed ones hold stored values and are left alone.
    // The result is written back, so the examinee sees what is sent.
    for (QLineEdit* box : {m_name, m_department, m_phone})
        if (box->isEnabled())
            box->setText(profileValue(box->text()));
    const QString category = m_category->currentText();
    const QString examinee = app().KaoShengInfo.考试人;
    const QString password = m_password->text();
    // Checked again because the password box stays open after the fetch and its text may have
    // changed.
    const qint32 match = checkExamPassword(category, examinee, password);
    if (match < 0)
        return;
    if (match == 0) {
        busy.reset();
        msgBox(QStringLiteral("[密码]输入错误，请重新输入！"));
        return;
    }
    const QString refusal = profileRefusal(m_name->text(), m_department->text(), m_phone->text());
    if (!refusal.isEmpty()) {
        busy.reset();
        msgBox(refusal);
        return;
    }
    // Must come before recordExamLogin, which takes the category name from KaoLeiInfo.
    const qint16 found = ReadKaoLei(category);
    if (found == -1)
        return;
    if (found != 1) {
        busy.reset();
        msgBox(QStringLiteral("远程数据库中，无对应记录！出错了"));
        return;
    }
    const qint32 done = recordExamLogin(app().KaoLeiInfo.考类, examinee, password, m_name->text(), m_department->text(),
                                        m_phone->text());
    busy.reset();
    if (done < 0)
        return;
    // The password can still be refused while the login is being recorded, even though it passed
    // the check above.
    if (done == 0) {
        msgBox(QStringLiteral("[密码]输入错误，请重新输入！"));
        return;
    }
    // The typed profile is copied to the shared record only once the login has been recorded, so a
    // refused attempt leaves the stored values in place.
    ExamineeInfo& k = app().KaoShengInfo;
    k.姓名 = m_name->text();
    k.部门 = m_department->text();
    k.电话 = m_phone->text();
    // Closes the login window first. The exam screen then runs modally inside this handler, so
    // exec() of the login returns only after the exam screen has closed.
    accept();
    app().KaoShiJiuXu = true;
    openExamScreen();
}

void FrmKsDengLu::onConsole()
{
    // The rights are tested again at the click, so the handler does not rely on the button's state
    // alone.
    if (!examAdminDoors(app().MyUserInfo).console) {
        msgBox(QStringLiteral("你权力不足！"));
        return;
    }
    openers().openDbConsole();
}

void FrmKsDengLu::onCategories()
{
    if (!examAdminDoors(app().MyUserInfo).categories) {
        msgBox(QStringLiteral("你权力不足！无法操作此栏目。"));
        return;
    }
    // The editor is created anew for each opening, so it shows freshly loaded data and keeps
    // nothing from an earlier visit.
    FrmKsLeibie editor(this);
    editor.load();
    editor.exec();
}

void FrmKsDengLu::onRoster()
{
    if (!examAdminDoors(app().MyUserInfo).roster) {
        msgBox(QStringLiteral("你权力不足！无法操作此栏目。"));
        return;
    }
    // Loaded before it is shown, as the category editor is, and destroyed when the handler
    // returns.
    FrmKsKaoSheng roster(this);
    roster.load();
    roster.exec();
}

} // namespace vx
