// The developer console offscreen on a real file: reading the first row into the buffer,
// taking an edited text, writing every selected row, running statements, the identity
// and password checks, and the connection string shown masked.
#include "core/AppState.h"
#include "core/WritePassword.h"
#include "papers/FrmMekSQL.h"
#include "platform/db/ConnectionMask.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedSeam.h"
#include "support/TempLocalDb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

using namespace vx;

namespace {

// Drives one console window offscreen against a temporary local database, then compares what its
// boxes show with what the tables hold. A read moves a value from the table into TextStrA and the
// buffer, and a write moves the buffer into the selected rows; the tests query the database
// directly to see what really arrived. The fixture seeds three questions, signs in as Mek at level
// 9 and installs a write password hash, and tests change the user before or after open() to reach
// the different checks. Messages go to the recording notifier, which also supplies the answers to
// questions.
const QString kReadError = QStringLiteral("ZolRtfA  Error!  Error！");

class DbConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok());
        // Q1 and Q2 share 性质 5 but have 排序 2 and 1, so an ordered read gives Q2 first. Q3 has the
        // Null 问题 and Q1 the blob, the two values a read must refuse.
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 总题库 (发表号, 试卷号, 性质, 排序, 问题, 位图) Values "
                                           "('Q1', 'P', '5', 2, '第一', x'00ff'), ('Q2', 'P', '5', 1, '第二', Null), "
                                           "('Q3', 'P', '1', 3, Null, Null)")));
        user(QStringLiteral("Mek"), 9);
    }
    // Writes to the global state, so a window that is already open meets the new identity at its
    // next button press.
    void user(const QString& id, int level)
    {
        app().MyUserInfo.用户号 = id;
        app().MyUserInfo.信誉度 = static_cast<quint8>(level);
    }
    void open()
    {
        window = std::make_unique<FrmMekSQL>();
        window->show();
    }
    template <typename W>
    W* child(const char* name)
    {
        W* w = window->findChild<W*>(QString::fromUtf8(name));
        // ASSERT_* needs a function returning void, so a missing child is recorded as a failure
        // here and null goes back to the caller.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void type(const char* box, const QString& text) { child<QLineEdit>(box)->setText(text); }
    void press(const char* name) { child<QPushButton>(name)->click(); }
    QString plain(const char* name) { return child<QPlainTextEdit>(name)->toPlainText(); }
    QString result() { return plain("TextJieLun"); }
    // The column name is spliced into the statement because a placeholder can stand for a value
    // but not for a name. A Null and an empty text both compare equal to QString() here, so a test
    // that must tell them apart asks the database itself.
    QString question(const QString& id, const QString& column = QStringLiteral("问题"))
    {
        return db.scalar(QStringLiteral("Select %1 From 总题库 Where 发表号 = ?").arg(column), {id}).toString();
    }
    void read(const QString& field, const QString& condition)
    {
        type("TextZiDuan", field);
        type("TextTiaoJian", condition);
        press("CommandRead");
    }

    // Members are destroyed in reverse order, so the window goes before the notifier and the
    // database it works with.
    test::TempLocalDb db;
    test::RecordingNotifier notes;
    std::unique_ptr<FrmMekSQL> window;
    // Member initialisers run before SetUp, so the hash is in place before a window can be made.
    test::ScopedSeam<std::optional<WritePasswordHash>> hash{setWritePasswordHash,
                                                            writePasswordHashOf("s", QStringLiteral("Mek-写-9"))};
};

} // namespace

