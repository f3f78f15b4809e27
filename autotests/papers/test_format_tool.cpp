// The RTF title format tool offscreen: reading the start-up copy, the conversions and
// code lists, the format buttons on the selection or the whole box, and the write behind
// the write password.
#include "core/AppState.h"
#include "core/WritePassword.h"
#include "papers/FrmGeShi.h"
#include "platform/ui/RichTextBox.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedSeam.h"
#include "support/TempLocalDb.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

using namespace vx;

namespace {

// Drives the format tool offscreen through its two boxes, the formatted RtxtBox1 and the raw text
// beside it. dcBut01 loads the start-up copy from the application state into both, dcBut02 and
// dcBut03 convert between them, and dcBut04 stores the raw text in 版本表 after a password and a
// question. The stored text and the start-up copy are separate, so the tests look at both. The
// password prompt is replaced by a function returning a value the test chooses.
const QString kRtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset134 Times New Roman;}}"
                                    "\\f0\\fs40 H{\\sub 2}O \\'cc\\'e2\\par\r\n}");

class FormatToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok());
        window = std::make_unique<FrmGeShi>();
        // The function reads answer when it is called, so a test can change it after the window
        // has been made. An empty optional stands for a cancelled prompt.
        window->setPasswordAsker([this] { return answer; });
        window->show();
    }
    ui::RichTextBox* rich() { return window->findChild<ui::RichTextBox*>(QStringLiteral("RtxtBox1")); }
    void press(const char* name) { window->findChild<QPushButton*>(QString::fromUtf8(name))->click(); }
    QString label(const char* name) { return window->findChild<QLabel*>(QString::fromUtf8(name))->text(); }
    // Reads the database, not the start-up copy in the application state that dcBut01 uses.
    QString stored() { return db.scalar(QStringLiteral("Select 格式串 From 版本表")).toString(); }

    test::TempLocalDb db;
    test::RecordingNotifier notes;
    std::unique_ptr<FrmGeShi> window;
    std::optional<QString> answer;
};

} // namespace

TEST_F(FormatToolTest, OpensWithItsDesignTextsAndCountsChanges)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" 测试并设置：导出RTF试题时，所用标题的格式串"));
    EXPECT_EQ(rich()->text(), QStringLiteral("RtxtBox1"));
    EXPECT_EQ(window->textBoxText(), QStringLiteral("TextBox1\r\n"));
    EXPECT_EQ(label("Label02"), QStringLiteral("RTF的字符数"));
    EXPECT_EQ(label("Label04"), QStringLiteral("TXT的字符数"));
    // Both labels hold their design captions until their box changes; the first change turns them
    // into counts.
    window->setTextBoxText(QStringLiteral("ab\r\nc"));
    EXPECT_EQ(label("Label04"), QStringLiteral("所有字符数：5 个")); // a line break counts two
    rich()->setText(QStringLiteral("题目"));
    EXPECT_EQ(label("Label02"), QStringLiteral("有效txt字符：2 个"));
}

TEST_F(FormatToolTest, ReadsTheStartUpCopyAndConvertsBothWays)
{
    app().BanBenInfo.格式串 = kRtf;
    press("dcBut01");
    EXPECT_EQ(window->textBoxText(), kRtf);
    // The subscript is formatting and drops out of the plain text, the bytes CC E2 are 题 in code
    // page 936, and the closing paragraph adds no line break.
    EXPECT_EQ(rich()->text(), QStringLiteral("H2O 题"));

    // RTF --> TXT, then TXT --> RTF renders the same text again.
    rich()->setText(QStringLiteral("第一行\r\n第二行"));
    rich()->setSelStart(0);
    rich()->setSelLength(3);
    // Bold on the first three characters gives the round trip some formatting to lose, not just
    // text.
    rich()->setSelBold(true);
    press("dcBut02");
    EXPECT_TRUE(window->textBoxText().startsWith(QStringLiteral("{\\rtf1")));
    // Replaces the formatted text, so what the next press shows can only come from the raw box.
    rich()->setText(QStringLiteral("other"));
    press("dcBut03");
    EXPECT_EQ(rich()->text(), QStringLiteral("第一行\r\n第二行"));
    rich()->setSelStart(0);
    rich()->setSelLength(3);
    EXPECT_EQ(rich()->selBold(), std::optional<bool>(true));

    // Text that is not RTF is shown as it stands; an empty format string empties both.
    window->setTextBoxText(QStringLiteral("plain {text"));
    press("dcBut03");
    EXPECT_EQ(rich()->text(), QStringLiteral("plain {text"));
    app().BanBenInfo.格式串.clear();
    press("dcBut01");
    EXPECT_EQ(rich()->text(), QString());
    EXPECT_EQ(window->textBoxText(), QString());
}

TEST_F(FormatToolTest, ListsCodesAndTidiesTheRawText)
{
    window->setTextBoxText(QString());
    press("dcBut05");
    EXPECT_EQ(rich()->text(), QStringLiteral("Asc值：\r\nAscW值："));
    window->setTextBoxText(QStringLiteral("题a"));
    press("dcBut05");
    // Asc gives the code page value and AscW the Unicode value, both as signed 16-bit numbers. 题
    // is CCE2, 52450 - 65536 = -13086, and U+9898, 39064 - 65536 = -26472; "a" is below 32768 and
    // stays 97.
    EXPECT_EQ(rich()->text(), QStringLiteral("Asc值：　题=-13086　a=97\r\nAscW值：　题=-26472　a=97"));

    // The hint line runs the paragraph clean-up over the raw text.
    window->setTextBoxText(QStringLiteral("{\\rtf1 a \r\n\\par\r\n\\par\r\n\\par\r\n\\par\r\n}"));
    const QString before = window->textBoxText();
    // QLabel itself has no clicked member, so it is invoked by name through the meta-object.
    QMetaObject::invokeMethod(window->findChild<QLabel*>(QStringLiteral("LabelTiShi")), "clicked");
    EXPECT_NE(window->textBoxText(), before);
    // The raw text had a blank before its first line break, and the clean-up must have removed it.
    EXPECT_FALSE(window->textBoxText().contains(QStringLiteral(" \r\n")));
}

