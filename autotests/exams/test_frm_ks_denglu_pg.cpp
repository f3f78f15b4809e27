// The exam login driven offscreen against the real server: the administrator doors,
// the valid lists, the password checked on the server, the profile boxes and captions,
// the login's checks in order and what a login records.
#include "remote_core/ExamServerFixture.h"

#include "core/Openers.h"
#include "exams/ExamScreenSeam.h"
#include "exams/FrmKsDengLu.h"
#include "exams/FrmKsKaoShi.h"
#include "support/ScopedSeam.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace vx;
using test::ExamServerTest;

namespace {

// Opens the login window on rows the tests write themselves and works its widgets by object name.
// Helpers that contain ASSERT_ return just from themselves when one fails, so the calling test
// goes on after them.
class FrmKsDengLuTest : public ExamServerTest {
protected:
    // A login that gets through loads the exam screen and returns at once, so no test
    // waits in the screen's modal loop; a test that drives the screen puts its own run.
    test::ScopedSeam<ExamScreenRun> screenRun{setExamScreenRun, [](FrmKsKaoShi&) {}};

    // One test points an opener at a lambda that refers to its own local variable; resetting the
    // openers here keeps that lambda from being used after the test. A test also calls this
    // function by hand between rounds, so it has to bear being run more than once.
    void TearDown() override
    {
        resetOpeners();
        ExamServerTest::TearDown();
    }
    void open()
    {
        // The new window is built before the assignment destroys the previous one, so both exist
        // for a moment. Widget pointers taken before open() belong to the old window and are
        // invalid afterwards.
        form = std::make_unique<FrmKsDengLu>();
        // The lists are filled by load() without this helper showing the window. That is why the
        // tests ask isVisibleTo(form) rather than isVisible(), which is false for the children of
        // a window that is not shown.
        form->load();
    }
    template <class W>
    W* get(const char* name) const
    {
        // A wrong object name or widget type gives a null pointer, and the callers use the result
        // without checking it.
        return form->findChild<W*>(QString::fromUtf8(name));
    }
    void chooseCategory(const QString& category) const
    {
        auto* combo = get<QComboBox>("Combo考类");
        combo->setCurrentIndex(combo->findText(category));
        // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is
        // sent by hand to start the window's reaction.
        emit combo->activated(combo->currentIndex());
    }
    void chooseExaminee(const QString& examinee) const
    {
        auto* combo = get<QComboBox>("Combo考试人");
        // An examinee who is not in the list gives index -1, which clears the choice; tests that
        // depend on the list check its items first.
        combo->setCurrentIndex(combo->findText(examinee));
        emit combo->activated(combo->currentIndex());
    }
    QStringList items(const char* name) const
    {
        QStringList out;
        auto* combo = get<QComboBox>(name);
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    // A valid category of this test with one examinee "K1" of the given columns, chosen
    // and the password typed.
    void upToPassword(const std::map<QString, QVariant>& examinee, const QString& typed)
    {
        ASSERT_TRUE(addCategory(category(), QStringLiteral("1=1"), {{QStringLiteral("有效日"), validDay}}));
        // These are the defaults of a valid examinee. The caller's columns are written over them
        // in the loop below, so a test can replace the password by an empty one and keep the valid
        // day.
        std::map<QString, QVariant> columns{{QStringLiteral("有效日"), validDay}, {QStringLiteral("密码"), QStringLiteral("123456")}};
        for (const auto& [k, v] : examinee)
            columns[k] = v;
        ASSERT_GT(addExaminee(category(), QStringLiteral("K1"), columns), 0);
        open();
        // As the only valid category it is chosen by the window itself, so no chooseCategory is
        // needed. The check also catches rows left over from elsewhere, which would leave the box
        // without a choice.
        ASSERT_EQ(get<QComboBox>("Combo考类")->currentText(), category());
        chooseExaminee(QStringLiteral("K1"));
        get<QLineEdit>("Text密码")->setText(typed);
    }

    // Has to lie after midnight of the day in SqlNow, or the categories and examinees given this
    // day drop out of the lists.
    QDateTime validDay = QDateTime(QDate(2026, 3, 20), QTime(0, 0));
    std::unique_ptr<FrmKsDengLu> form;
};

} // namespace

TEST_F(FrmKsDengLuTest, AdministratorDoorsByUserAndLevelAndCheckedAgainOnClick)
{
    struct Case {
        const char* user;
        int level;
        bool consoleShown, consoleOn, categoriesShown, categoriesOn, rosterShown, rosterOn;
    };
    // Gly at level 8 is the case where shown and usable differ: the category door is visible but
    // greyed, while the console is hidden altogether. The category button is thus shown to whoever
    // sees the roster button, and examAdminDoors decides whether it can be pressed.
    const Case cases[] = {
        {"Mek", 9, true, true, true, true, true, true},
        {"Mek", 8, false, false, true, true, true, true},
        {"Gly", 8, false, false, true, false, true, true},
        {"Mek", 7, false, false, false, false, false, false},
        {"mek", 9, false, false, false, false, false, false},
        {"Zol", 7, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + ' ' + std::to_string(c.level));
        app().MyUserInfo.用户号 = QString::fromUtf8(c.user);
        app().MyUserInfo.信誉度 = quint8(c.level);
        // User and level are set first and the window is built anew for each case, so the buttons
        // carry no state over from the case before.
        open();
        const auto console = get<QPushButton>("dcBut管理");
        const auto categories = get<QPushButton>("dcBut考类");
        const auto roster = get<QPushButton>("dcBut考生");
        EXPECT_EQ(console->isVisibleTo(form.get()), c.consoleShown);
        EXPECT_EQ(console->isEnabled(), c.consoleOn);
        EXPECT_EQ(categories->isVisibleTo(form.get()), c.categoriesShown);
        EXPECT_EQ(categories->isEnabled(), c.categoriesOn);
        EXPECT_EQ(roster->isVisibleTo(form.get()), c.rosterShown);
        EXPECT_EQ(roster->isEnabled(), c.rosterOn);
        // The query button appears together with the roster button but starts disabled, even for
        // an administrator with full rights.
        EXPECT_EQ(get<QPushButton>("dcBu查询")->isVisibleTo(form.get()), c.rosterShown);
        EXPECT_FALSE(get<QPushButton>("dcBu查询")->isEnabled());
    }

    // The buttons ask again on their click: rights lost after the window opened refuse.
    app().MyUserInfo.用户号 = QStringLiteral("Mek");
    app().MyUserInfo.信誉度 = 9;
    int consoles = 0;
    // Replaces the opening of the real console by a counter, so the test can tell an allowed click
    // from a refused one.
    openers().openDbConsole = [&] { ++consoles; };
    open();
    get<QPushButton>("dcBut管理")->click();
    EXPECT_EQ(consoles, 1);
    // The level drops while the window stays open, so the buttons are still enabled from before
    // and the clicks reach their handlers. click() on a disabled button would do nothing and
    // produce no message.
    app().MyUserInfo.信誉度 = 7;
    notes.clear();
    for (const char* name : {"dcBut管理", "dcBut考类", "dcBut考生"})
        get<QPushButton>(name)->click();
    // Each click gives one refusal; the console's text is shorter than the one the other two
    // buttons share.
    EXPECT_EQ(notes.texts(), (QStringList{QStringLiteral("你权力不足！"), QStringLiteral("你权力不足！无法操作此栏目。"),
                                          QStringLiteral("你权力不足！无法操作此栏目。")}));
    // Still the one opening from before the rights were lost.
    EXPECT_EQ(consoles, 1);
}

TEST_F(FrmKsDengLuTest, ListsOfferOnlyEntriesValidAfterMidnightOfTheServerDay)
{
    // Built from the fixture's server time, since the lists compare with the server's day and not
    // with the clock of the machine running the test.
    const QDateTime midnight(app().SqlNow.date(), QTime(0, 0));
    // Category A ends exactly at midnight and must be missing; B is one minute later and stays.
    // The examinees below repeat this with a single second: K2 is listed, K1 at midnight is not.
    ASSERT_TRUE(addCategory(category(QStringLiteral("A")), QString(), {{QStringLiteral("有效日"), midnight}}));
    ASSERT_TRUE(addCategory(category(QStringLiteral("B")), QString(), {{QStringLiteral("有效日"), midnight.addSecs(60)}}));
    ASSERT_GT(addExaminee(category(QStringLiteral("B")), QStringLiteral("K2"), {{QStringLiteral("有效日"), midnight.addSecs(1)}}), 0);
    ASSERT_GT(addExaminee(category(QStringLiteral("B")), QStringLiteral("K1"), {{QStringLiteral("有效日"), midnight}}), 0);
    ASSERT_GT(addExaminee(category(QStringLiteral("B")), QStringLiteral("K0"), {{QStringLiteral("有效日"), validDay}}), 0);
    open();
    // One valid category: chosen at once, its valid examinees listed, none chosen.
    EXPECT_EQ(items("Combo考类"), QStringList{category(QStringLiteral("B"))});
    EXPECT_EQ(get<QComboBox>("Combo考类")->currentIndex(), 0);
    // K0 was added last but comes first: the list is ordered by name and not by insertion.
    EXPECT_EQ(items("Combo考试人"), (QStringList{QStringLiteral("K0"), QStringLiteral("K2")}));
    EXPECT_EQ(get<QComboBox>("Combo考试人")->currentIndex(), -1);
    EXPECT_TRUE(get<QComboBox>("Combo考试人")->isEnabled());

    // Several: newest name first, none chosen, the examinee list waits.
    ASSERT_TRUE(addCategory(category(QStringLiteral("C")), QString(), {{QStringLiteral("有效日"), validDay}}));
    // With C added there are two valid categories. The window no longer chooses for the user, and
    // the examinee box is locked until a category is picked.
    open();
    EXPECT_EQ(items("Combo考类"), (QStringList{category(QStringLiteral("C")), category(QStringLiteral("B"))}));
    EXPECT_EQ(get<QComboBox>("Combo考类")->currentIndex(), -1);
    EXPECT_FALSE(get<QComboBox>("Combo考试人")->isEnabled());
    EXPECT_TRUE(notes.texts().isEmpty());
}

TEST_F(FrmKsDengLuTest, DuplicateExamineeWarnsAndTheFirstRowsPasswordCounts)
{
    ASSERT_TRUE(addCategory(category(), QString(), {{QStringLiteral("有效日"), validDay}}));
    ASSERT_GT(addExaminee(category(), QStringLiteral("K1"), {{QStringLiteral("有效日"), validDay}, {QStringLiteral("密码"), QStringLiteral("111111")},
                                                             {QStringLiteral("姓名"), QStringLiteral("甲一")}}), 0);
    // The same id in the same category with another password and name, so that the checks below
    // can tell which of the two rows was read.
    ASSERT_GT(addExaminee(category(), QStringLiteral("K1"), {{QStringLiteral("有效日"), validDay}, {QStringLiteral("密码"), QStringLiteral("222222")},
                                                             {QStringLiteral("姓名"), QStringLiteral("乙二")}}), 0);
    open();
    chooseExaminee(QStringLiteral("K1"));
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("存在多个同名考生，现提取第一个考生信息！")});
    // The warning does not block: the password can still be checked, against the first row.
    EXPECT_TRUE(get<QPushButton>("Command提取")->isEnabled());
    notes.clear();
    // The second row's password is refused although it is stored for the same id.
    get<QLineEdit>("Text密码")->setText(QStringLiteral("222222"));
    get<QPushButton>("Command提取")->click();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("密码输入错误，请重新输入！")});
    EXPECT_FALSE(get<QPushButton>("Command登录")->isEnabled());
    notes.clear();
    // Blanks and quotes are removed before the comparison, which leaves 111111, and the cleaned
    // text is put back into the box.
    get<QLineEdit>("Text密码")->setText(QStringLiteral(" 11'1 111 "));
    get<QPushButton>("Command提取")->click();
    EXPECT_TRUE(notes.texts().isEmpty());
    EXPECT_EQ(get<QLineEdit>("Text密码")->text(), QStringLiteral("111111"));
    // The name comes from the first row too, so password and profile belong to the same record.
    EXPECT_EQ(get<QLineEdit>("Text姓名")->text(), QStringLiteral("甲一"));
    EXPECT_TRUE(get<QPushButton>("Command登录")->isEnabled());
    // After a successful check the two buttons change places: the login opens and the password
    // check is locked.
    EXPECT_FALSE(get<QPushButton>("Command提取")->isEnabled());
}