TEST_F(DbConsoleTest, ReadsTheFirstRowAndTakesTheEditedTextOnlyOnRequest)
{
    // Level 8 is one short of what the two writing buttons need, while the reads below still work
    // for this user.
    user(QStringLiteral("Mek"), 8);
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Mek 专用数据库管理界面"));
    EXPECT_FALSE(child<QPushButton>("CommandMek")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("CommandWrite")->isEnabled());
    EXPECT_EQ(child<QComboBox>("ComboBiao")->currentText(), QStringLiteral("总题库"));
    EXPECT_EQ(window->buffer(), QString());

    // shown is the text of TextStrA and buffer the value kept for a later write; on an error they
    // differ, so an error text cannot be written into rows. The field may be an expression: Q3 has
    // 排序 3, so "排序 * 10" reads as "30".
    const struct {
        QString field, condition, shown, buffer;
    } cases[] = {
        {QStringLiteral("问题"), QStringLiteral("Where ( 发表号 = 'Q1' )"), QStringLiteral("第一"), QStringLiteral("第一")},
        // The first row only, with the condition's own order.
        {QStringLiteral("发表号"), QStringLiteral("Where ( 性质 = '5' ) Order By 排序"), QStringLiteral("Q2"), QStringLiteral("Q2")},
        {QStringLiteral("排序 * 10"), QStringLiteral("Where 发表号 = 'Q3'"), QStringLiteral("30"), QStringLiteral("30")},
        {QStringLiteral("问题"), QStringLiteral("Where ( 发表号 = 'none' )"), QString(), QString()},
        // A Null, a blob, a wrong name and a wrong condition are errors; the engine's
        // reason, where it gave one, on the line below.
        {QStringLiteral("问题"), QStringLiteral("Where ( 发表号 = 'Q3' )"), kReadError, QString()},
        {QStringLiteral("位图"), QStringLiteral("Where ( 发表号 = 'Q1' )"), kReadError, QString()},
        {QStringLiteral("无此字段"), QStringLiteral(""), kReadError + QStringLiteral("\nno such column: 无此字段"), QString()},
        {QStringLiteral("问题"), QStringLiteral("Where ((("), kReadError + QStringLiteral("\nnear \"Limit\": syntax error"), QString()},
    };
    // One window serves the whole table, so a case also has to clear what the one before it left:
    // the fourth selects no row and must drop the "30" of the third.
    for (const auto& c : cases) {
        read(c.field, c.condition);
        EXPECT_EQ(plain("TextStrA"), c.shown) << c.field.toStdString() << " " << c.condition.toStdString();
        EXPECT_EQ(window->buffer(), c.buffer) << c.field.toStdString();
    }

    read(QStringLiteral("问题"), QStringLiteral("Where ( 发表号 = 'Q1' )"));
    child<QPlainTextEdit>("TextStrA")->setPlainText(QStringLiteral("改过\n两行"));
    // Editing the box leaves the buffer alone until CommandRead2 copies it.
    EXPECT_EQ(window->buffer(), QStringLiteral("第一"));
    press("CommandRead2");
    // The plain text box separates lines with a bare line feed, and the buffer receives CR LF
    // instead.
    EXPECT_EQ(window->buffer(), QStringLiteral("改过\r\n两行"));
    // The full list of messages for this test: none of the reads, failing ones included, raised
    // one.
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("仅在手工修改左侧文本后，使用此修改ZolRtfA的数据。")});
}

TEST_F(DbConsoleTest, WritesTheBufferIntoEverySelectedRow)
{
    open();
    // Without a read the buffer is "": it goes into every selected row.
    type("TextZiDuan2", QStringLiteral("问题"));
    type("TextTiaoJian2", QStringLiteral("Where ( 性质 = '5' and 试卷号 = 'P')"));
    type("TextMm", QStringLiteral("Mek-写-9"));
    press("CommandWrite");
    // No answers were set, and the notifier's own reply lets the write go ahead.
    EXPECT_EQ(notes.messages.first().text, QStringLiteral("确定要执行此语句吗？"));
    EXPECT_EQ(notes.messages.first().title, QStringLiteral("确认操作"));
    EXPECT_EQ(result(), QStringLiteral("顺利完成写入替换命令。影响了 2 行数据！"));
    EXPECT_EQ(question(QStringLiteral("Q1")), QString());
    // question() cannot tell an empty text from Null, so the database is asked whether "" was
    // really stored.
    EXPECT_TRUE(db.scalar(QStringLiteral("Select 问题 Is Not Null From 总题库 Where 发表号 = 'Q1'")).toBool());

    // A read, then its text into the rows an ordered, limited select chooses.
    read(QStringLiteral("发表号"), QStringLiteral("Where ( 发表号 = 'Q3' )"));
    // Of the two rows with 性质 5, descending 排序 puts Q1 (2) before Q2 (1), and the limit leaves Q1
    // alone. Q2 therefore keeps the "" of the first write.
    type("TextTiaoJian2", QStringLiteral("Where 性质 = '5' Order By 排序 Desc Limit 1"));
    press("CommandWrite");
    EXPECT_EQ(result(), QStringLiteral("顺利完成写入替换命令。影响了 1 行数据！"));
    EXPECT_EQ(question(QStringLiteral("Q1")), QStringLiteral("Q3"));
    EXPECT_EQ(question(QStringLiteral("Q2")), QString());

    // A failing write names the error and changes nothing.
    type("TextZiDuan2", QStringLiteral("无此字段"));
    // The condition still selects Q1, so the unknown field name is the one reason to fail.
    press("CommandWrite");
    EXPECT_TRUE(result().contains(QStringLiteral("无此字段"))) << result().toStdString();
    EXPECT_EQ(question(QStringLiteral("Q1")), QStringLiteral("Q3"));

    // No at the question: nothing runs.
    notes.answers = {false};
    type("TextZiDuan2", QStringLiteral("问题"));
    type("TextTiaoJian2", QString());
    press("CommandWrite");
    EXPECT_EQ(question(QStringLiteral("Q1")), QStringLiteral("Q3"));
}

