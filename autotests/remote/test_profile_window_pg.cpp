// The profile window against the test server: what each user sees, fixing, loading
// other accounts and saving.
#include "core/MekYcUser.h"
#include "platform/ui/Geometry.h"
#include "remote/ProfileFixture.h"

using namespace vx;

namespace {

using test::ProfileWindowTest;

// Runs the profile window against real rows: a user logs in, the window opens on the user's own
// row, boxes and buttons are worked by object name, and the result is read back from the server.
// An administrator may type another ID, but has to load that row before saving. The tests compare
// three things throughout: what the boxes show, which note appears, and what the server holds
// afterwards, because the server and not the window decides what an ordinary account can change.
// This array holds the raw boxes an ordinary user does not see.
const char* const kAdminOnlyBoxes[] = {"位置", "阶段", "类别", "远程否", "性别"};

} // namespace

TEST_F(ProfileWindowTest, OrdinaryUserSeesTheOwnRowWithNamesAndTheFixedState)
{
    const QString id = ordinary();
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 姓名 = '  张三 ', 位置 = '02', 阶段 = 'X9', 类别 = 'K1', "
                                                "远程否 = 1, 性别 = 0, 身份 = '教师', 身份证 = '110101199001011234', "
                                                "QQ号 = '123456', 说明 = NULL, 地址 = NULL WHERE 用户号 = ?"),
                                 {id}));
    loggedIn(id, 3);
    open();
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" 远 程 管 理"));
    for (const char* b : kAdminOnlyBoxes)
        EXPECT_FALSE(box(b)->isVisibleTo(w.get())) << b;
    EXPECT_FALSE(button("cmdGuanLi")->isVisibleTo(w.get()));
    EXPECT_FALSE(list("ComboDrop0")->isVisibleTo(w.get()));
    // These boxes are visible but locked. The administrator's box for the ID is enabled, as the
    // next test shows.
    for (const char* b : {"用户号", "密码", "排序", "资金数", "虚拟金"})
        EXPECT_FALSE(box(b)->isEnabled()) << b;
    EXPECT_EQ(box("用户号")->text(), id);
    EXPECT_TRUE(box("密码")->text().isEmpty()) << "the password is never read";
    EXPECT_EQ(box("密码")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(box("信誉度")->text(), QStringLiteral("3"));
    // The row holds the code 02, and the window looks up the name to show for it.
    EXPECT_EQ(box("位置名")->text(), QStringLiteral("上海"));
    EXPECT_EQ(box("阶段名")->text(), QString()) << "a code not in its list shows no name";
    EXPECT_EQ(box("类别名")->text(), QStringLiteral("数学"));
    // The blanks stored around the name are dropped on loading.
    EXPECT_EQ(box("姓名")->text(), QStringLiteral("张三"));
    // The stored 0 reads 女. The other choice, 男, is -1 in the raw box and 1 on the server.
    EXPECT_EQ(box("性别名")->text(), QStringLiteral("女"));
    EXPECT_EQ(box("身份")->text(), QStringLiteral("教师"));
    EXPECT_EQ(box("虚拟金")->text(), QStringLiteral("20"));
    EXPECT_EQ(box("加入日期")->text(), QStringLiteral("2026/1/5"));
    EXPECT_EQ(box("修改日期")->text(), QStringLiteral("2026/12/1"));
    // NULL in the row shows as empty text, here and in the message below.
    EXPECT_EQ(box("地址")->text(), QString());
    EXPECT_EQ(message()->toPlainText(), QString());
    EXPECT_EQ(button("cmdGuHua")->text(), QStringLiteral("已经固化"));
    EXPECT_FALSE(button("cmdGuHua")->isEnabled()) << "only an administrator releases";
    // Fixing locks the name by making it read-only, while the two number boxes are disabled
    // outright.
    EXPECT_TRUE(box("姓名")->isReadOnly());
    EXPECT_FALSE(box("身份证")->isEnabled());
    EXPECT_FALSE(box("QQ号")->isEnabled());
    EXPECT_TRUE(button("cmdUpdate")->isEnabled());
    EXPECT_EQ(button("cmdUpdate")->text(), QStringLiteral("保 存 用 户 远 程 信 息"));
}