TEST_F(FormatToolTest, FormatButtonsActOnTheSelectionOrTheWholeBox)
{
    rich()->setText(QStringLiteral("abcdef"));
    auto select = [this](int start, int length) {
        rich()->setSelStart(start);
        rich()->setSelLength(length);
    };
    select(0, 2);
    press("dcButA1");
    press("dcButB1");
    // Selects "ab" again, so the values read do not depend on where the buttons left the
    // selection.
    select(0, 2);
    EXPECT_EQ(rich()->selBold(), std::optional<bool>(true));
    EXPECT_EQ(rich()->selFontSize(), std::optional<double>(28));
    // The other four characters show that the buttons kept to the selection.
    select(2, 4);
    EXPECT_EQ(rich()->selBold(), std::optional<bool>(false));

    // 全控件: the font buttons take the whole box, the colour buttons still the selection.
    window->findChild<QCheckBox*>(QStringLiteral("CheckKongJian"))->setChecked(true);
    // Positions count from 0, so this selects "e". It is the part the colour button may touch,
    // while the font buttons reach past it.
    select(4, 1);
    press("dcButA2");
    press("dcButA4");
    press("dcButB4");
    select(0, 6);
    EXPECT_EQ(rich()->selItalic(), std::optional<bool>(true));
    EXPECT_EQ(rich()->selFontName(), std::optional<QString>(QStringLiteral("仿宋_GB2312")));
    EXPECT_EQ(rich()->selColor(), std::nullopt); // mixed: only "e" is red
    select(4, 1);
    // Red sits in the lowest byte, as in a Windows COLORREF.
    EXPECT_EQ(rich()->selColor(), std::optional<quint32>(0x000000FF));

    // 全为默认 with 全控件: the whole box's font, then the selection's colour and offset.
    press("dcButB3");
    select(0, 6);
    EXPECT_EQ(rich()->selBold(), std::optional<bool>(false));
    EXPECT_EQ(rich()->selItalic(), std::optional<bool>(false));
    EXPECT_EQ(rich()->selFontSize(), std::optional<double>(20));
    EXPECT_EQ(rich()->selFontName(), std::optional<QString>(QStringLiteral("Times New Roman")));
    // "e" was still selected when the button was pressed, and it was the one coloured character,
    // so resetting the selection makes the colour uniform again.
    EXPECT_EQ(rich()->selColor(), std::optional<quint32>(0));
}

TEST_F(FormatToolTest, TheWriteNeedsThePasswordAndYes)
{
    // Differs from the text in the database, so the two sources cannot be confused at the end.
    const QString startUp = QStringLiteral("{\\rtf1 start-up}");
    app().BanBenInfo.格式串 = startUp;
    const QString old = stored();
    const struct {
        const char* name;
        std::optional<QString> setting; // nullopt: none set
        std::optional<QString> typed;   // nullopt: cancelled
        bool yes;
        bool written;
    } cases[] = {
        {"unset", std::nullopt, QStringLiteral("Text"), true, false},
        {"empty setting, cancelled", QString(), std::nullopt, true, false},
        {"wrong", QStringLiteral("pw-9"), QStringLiteral("pw-8"), true, false},
        {"empty answer", QStringLiteral("pw-9"), QString(), true, false},
        {"cancelled", QStringLiteral("pw-9"), std::nullopt, true, false},
        {"right, No", QStringLiteral("pw-9"), QStringLiteral("pw-9"), false, false},
        {"right, Yes", QStringLiteral("pw-9"), QStringLiteral("pw-9"), true, true},
    };
    // The written case has to stay last: the refused ones expect the text stored before the loop,
    // which a successful write replaces.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ScopedSeam hash(setWritePasswordHash, std::optional(writePasswordHashOf("s", c.setting.value_or(QString()))));
        notes.clear();
        notes.answers = {c.yes};
        answer = c.typed;
        window->setTextBoxText(QStringLiteral("{\\rtf1 新格式}"));
        press("dcBut04");
        const bool asked = c.setting && !c.setting->isEmpty() && c.typed == c.setting;
        // A failed password check leaves no message, a No leaves the question alone, and a Yes
        // adds the success text, which makes two.
        EXPECT_EQ(notes.messages.size(), asked ? (c.written ? 2 : 1) : 0);
        if (asked) {
            EXPECT_EQ(notes.messages[0].title, QStringLiteral("是否保存？"));
        }
        EXPECT_EQ(stored(), c.written ? QStringLiteral("{\\rtf1 新格式}") : old);
        if (c.written) {
            EXPECT_EQ(notes.texts().last(), QStringLiteral("写入[Psys格式串] OK！"));
        }
    }
    // The start-up copy stays in force until the next start.
    press("dcBut01");
    EXPECT_EQ(window->textBoxText(), startUp);

    // No settings row: nothing is written and nothing shown after the question.
    const test::ScopedSeam hash(setWritePasswordHash, std::optional(writePasswordHashOf("s", QStringLiteral("pw-9"))));
    ASSERT_TRUE(db.exec(QStringLiteral("Delete From 版本表")));
    notes.clear();
    answer = QStringLiteral("pw-9");
    press("dcBut04");
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("是否将TXT信息存为数据库的Psys格式串？")});
}