TEST_F(DbConsoleTest, RunsStatementsAndReportsTheirCount)
{
    open();
    type("TextMm", QStringLiteral("Mek-写-9"));
    // The update matches Q1 and Q2 and so counts 2, with the blanks and line break around it
    // accepted. A select returns rows but changes none, and is reported as 0.
    const struct {
        QString statement, result;
    } cases[] = {
        {QStringLiteral("  Update 总题库 Set 得分数 = 3 Where 性质 = '5'\r\n"), QStringLiteral("顺利完成该操作命令。影响了 2 行数据！")},
        {QStringLiteral("Delete From 总题库 Where 发表号 = 'none'"), QStringLiteral("顺利完成该操作命令。影响了 0 行数据！")},
        {QStringLiteral("Select * From 总题库"), QStringLiteral("顺利完成该操作命令。影响了 0 行数据！")},
    };
    for (const auto& c : cases) {
        child<QPlainTextEdit>("TextMek")->setPlainText(c.statement);
        // Editing the statement replaces the previous result, so the text checked after the press
        // belongs to this run.
        EXPECT_EQ(result(), QStringLiteral("正输入命令，等待执行......"));
        press("CommandMek");
        EXPECT_EQ(result(), c.result) << c.statement.toStdString();
    }
    EXPECT_EQ(question(QStringLiteral("Q2"), QStringLiteral("得分数")), QStringLiteral("3"));

    // Failing statements, two at once included, show the engine's description.
    for (const QString& bad : {QStringLiteral("Update 无此表 Set a = 1"),
                               QStringLiteral("Update 总题库 Set 得分数 = 4; Delete From 总题库")}) {
        child<QPlainTextEdit>("TextMek")->setPlainText(bad);
        press("CommandMek");
        // The engine's wording is left open; a failure is recognised by not starting like the
        // success texts.
        EXPECT_FALSE(result().startsWith(QStringLiteral("顺利"))) << bad.toStdString();
        EXPECT_FALSE(result().isEmpty());
    }
    // The pair of statements must be refused as a whole: had its first half run, the 3 would now
    // be 4, and its second half would have emptied the table.
    EXPECT_EQ(question(QStringLiteral("Q2"), QStringLiteral("得分数")), QStringLiteral("3"));
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 总题库")).toInt(), 3);
}

TEST_F(DbConsoleTest, IdentityAndPasswordComeBeforeAnything)
{
    // The first two cases fail on identity, once by level and once by name, although the password
    // is right. The other two have the right identity and fail on the password, which is compared
    // with regard to case.
    const struct {
        QString id;
        int level;
        QString typed;
        QString result;
    } cases[] = {
        {QStringLiteral("Mek"), 8, QStringLiteral("Mek-写-9"), QStringLiteral("身份Err！")},
        {QStringLiteral("Zol"), 9, QStringLiteral("Mek-写-9"), QStringLiteral("身份Err！")},
        {QStringLiteral("Mek"), 9, QStringLiteral("mek-写-9"), QStringLiteral("权力不足！")},
        {QStringLiteral("Mek"), 9, QString(), QStringLiteral("权力不足！")},
    };
    for (const auto& c : cases) {
        user(QStringLiteral("Mek"), 9); // the buttons enabled, then the user changes
        open();
        user(c.id, c.level);
        type("TextMm", c.typed);
        child<QPlainTextEdit>("TextMek")->setPlainText(QStringLiteral("Delete From 总题库"));
        for (const char* button : {"CommandMek", "CommandWrite"}) {
            notes.clear();
            press(button);
            EXPECT_EQ(result(), c.result) << c.id.toStdString() << " " << button;
            // The refusal comes before the confirmation question, so even CommandWrite leaves no
            // message.
            EXPECT_TRUE(notes.messages.isEmpty());
        }
    }
    // The statement would have emptied the table, so three rows left prove that it did not run.
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 总题库")).toInt(), 3);
    EXPECT_EQ(question(QStringLiteral("Q1")), QStringLiteral("第一"));

    // No write password set: every write and statement is refused.
    const test::ScopedSeam none(setWritePasswordHash, std::optional(WritePasswordHash{"s", {}}));
    user(QStringLiteral("Mek"), 9);
    open();
    type("TextMm", QString());
    press("CommandMek");
    EXPECT_EQ(result(), QStringLiteral("权力不足！"));
}