TEST_F(FrmKsDengLuTest, EmptyStoredPasswordAdmitsNobody)
{
    // The stored password is empty and so is the typed one. The two are equal, yet the check has
    // to refuse, or an examinee without a password could be entered by anyone.
    upToPassword({{QStringLiteral("密码"), QString()}}, QString());
    get<QPushButton>("Command提取")->click();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("密码输入错误，请重新输入！")});
    EXPECT_FALSE(get<QPushButton>("Command登录")->isEnabled());
}

TEST_F(FrmKsDengLuTest, OnlyTooShortStoredValuesOpenAndTheCaptionTellsTheState)
{
    struct Case {
        QString name, department, phone;
        bool finished;
        int logins;
        bool nameOpen, departmentOpen, phoneOpen;
        QString caption, tip;
    };
    // The rows cover the three captions along with the box rules: one with short name and phone,
    // one with an empty department, and one with complete data where all three boxes stay closed.
    const Case cases[] = {
        {QStringLiteral("张"), QStringLiteral("财务"), QStringLiteral("12345"), true, 0, true, false, true,
         QStringLiteral("已完成了远程考试 --- 查看考试成绩"), QStringLiteral("成绩查询")},
        {QStringLiteral("张三"), QString(), QStringLiteral("123456"), false, 0, false, true, false,
         QStringLiteral("输入并仔细核对信息后   开始远程考试"), QStringLiteral("首次考试")},
        {QStringLiteral("张三"), QStringLiteral("财务"), QStringLiteral("123456"), false, 2, false, false, false,
         QStringLiteral("上次考试因故中断，继续完成远程考试"), QStringLiteral("继续考试")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        // Each round adds the same category and the same K1 again, so the rows of the round before
        // must be gone first. A leftover K1 would count as a duplicate examinee and bring up the
        // warning.
        TearDown();
        upToPassword({{QStringLiteral("姓名"), c.name}, {QStringLiteral("部门"), c.department}, {QStringLiteral("电话"), c.phone},
                      {QStringLiteral("考毕否"), c.finished}, {QStringLiteral("登录次数"), c.logins}},
                     QStringLiteral("123456"));
        get<QPushButton>("Command提取")->click();
        // The stored name is shown as it is, even when it is too short and its box is open for
        // correction.
        EXPECT_EQ(get<QLineEdit>("Text姓名")->text(), c.name);
        EXPECT_EQ(get<QLineEdit>("Text姓名")->isEnabled(), c.nameOpen);
        EXPECT_EQ(get<QLineEdit>("Text部门")->isEnabled(), c.departmentOpen);
        EXPECT_EQ(get<QLineEdit>("Text电话")->isEnabled(), c.phoneOpen);
        EXPECT_EQ(get<QPushButton>("Command登录")->text(), c.caption);
        EXPECT_EQ(get<QPushButton>("Command登录")->toolTip(), c.tip);
    }
}

TEST_F(FrmKsDengLuTest, LoginChecksInOrderThenRecordsAndOpensTheExamScreen)
{
    // The name is one character long and no phone is given, so there is something to correct; the
    // department is long enough and is expected unchanged on the server at the end.
    upToPassword({{QStringLiteral("姓名"), QStringLiteral("张")}, {QStringLiteral("部门"), QStringLiteral("财务")},
                  {QStringLiteral("登录次数"), 0}},
                 QStringLiteral("123456"));
    get<QPushButton>("Command提取")->click();
    auto* name = get<QLineEdit>("Text姓名");
    auto* phone = get<QLineEdit>("Text电话");
    auto* login = get<QPushButton>("Command登录");
    struct Step {
        QString password, name, phone, message;
    };
    // Each step mends what the one before was refused for. The login compares the password box as
    // it stands, so a trailing blank fails here although the password check before it strips
    // blanks. In the second step the phone is wrong too, but the name is reported first; " 李 " is
    // one character once trimmed.
    const Step steps[] = {
        {QStringLiteral("123456 "), QString(), QString(), QStringLiteral("[密码]输入错误，请重新输入！")},
        {QStringLiteral("123456"), QStringLiteral(" 李 "), QStringLiteral("1"), QStringLiteral("[姓名]输入错误！要求输入2-20位真实姓名。")},
        {QStringLiteral("123456"), QStringLiteral("李四"), QStringLiteral("12345"), QStringLiteral("你的[电话号码]不能短于6位，请重新输入！")},
    };
    for (const Step& s : steps) {
        notes.clear();
        get<QLineEdit>("Text密码")->setText(s.password);
        name->setText(s.name);
        phone->setText(s.phone);
        login->click();
        // One message per click shows that the checks stop at the first failure.
        EXPECT_EQ(notes.texts(), QStringList{s.message});
    }
    EXPECT_EQ(name->text(), QStringLiteral("李四"));
    // Three refused logins have not been counted on the server.
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K1"), QStringLiteral("登录次数")).toInt(), 0);

    notes.clear();
    // 2 + 23 = 25 characters, five more than a name may have, so the login must cut it.
    name->setText(QStringLiteral("李四") + QString(23, QLatin1Char('x')));
    phone->setText(QStringLiteral("13800138000"));
    int screens = 0;
    QString session;
    // Takes the place of the fixture's empty run for the rest of this test. Title and session are
    // looked at inside the call because the examinee session is already over when the click
    // returns.
    test::ScopedSeam<ExamScreenRun> run(setExamScreenRun, [&](FrmKsKaoShi& screen) {
        ++screens;
        EXPECT_TRUE(screen.windowTitle().endsWith(QStringLiteral("考号：K1     姓名：") + app().KaoShengInfo.姓名));
        session = examSession();
    });
    login->click();
    EXPECT_EQ(screens, 1);
    // The screen ran on the login's examinee session, which ended when it closed.
    EXPECT_FALSE(session.isEmpty());
    EXPECT_TRUE(examSession().isEmpty());
    // The table keeps a hash of the token, not the token itself, so the captured hex text is
    // decoded and hashed before the search. A count of 0 means the session's row was removed on
    // the server as well, not just forgotten by the program.
    EXPECT_EQ(test::serverScalar(QStringLiteral("SELECT count(*) FROM vx_sessions WHERE token_hash = sha256(decode(?, 'hex'))"),
                                 {session})
                  .toInt(),
              0);
    // The exam screen opened on an examinee without a drawn set.
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("此考生的远程【考题库】中无相关试题，请通知管理员，重新设置考生数据！")});
    EXPECT_TRUE(app().KaoShiJiuXu);
    // The cut name is 2 + 18 = 20 characters, and the next check finds the same cut text on the
    // server, so program and row agree.
    EXPECT_EQ(app().KaoShengInfo.姓名, QStringLiteral("李四") + QString(18, QLatin1Char('x')));
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K1"), QStringLiteral("姓名")).toString(), app().KaoShengInfo.姓名);
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K1"), QStringLiteral("部门")).toString(), QStringLiteral("财务"));
    // The count goes from 0 to 1, and as this is the first login the exam day is set to the server
    // time.
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K1"), QStringLiteral("登录次数")).toInt(), 1);
    EXPECT_EQ(examineeValue(category(), QStringLiteral("K1"), QStringLiteral("考试日")).toDateTime(), app().SqlNow);
}