TEST_F(ProfileWindowTest, AdministratorSeesCodesRawBoxesAndTheLevelList)
{
    // Zol at level 8 is the counterexample: the name alone does not open the administrator's
    // controls.
    const struct {
        const char* id;
        int level;
        bool admin;
    } cases[] = {{"Zol", 9, true}, {"Mek", 9, true}, {"Zol", 8, false}};
    for (const auto& c : cases) {
        const QString id = QString::fromUtf8(c.id);
        // The level is set in the account's row as well as for the logged-in user, so that the two
        // agree when the window loads.
        ASSERT_TRUE(makers.setLevel(id, c.level));
        loggedIn(id, c.level);
        open();
        EXPECT_TRUE(notes.messages.isEmpty()) << c.id;
        for (const char* b : kAdminOnlyBoxes)
            EXPECT_EQ(box(b)->isVisibleTo(w.get()), c.admin) << c.id << b;
        EXPECT_EQ(button("cmdGuanLi")->isVisibleTo(w.get()), c.admin) << c.id;
        EXPECT_EQ(box("用户号")->isEnabled(), c.admin) << c.id;
        EXPECT_EQ(box("用户号")->text(), id);
        QStringList levels;
        for (int i = 0; i < list("ComboDrop0")->count(); ++i)
            levels << list("ComboDrop0")->itemText(i);
        // The entries carry a leading blank, which choose() has to be given too, and they end at
        // 8, so level 9 cannot be picked from the list.
        EXPECT_EQ(levels, (QStringList{QStringLiteral(" 0"), QStringLiteral(" 1"), QStringLiteral(" 2"), QStringLiteral(" 3"),
                                       QStringLiteral(" 4"), QStringLiteral(" 5"), QStringLiteral(" 6"), QStringLiteral(" 7"),
                                       QStringLiteral(" 8")}));
    }
}

TEST_F(ProfileWindowTest, FixingChecksTheThreeFieldsAndReachesTheServerOnSave)
{
    const QString id = ordinary();
    loggedIn(id, 3);
    open();
    ASSERT_EQ(button("cmdGuHua")->text(), QStringLiteral("固化三参数"));
    ASSERT_TRUE(button("cmdGuHua")->isEnabled());
    // The limits themselves are enough: the name 张三 with 2 characters, a card number of 18 and a
    // QQ number of 6 are accepted further down. Here they fall short by one: 1, 17 and 5. Lengths
    // count after trimming, so " 张三 " passes and the row fails for its card. The last row fails
    // all three fields, and only the first of them is named.
    const struct {
        const char* name;
        const char* card;
        const char* qq;
        const char* message;
    } refusals[] = {
        {"张", "110101199001011234", "123456", "姓名字段必须超过2个字母！"},
        {" 张三 ", "11010119900101123", "123456", "身份证字段必须超过18个字母！"},
        {"张三", "110101199001011234", "12345", "QQ号字段必须超过6个字母！"},
        {"张", "1", "1", "姓名字段必须超过2个字母！"},
    };
    for (const auto& r : refusals) {
        notes.clear();
        box("姓名")->setText(QString::fromUtf8(r.name));
        box("身份证")->setText(QString::fromUtf8(r.card));
        box("QQ号")->setText(QString::fromUtf8(r.qq));
        button("cmdGuHua")->click();
        EXPECT_EQ(notes.texts(), QStringList{QString::fromUtf8(r.message)}) << r.message;
        // A refusal leaves the row unfixed, so the next attempt starts from the same state.
        EXPECT_EQ(box("远程否")->text(), QStringLiteral("0"));
    }
    notes.clear();
    box("姓名")->setText(QStringLiteral("张三"));
    box("身份证")->setText(QStringLiteral("110101199001011234"));
    box("QQ号")->setText(QStringLiteral("123456"));
    button("cmdGuHua")->click();
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(button("cmdGuHua")->text(), QStringLiteral("已经固化"));
    EXPECT_FALSE(button("cmdGuHua")->isEnabled());
    // The window writes true as -1 and the server stores 1, so the two checks on this field expect
    // different numbers.
    EXPECT_EQ(box("远程否")->text(), QStringLiteral("-1"));
    EXPECT_TRUE(box("姓名")->isReadOnly());
    EXPECT_FALSE(box("身份证")->isEnabled());
    EXPECT_EQ(serverColumn(id, "远程否").toInt(), 0) << "the fixing reaches the server only with the save";

    button("cmdUpdate")->click();
    EXPECT_EQ(notes.texts(), QStringList{test::kSaved});
    EXPECT_EQ(notes.messages.value(0).title, QStringLiteral("Ok"));
    EXPECT_EQ(serverColumn(id, "远程否").toInt(), 1);
    EXPECT_EQ(serverColumn(id, "姓名").toString(), QStringLiteral("张三"));
    EXPECT_EQ(serverColumn(id, "身份证").toString(), QStringLiteral("110101199001011234"));

    // Reopened, the row stays fixed for its owner; an administrator releases it.
    open();
    // The owner finds the button disabled after reopening, so the state comes from the saved row
    // and not from the window that was just replaced.
    EXPECT_FALSE(button("cmdGuHua")->isEnabled());
    loggedIn(QStringLiteral("Mek"), 9);
    open();
    // Typing the ID does not load the row. The click below does, and the button texts after it
    // belong to the other account.
    box("用户号")->setText(id);
    button("cmdGuanLi")->click();
    ASSERT_EQ(button("cmdGuHua")->text(), QStringLiteral("已经固化"));
    ASSERT_TRUE(button("cmdGuHua")->isEnabled());
    // For an administrator the same button toggles: on a fixed row it releases the three fields
    // again, and this too takes effect on the server with the save.
    button("cmdGuHua")->click();
    EXPECT_EQ(button("cmdGuHua")->text(), QStringLiteral("固化三参数"));
    EXPECT_EQ(box("远程否")->text(), QStringLiteral("0"));
    EXPECT_FALSE(box("姓名")->isReadOnly());
    EXPECT_TRUE(box("身份证")->isEnabled());
    notes.clear();
    button("cmdUpdate")->click();
    EXPECT_EQ(notes.texts(), QStringList{test::kSaved});
    EXPECT_EQ(serverColumn(id, "远程否").toInt(), 0);
}