TEST_F(DbConsoleTest, TheConnectionStringIsShownMaskedAndWiderOnlyWithThePassword)
{
    const QString local = app().CnnLocal;
    // The password is braced and contains a semicolon, so masking has to take "{a;b}" as one
    // value; stopping at the first semicolon would leave "b}" on show.
    app().CnnSql = QStringLiteral("Provider=sqloledb;Server=127.0.0.1\\X,1;database=ZolVexa100;Uid=zol;pwd={a;b};Max Pool Size=512");
    open();
    QLineEdit* shown = child<QLineEdit>("TextShowCnn");
    // Masking comes before the cut to 40 characters.
    EXPECT_EQ(shown->text(), db::maskConnectionPasswords(local).left(40));

    QComboBox* combo = child<QComboBox>("ComboCnn");
    combo->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // tests emit it themselves.
    emit combo->activated(1);
    // Masking concerns the display; the window goes on holding the full string for connecting.
    EXPECT_EQ(window->connectionString(), app().CnnSql);
    // "Provider=sqloledb;" has 18 characters and the server part with its semicolon 21, so the
    // 40th is the "d" of "database".
    EXPECT_EQ(shown->text(), QStringLiteral("Provider=sqloledb;Server=127.0.0.1\\X,1;d"));
    // Typing the password changes nothing until the next choice; then the wide view.
    type("TextMm", QStringLiteral("Mek-写-9"));
    EXPECT_EQ(shown->text().size(), 40);
    emit combo->activated(1);
    EXPECT_EQ(shown->text(), QStringLiteral("Provider=sqloledb;Server=127.0.0.1\\X,1;database=ZolVexa100;Uid=zol;"
                                            "pwd=******;Max Pool Size=512"));
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(window->connectionString(), local);
    // With the password typed the limit is 200 characters, and the masked string is still cut to
    // it.
    EXPECT_EQ(shown->text(), db::maskConnectionPasswords(local).left(200));
    EXPECT_TRUE(shown->text().contains(QStringLiteral("Pwd=******;"))) << shown->text().toStdString();
}

// Every sample statement and condition is shown whole, no control reaches past the window,
// and the column of samples stays clear of the statement box beside it.
TEST_F(DbConsoleTest, SampleBoxesShowTheirTextsWhole)
{
    open();
    // The order matters: the twelve samples take indexes 0 to 11 and the two condition boxes
    // follow, so the loop further down can stop before them.
    QList<QLineEdit*> samples;
    for (int i = 1; i <= 12; ++i)
        samples << child<QLineEdit>(QStringLiteral("Text%1").arg(i).toUtf8().constData());
    samples << child<QLineEdit>("TextTiaoJian") << child<QLineEdit>("TextTiaoJian2");
    for (QLineEdit* box : samples) {
        ASSERT_NE(box, nullptr);
        const QFontMetrics metrics(box->font());
        // The text must fit with four pixels to spare inside the contents rectangle.
        EXPECT_LE(metrics.horizontalAdvance(box->text()), box->contentsRect().width() - 4) << box->objectName().toStdString();
    }
    const QRect client = window->rect();
    // A geometry is relative to the parent, so direct children alone can be compared with the
    // window's own rectangle.
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(client.contains(w->geometry())) << w->objectName().toStdString();
    const int statementLeft = child<QPlainTextEdit>("TextMek")->geometry().left();
    for (int i = 0; i < 12; ++i)
        EXPECT_LT(samples[i]->geometry().right(), statementLeft);
    EXPECT_LT(child<QLineEdit>("TextTiaoJian")->geometry().right(), child<QPushButton>("CommandRead")->geometry().left());
}