TEST_F(FrmKsDengLuTest, ALaterLoginOnlyCountsAndARefusedOrFailedOneChangesNothing)
{
    const QDateTime firstDay(QDate(2026, 3, 1), QTime(8, 0));
    // Two earlier logins and an exam day in the past make this a resumed exam. The one-character
    // department leaves one box open, which is used below for both the refused and the accepted
    // value.
    upToPassword({{QStringLiteral("姓名"), QStringLiteral("张三")}, {QStringLiteral("部门"), QStringLiteral("财")},
                  {QStringLiteral("电话"), QStringLiteral("123456")}, {QStringLiteral("登录次数"), 2},
                  {QStringLiteral("考试日"), firstDay}},
                 QStringLiteral("123456"));
    get<QPushButton>("Command提取")->click();
    auto* department = get<QLineEdit>("Text部门");
    auto* login = get<QPushButton>("Command登录");
    ASSERT_TRUE(department->isEnabled());
    EXPECT_EQ(login->text(), QStringLiteral("上次考试因故中断，继续完成远程考试"));
    // Joins the three columns a login may write into one text, so a single comparison shows that
    // none of them has changed.
    const auto recorded = [&] {
        return examineeValue(category(), QStringLiteral("K1"), QStringLiteral("concat_ws('|', 部门, 登录次数, 考试日)")).toString();
    };
    const QString before = recorded();

    notes.clear();
    login->click();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("[部门]输入错误！要求输入2-20位部门简称。")});

    // The category went away after the lists were read.
    department->setText(QStringLiteral("财务部"));
    // Deleted behind the window's back: its lists still offer the category, so the login itself
    // must notice that the record is missing.
    ASSERT_TRUE(test::serverExec(QStringLiteral("DELETE FROM 考类表 WHERE 考类 = ?"), {category()}));
    notes.clear();
    login->click();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("远程数据库中，无对应记录！出错了")});
    ASSERT_TRUE(addCategory(category(), QStringLiteral("1=1"), {{QStringLiteral("有效日"), validDay}}));

    // The server lost: its failure once; the window stays and nothing is taken.
    app().CnnSql = test::unreachableString();
    notes.clear();
    login->click();
    // The message is the engine's own error text, shown once. The check after it makes sure that
    // text is not empty, since two empty texts would match as well.
    EXPECT_EQ(notes.texts(), QStringList{app().CuoWuXinXi});
    EXPECT_FALSE(app().CuoWuXinXi.isEmpty());
    // The box holds 财务部, but the program's examinee data still has the old value: typed values are
    // taken over after the server has accepted the login, not before.
    EXPECT_EQ(app().KaoShengInfo.部门, QStringLiteral("财"));
    EXPECT_FALSE(app().KaoShiJiuXu);
    // 0 is the dialog result before anything has closed it with success; the login that works
    // below changes it to Accepted.
    EXPECT_EQ(form->result(), 0);
    app().CnnSql = test::serverString();
    EXPECT_EQ(recorded(), before);

    // A later login counts and keeps the day of the first.
    login->click();
    EXPECT_TRUE(app().KaoShiJiuXu);
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    // The count goes from 2 to 3 and the corrected department is stored, while the exam day stays
    // at the first login instead of moving to the current server time.
    EXPECT_EQ(recorded(), QStringLiteral("财务部|3|2026-03-01 08:00:00"));
}