TEST_F(ProfileWindowTest, AdministratorLoadsOtherAccountsOnlyThroughTheLoadButton)
{
    const QString other = ordinary(4);
    loggedIn(QStringLiteral("Zol"), 9);
    open();
    ASSERT_TRUE(button("cmdUpdate")->isEnabled());
    // Saving is blocked from the moment the ID is edited, since the other boxes still show the row
    // loaded before.
    box("用户号")->setText(other);
    EXPECT_FALSE(button("cmdUpdate")->isEnabled()) << "a typed ID names a row not shown";
    // Without its blanks the ID has one character, too short to be looked up. The failed load does
    // not enable saving again.
    box("用户号")->setText(QStringLiteral(" Z "));
    button("cmdGuanLi")->click();
    EXPECT_EQ(notes.texts(), QStringList{test::kShortId});
    EXPECT_FALSE(button("cmdUpdate")->isEnabled());

    notes.clear();
    box("用户号")->setText(other);
    button("cmdGuanLi")->click();
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_EQ(box("用户号")->text(), other);
    EXPECT_EQ(box("信誉度")->text(), QStringLiteral("4"));
    EXPECT_TRUE(button("cmdUpdate")->isEnabled());

    // This ID is long enough to be looked up but matches no row. The window reports that on the
    // button and in the message box, and no note appears.
    box("用户号")->setText(QStringLiteral("nobody!"));
    button("cmdGuanLi")->click();
    EXPECT_TRUE(notes.messages.isEmpty());
    EXPECT_FALSE(button("cmdUpdate")->isEnabled());
    EXPECT_EQ(button("cmdUpdate")->text(), QStringLiteral("无 法 读 取 数 据 ！"));
    EXPECT_EQ(message()->toPlainText(), QStringLiteral("\n -- 无 法 读 取 数 据 ！"));
}

TEST_F(ProfileWindowTest, AdministratorSavesNumbersLevelAndAPasswordThatThenLogsIn)
{
    const QString other = ordinary(2);
    loggedIn(QStringLiteral("Zol"), 9);
    open();
    box("用户号")->setText(other);
    button("cmdGuanLi")->click();
    // The chosen entry has a leading blank, but the level box receives the bare number.
    choose("ComboDrop0", QStringLiteral(" 6"));
    EXPECT_EQ(box("信誉度")->text(), QStringLiteral("6"));
    // Choosing a name fills in the code that belongs to it, and the code is what gets saved.
    choose("ComboDrop1", QStringLiteral("北京"));
    EXPECT_EQ(box("位置")->text(), QStringLiteral("01"));
    choose("ComboDrop2", QString());
    EXPECT_EQ(box("阶段")->text(), QString()) << "the empty first item empties the code";
    choose("ComboDrop4", QStringLiteral("工程师"));
    choose("ComboDrop5", QStringLiteral("男"));
    EXPECT_EQ(box("性别")->text(), QStringLiteral("-1"));
    // The three number boxes go through the check before the save: 7.6 rounds to 8, "12abc" keeps
    // its leading 12 and "abc" becomes 0.
    box("排序")->setText(QStringLiteral(" 7.6 "));
    box("资金数")->setText(QStringLiteral("12abc"));
    box("虚拟金")->setText(QStringLiteral("abc"));
    box("密码")->setText(QStringLiteral("NewPass-1"));
    box("邮件")->setText(QStringLiteral(" a@b.example "));
    // The quote, the semicolon and the SQL words have to arrive as plain text. Just the outer
    // blanks are lost, so the stored message ends in "--".
    message()->setPlainText(QStringLiteral("  留言 O'Brien; DROP TABLE 用户表; -- "));
    button("cmdUpdate")->click();
    EXPECT_EQ(notes.texts(), QStringList{test::kSaved});
    EXPECT_EQ(box("排序")->text(), QStringLiteral("8"));
    EXPECT_EQ(box("资金数")->text(), QStringLiteral("12"));
    // The date was not edited. The check before the save rewrote it from 2026/1/5, so the box
    // differs from what loading showed.
    EXPECT_EQ(box("加入日期")->text(), QStringLiteral("2026-01-05"));
    EXPECT_EQ(serverColumn(other, "信誉度").toInt(), 6);
    EXPECT_EQ(serverColumn(other, "排序").toInt(), 8);
    EXPECT_EQ(serverColumn(other, "资金数").toDouble(), 12.0);
    EXPECT_EQ(serverColumn(other, "虚拟金").toDouble(), 0.0);
    EXPECT_EQ(serverColumn(other, "位置").toString(), QStringLiteral("01"));
    EXPECT_EQ(serverColumn(other, "身份").toString(), QStringLiteral("工程师"));
    EXPECT_EQ(serverColumn(other, "性别").toInt(), 1);
    EXPECT_EQ(serverColumn(other, "邮件").toString(), QStringLiteral("a@b.example"));
    EXPECT_EQ(serverColumn(other, "说明").toString(), QStringLiteral("留言 O'Brien; DROP TABLE 用户表; --"));
    // The points still have the value the row started with.
    EXPECT_EQ(serverColumn(other, "积分数").toDouble(), 30.0) << "never written from the window";
    // "$2" is how a bcrypt hash begins, so the typed password is not stored as text.
    EXPECT_TRUE(serverColumn(other, "密码").toString().startsWith(QStringLiteral("$2"))) << "stored hashed";
    EXPECT_EQ(app().MyUserInfo.用户号, QStringLiteral("Zol")) << "the current user is not touched";
    EXPECT_EQ(test::sessionAccount(remoteSession()), QStringLiteral("Zol"));
    // The result is 2 because the row already has a join date. A first login gives 1, as the last
    // test of this file shows.
    EXPECT_EQ(YcUserDengLu(other, QStringLiteral("NewPass-1")), 2);
}