TEST_F(FrmKsDengLuTest, LostServerAtEachListLeavesTheWindowOpenWithTheStepsBelowLocked)
{
    // Two valid categories, so the window chooses none by itself and each list can be read, and
    // can fail, in a step of its own.
    ASSERT_TRUE(addCategory(category(QStringLiteral("A")), QString(), {{QStringLiteral("有效日"), validDay}}));
    ASSERT_TRUE(addCategory(category(QStringLiteral("B")), QString(), {{QStringLiteral("有效日"), validDay}}));
    ASSERT_GT(addExaminee(category(QStringLiteral("B")), QStringLiteral("K1"), {{QStringLiteral("有效日"), validDay}}), 0);

    app().CnnSql = test::unreachableString();
    open();
    // The failure is reported once; the window still exists, with an empty category list and
    // everything after it locked.
    EXPECT_EQ(notes.texts(), QStringList{app().CuoWuXinXi});
    EXPECT_TRUE(items("Combo考类").isEmpty());
    EXPECT_FALSE(get<QComboBox>("Combo考试人")->isEnabled());

    app().CnnSql = test::serverString();
    open();
    chooseCategory(category(QStringLiteral("B")));
    ASSERT_EQ(items("Combo考试人"), QStringList{QStringLiteral("K1")});
    chooseExaminee(QStringLiteral("K1"));
    // Typed so that the reset below has something to clear; the value itself is not checked in
    // this test.
    get<QLineEdit>("Text密码")->setText(QStringLiteral("123"));

    // The examinee list: the failure, the list locked, every step below reset.
    app().CnnSql = test::unreachableString();
    notes.clear();
    // Changing the category with the server gone must not leave the examinee or password of the
    // previous category usable, or a login could mix the two.
    chooseCategory(category(QStringLiteral("A")));
    EXPECT_EQ(notes.texts(), QStringList{app().CuoWuXinXi});
    EXPECT_FALSE(get<QComboBox>("Combo考试人")->isEnabled());
    EXPECT_FALSE(get<QLineEdit>("Text密码")->isEnabled());
    EXPECT_TRUE(get<QLineEdit>("Text密码")->text().isEmpty());
    EXPECT_FALSE(get<QPushButton>("Command提取")->isEnabled());
    EXPECT_FALSE(get<QPushButton>("Command登录")->isEnabled());

    // The examinee's row: the engine's failure, then the window's; no password check offered.
    app().CnnSql = test::serverString();
    chooseCategory(category(QStringLiteral("B")));
    app().CnnSql = test::unreachableString();
    notes.clear();
    chooseExaminee(QStringLiteral("K1"));
    // The same text comes twice, once from the engine and once from the window, so both entries
    // are expected.
    EXPECT_EQ(notes.texts(), (QStringList{app().CuoWuXinXi, app().CuoWuXinXi}));
    EXPECT_FALSE(get<QPushButton>("Command提取")->isEnabled());
    // The password box stays open while the button that checks it is locked: typing is possible,
    // but there is no record to compare with.
    EXPECT_TRUE(get<QLineEdit>("Text密码")->isEnabled());
}