TEST_F(ProfileWindowTest, APasswordBeyondSeventyTwoBytesIsRefusedWithItsMessage)
{
    const QString other = ordinary(2);
    loggedIn(QStringLiteral("Zol"), 9);
    open();
    box("用户号")->setText(other);
    button("cmdGuanLi")->click();
    const QString hash = serverColumn(other, "密码").toString();
    // A harmless change sent along with the bad password. If the number turned up on the server,
    // the save would have been carried out in part.
    box("排序")->setText(QStringLiteral("55"));
    // The limit counts bytes and not characters: 24 characters of 3 bytes each plus one digit make
    // 73, one more than bcrypt reads.
    box("密码")->setText(QString(24, QChar(0x5BC6)) + QLatin1Char('1')); // 73 bytes in UTF-8
    button("cmdUpdate")->click();
    EXPECT_EQ(notes.texts(), QStringList{serverPasswordTooLongText()});
    EXPECT_EQ(serverColumn(other, "密码").toString(), hash);
    EXPECT_NE(serverColumn(other, "排序").toInt(), 55) << "nothing saved";

    notes.clear();
    // At exactly 72 bytes the password is accepted, and the login below needs the whole of it to
    // match.
    box("密码")->setText(QString(24, QChar(0x5BC6))); // 72 bytes: taken whole
    button("cmdUpdate")->click();
    EXPECT_EQ(notes.texts(), QStringList{test::kSaved});
    EXPECT_EQ(YcUserDengLu(other, QString(24, QChar(0x5BC6))), 2);
}

// The message box takes any length; the server keeps 255 characters at most, and the
// window says so when it refuses a longer message, with nothing saved.
TEST_F(ProfileWindowTest, AMessageLongerThanTheServerKeepsIsRefusedWithItsMessage)
{
    const QString id = ordinary(3);
    loggedIn(id, 3);
    open();
    const QVariant before = serverColumn(id, "说明");
    // This limit counts characters. The 255 accepted below take 765 bytes in UTF-8 and still fit,
    // so 256 is the first length to be refused.
    message()->setPlainText(QString(256, QChar(0x8A00)));
    // The telephone number shows whether a refused save wrote the remaining fields. It stays in
    // its box, so the second save delivers it.
    box("电话")->setText(QStringLiteral("010-1"));
    button("cmdUpdate")->click();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("有信息超出了允许的长度，没有保存！留言最多255个字，地址最多100个字，请修改后再保存！")});
    EXPECT_EQ(serverColumn(id, "说明"), before);
    EXPECT_NE(serverColumn(id, "电话").toString(), QStringLiteral("010-1"));

    notes.clear();
    message()->setPlainText(QString(255, QChar(0x8A00)));
    button("cmdUpdate")->click();
    EXPECT_EQ(notes.texts(), QStringList{test::kSaved});
    EXPECT_EQ(serverColumn(id, "说明").toString(), QString(255, QChar(0x8A00)));
    EXPECT_EQ(serverColumn(id, "电话").toString(), QStringLiteral("010-1"));
}

TEST_F(ProfileWindowTest, OrdinarySaveKeepsLevelCoinsAndPointsAsTheServerHoldsThem)
{
    const QString id = ordinary(3);
    loggedIn(id, 3);
    open();
    // Changed on the server since the load: a coin charge, a login, a new level.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 虚拟金 = 99, 积分数 = 31, 信誉度 = 5 WHERE 用户号 = ?"), {id}));
    // Boxes the user cannot edit, filled anyway: the server decides what an account may change.
    box("信誉度")->setText(QStringLiteral("8"));
    // setText works on a disabled box as well, so these values do reach the save although a user
    // could not type them.
    box("虚拟金")->setText(QStringLiteral("100000"));
    box("资金数")->setText(QStringLiteral("100000"));
    box("排序")->setText(QStringLiteral("1"));
    box("密码")->setText(QStringLiteral("Stolen-1"));
    box("电话")->setText(QStringLiteral("010-12345678"));
    button("cmdUpdate")->click();
    EXPECT_EQ(notes.texts(), QStringList{test::kSaved});
    EXPECT_EQ(serverColumn(id, "电话").toString(), QStringLiteral("010-12345678"));
    // The 5 set on the server stands, neither the 3 the window loaded nor the 8 put into the box.
    // A save that wrote back what it had loaded would undo changes made in the meantime.
    EXPECT_EQ(serverColumn(id, "信誉度").toInt(), 5);
    EXPECT_EQ(serverColumn(id, "虚拟金").toDouble(), 99.0);
    EXPECT_EQ(serverColumn(id, "资金数").toDouble(), 5.0);
    EXPECT_EQ(serverColumn(id, "积分数").toDouble(), 31.0);
    EXPECT_EQ(serverColumn(id, "排序").toInt(), 7);
    // The new password was ignored without an error. The old one has to work still, which the next
    // line checks.
    EXPECT_EQ(YcUserDengLu(id, QStringLiteral("Stolen-1")), 0);
    EXPECT_GT(YcUserDengLu(id, QStringLiteral("Plain-pw")), 0);
}

TEST_F(ProfileWindowTest, SaveRefusalsAndFailures)
{
    const QString id = ordinary();
    loggedIn(QStringLiteral("Mek"), 9);
    open();
    box("用户号")->setText(id);
    button("cmdGuanLi")->click();
    const QString before = serverColumn(id, "电话").toString();

    // A bad number or date is caught before anything is sent.
    const struct {
        const char* box;
        const char* text;
    } bad[] = {{"排序", "99999999999"}, {"修改日期", ""}, {"加入日期", "2026/13/1"}};
    // The telephone box gets a new value in each round, and the server has to keep its old one.
    // That shows the save stopped as a whole and did not just leave out the bad field.
    for (const auto& b : bad) {
        notes.clear();
        // The good text is put back at the end of the round, otherwise the next row would fail for
        // this value and prove nothing about its own.
        const QString kept = box(b.box)->text();
        box(b.box)->setText(QString::fromUtf8(b.text));
        box("电话")->setText(QStringLiteral("1"));
        button("cmdUpdate")->click();
        EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("日期型数据或数字出现异常！请修改！")}) << b.box;
        EXPECT_EQ(serverColumn(id, "电话").toString(), before);
        box(b.box)->setText(kept);
    }

    // A level beyond a byte fails with the failure text and the reason.
    notes.clear();
    // The check before the save lets this number through, so the failure comes later and has a
    // different text: the general one, a blank line and then the reason.
    box("信誉度")->setText(QStringLiteral("300"));
    button("cmdUpdate")->click();
    ASSERT_EQ(notes.texts().size(), 1);
    EXPECT_TRUE(notes.texts().first().startsWith(app().CuoWuXinXi + QStringLiteral("\r\n\r\n")));
    EXPECT_EQ(serverColumn(id, "电话").toString(), before);
    // Restored so that the next save can fail only because the row is gone.
    box("信誉度")->setText(QStringLiteral("3"));

    // The row went away between the load and the save.
    notes.clear();
    // The window still shows the loaded row and saving is enabled, so the save itself has to find
    // out that there is nothing to update.
    ASSERT_TRUE(test::serverExec(QStringLiteral("DELETE FROM 用户表 WHERE 用户号 = ?"), {id}));
    button("cmdUpdate")->click();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("无此用户！")});
    // An invalid value means that no row was found, which is different from a column that is NULL.
    EXPECT_FALSE(serverColumn(id, "用户号").isValid());
}

TEST_F(ProfileWindowTest, ServerDownAtLoad)
{
    // The account is made and the user logged in while the server can still be reached. The
    // connection string is exchanged after that, just before the window opens.
    const QString id = ordinary();
    loggedIn(id, 3);
    app().CnnSql = test::unreachableString();
    open();
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("连接服务器数据库时出现错误，请退出此窗体，检查网络状况！")});
    EXPECT_FALSE(button("cmdUpdate")->isEnabled());
    // A failed connection has its own button text, different from the one for a row that cannot be
    // found.
    EXPECT_EQ(button("cmdUpdate")->text(), QStringLiteral("无 法 连 接 服 务 器 ！"));
    EXPECT_TRUE(box("用户号")->text().isEmpty());
}

TEST_F(ProfileWindowTest, EachListLiesUnderItsBoxAndShowsOnlyItsButtonBesideIt)
{
    loggedIn(QStringLiteral("Zol"), 9);
    open();
    // For the place, stage and category the partner is the box with the name and not the one with
    // the code. The level and the identity have a single box.
    const struct {
        const char* list;
        const char* box;
    } pairs[] = {{"ComboDrop0", "信誉度"}, {"ComboDrop1", "位置名"}, {"ComboDrop2", "阶段名"},
                 {"ComboDrop3", "类别名"}, {"ComboDrop4", "身份"},   {"ComboDrop5", "性别名"}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.list);
        choose(p.list, list(p.list)->itemText(list(p.list)->count() - 1)); // a chosen text the list would show
        const QRect l = list(p.list)->geometry();
        const QRect b = box(p.box)->geometry();
        EXPECT_EQ(l.left(), b.left());
        // Both start at the same left edge, and the list is wider by 500 twips. That strip is what
        // remains visible of it beside the box.
        EXPECT_EQ(l.right() - b.right(), ui::twipsToPixels(500));
        // childAt returns the topmost child at a point. If the stacking order changed, the list
        // would come back here and cover the text of the box.
        EXPECT_EQ(w->childAt(b.center()), box(p.box)) << "the box lies over its list";
    }
}

TEST_F(ProfileWindowTest, AnAdministratorSavesAccountsOnlyTheServerHasWritten)
{
    // The seeded accounts carry the time they were made, as does any account made since;
    // one that never logged in has no join date yet.
    for (const char* seeded : {"Zol", "Mek", "Gly", "tester"})
        EXPECT_TRUE(serverColumn(QString::fromUtf8(seeded), "修改日期").toDateTime().isValid()) << seeded;
    // An account straight from creation has a change date but no join date, and both matter to the
    // check before the save: the first must be readable, the second may be blank.
    const QString fresh = accounts.add(QStringLiteral("Fresh-pw1"), 2);
    ASSERT_TRUE(serverColumn(fresh, "修改日期").toDateTime().isValid());
    ASSERT_TRUE(serverColumn(fresh, "加入日期").isNull());
    // An old date makes the new stamp recognisable. With today's date the comparison after the
    // save would succeed even if nothing had been written.
    ASSERT_TRUE(test::serverExec(QStringLiteral("UPDATE 用户表 SET 修改日期 = '2020-02-03 04:05:06' WHERE 用户号 = ?"), {fresh}));

    // The administrator gives coins, changes the level and sets a password.
    loggedIn(QStringLiteral("Zol"), 9);
    open();
    box("用户号")->setText(fresh);
    button("cmdGuanLi")->click();
    EXPECT_EQ(box("加入日期")->text(), QString());
    EXPECT_EQ(box("修改日期")->text(), QStringLiteral("2020/2/3"));
    box("虚拟金")->setText(QStringLiteral("50"));
    choose("ComboDrop0", QStringLiteral(" 6"));
    box("密码")->setText(QStringLiteral("Given-pw2"));
    button("cmdUpdate")->click();
    EXPECT_EQ(notes.texts(), QStringList{test::kSaved});
    EXPECT_EQ(serverColumn(fresh, "虚拟金").toDouble(), 50.0);
    EXPECT_EQ(serverColumn(fresh, "信誉度").toInt(), 6);
    // Today's date is asked of the server too, so a different clock or time zone on the test
    // machine does not matter.
    EXPECT_EQ(serverColumn(fresh, "修改日期").toDateTime().date(), test::serverScalar(QStringLiteral("SELECT LOCALTIMESTAMP(0)")).toDateTime().date())
        << "the server's time of the save";
    EXPECT_TRUE(serverColumn(fresh, "加入日期").isNull()) << "stamped by the first login only";

    // The seeded accounts load and save as the seed left them.
    for (const char* seeded : {"Gly", "tester"}) {
        // Keeps the note of the save before out of the exact comparison below.
        notes.clear();
        // Read before the save, because the level must come through loading and saving unchanged,
        // whatever the seed gave the account.
        const QVariant level = serverColumn(QString::fromUtf8(seeded), "信誉度");
        box("用户号")->setText(QString::fromUtf8(seeded));
        button("cmdGuanLi")->click();
        // Shows that the row was loaded. With the button disabled the click below would do
        // nothing.
        ASSERT_TRUE(button("cmdUpdate")->isEnabled()) << seeded;
        button("cmdUpdate")->click();
        EXPECT_EQ(notes.texts(), QStringList{test::kSaved}) << seeded;
        EXPECT_EQ(serverColumn(QString::fromUtf8(seeded), "信誉度"), level) << seeded;
    }
    // Comes last because the login itself stamps the join date, which has to be NULL for the check
    // further up.
    EXPECT_EQ(YcUserDengLu(fresh, QStringLiteral("Given-pw2")), 1) << "the first login of the account";
}
