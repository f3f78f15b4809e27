// The import and export window: its load, the mode switch, the file name rules, the
// lookup selectors, the shared first steps of the execute button and help.
#include "ImportExportFixture.h"

#include "core/Openers.h"
#include "platform/ui/RichTextBox.h"
#include "transfer/TransferOpener.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>

using namespace vx;
using vx::test::ImportExportTest;

namespace {

// Keeps list order and leading blanks, so comparing the result checks the order of the entries and
// their padding too.
QStringList items(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Gives the bare path. The window shows its default name with a blank in front, so those checks
// add the blank themselves.
QString home(const QString& name) { return QDir::homePath() + "/" + name; }

} // namespace

TEST_F(ImportExportTest, LoadShowsThePaperAndTheImportMode)
{
    addPaper("单机用户K26C0001");
    fillPaper("单机用户K26C0001", 35);
    // addPaper() made the paper current while it was still empty, and fillPaper() writes straight
    // to the table, so the count has to be taken again to reach 35.
    makeCurrent("单机用户K26C0001");
    open();
    EXPECT_EQ(window->windowTitle(), "智能导入或导出试题");
    EXPECT_EQ(text("TxtShiJuan"), "试卷单机用户K26C0001");
    EXPECT_EQ(child<QLineEdit>("TxtShiJuan")->toolTip(), "单机用户K26C0001");
    EXPECT_EQ(child<QLabel>("LabShiJuan")->text(), "35道");
    EXPECT_TRUE(window->importMode());
    EXPECT_TRUE(child<QRadioButton>("OptionDaoRu")->isChecked());
    EXPECT_EQ(text("TxtWenJian"), " " + home("VX100A.txt"));
    EXPECT_EQ(child<QPushButton>("dcBut执行")->text(), "执行 -- 智能导入");
    // isHidden() reports a control's own hidden state, so the result does not depend on whether
    // its parents are on screen.
    for (const char* hidden : {"Combo题数", "LabelYou2", "Combo比例"})
        EXPECT_TRUE(child(hidden)->isHidden()) << hidden;
    for (const char* fixed : {"CheckHanZi", "CheckKongGe"}) {
        EXPECT_TRUE(child<QCheckBox>(fixed)->isChecked()) << fixed;
        EXPECT_FALSE(child<QCheckBox>(fixed)->isEnabled()) << fixed;
    }
    EXPECT_EQ(child<ui::RichTextBox>("RtxtBox2")->text(), " 试题必须归属于试卷，先在[编辑试卷]页中，创建一套专业试卷。");
    // value(0) yields an empty string for an empty list, so a missing lookup list fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(items(child<QComboBox>("ComboDrop4")).value(0), "知识卡片");
    // The record buffer after the reset.
    EXPECT_EQ(text("txtFields1"), "0101");
    EXPECT_EQ(text("TextDrop1"), "北京");
    EXPECT_EQ(text("TextDrop4"), "单选题(五选一)");
    EXPECT_EQ(text("txtUser"), "单机用户");
    EXPECT_EQ(text("txtBiaoQing"), "102");
    EXPECT_EQ(text("txtMiaoShu"), "60");
    EXPECT_EQ(text("txtShunXu"), "10");
    EXPECT_EQ(text("txtXiaZaiShu"), "0");
    // Inside a 1366 x 768 screen with its frame.
    EXPECT_LE(window->width(), 1366);
    // The limit of 700 leaves 68 of the 768 pixels for what surrounds the client area, as height()
    // excludes the window frame.
    EXPECT_LE(window->height(), 700);
}

// The seven base counts are offered at each level tested, and higher levels append to them: level
// 2 gives 7 + 1 = 8 entries, level 7 gives 13, level 8 gives 15, and level 9 adds nothing further.
TEST_F(ImportExportTest, ExportCountsFollowTheUsersLevel)
{
    addPaper("单机用户K26C0001");
    const QStringList base = {" 20题", " 40题", " 60题", " 80题", "100题", "120题", "150题"};
    const struct {
        int level;
        QStringList more;
    } cases[] = {
        {0, {}},
        {1, {}},
        {2, {"200题"}},
        {7, {"200题", "300题", "400题", "500题", "600题", "700题"}},
        {8, {"200题", "300题", "400题", "500题", "600题", "700题", "800题", "全 部"}},
        {9, {"200题", "300题", "400题", "500题", "600题", "700题", "800题", "全 部"}},
    };
    for (const auto& c : cases) {
        // The level is set before open() because each round builds a new window, and the list is
        // checked straight after that without any further action.
        app().MyUserInfo.信誉度 = quint8(c.level);
        open();
        EXPECT_EQ(items(child<QComboBox>("Combo题数")), base + c.more) << "level " << c.level;
        EXPECT_EQ(child<QComboBox>("Combo题数")->currentText(), "100题");
        EXPECT_EQ(child<QComboBox>("Combo比例")->currentText(), " 60%");
        EXPECT_EQ(child<QComboBox>("Combo比例")->count(), 17);
    }
}

// Goes import, export, import, and dirties options and fields before each switch, so that values
// merely left over from the previous mode cannot pass for the defaults of the new one.
TEST_F(ImportExportTest, ModeSwitchSetsEachModesOptionsAndBackRestoresTheImportDefaults)
{
    addPaper("单机用户K26C0001");
    open();
    const struct {
        const char* box;
        const char* importCaption;
        bool importTicked;
        const char* exportCaption;
        bool exportTicked;
        const char* exportTip;
    } checks[] = {
        {"CheckKongHang", "内容前加空行", true, "随机导出试题", true, "建议优先采用随机出题模式。"},
        {"CheckBianHao", "附带试题编号", false, "附带试题编号", true, "选择是否输出试题编号。"},
        {"CheckJieDa", "附带解答", true, "附带解答", true, "选择是否输出解答信息。"},
        {"CheckGeShi", "优先2*2格式", false, "输出答案项", true, "选择是否输出正确答案。"},
    };
    // The user changes the options and a code, then switches.
    tick("CheckKongHang", false);
    // Ticked is also this box's export state, so the export check alone would not show a reset;
    // the later return to import must clear it. CheckKongHang is the reverse case: it was
    // unticked, and export must tick it.
    tick("CheckGeShi", true);
    // choose() also emits activated(), which setCurrentIndex() does not do by itself; the
    // selection then counts as the user's, and the code follows the caption.
    choose("ComboDrop1", "上海");
    EXPECT_EQ(text("txtFields1"), "0201");
    toExport();
    EXPECT_FALSE(window->importMode());
    for (const auto& c : checks) {
        auto* box = child<QCheckBox>(c.box);
        EXPECT_EQ(box->text(), c.exportCaption);
        EXPECT_EQ(box->isChecked(), c.exportTicked) << c.box;
        EXPECT_EQ(box->toolTip(), c.exportTip);
    }
    EXPECT_EQ(text("TxtWenJian"), " " + home("VX100B.rtf"));
    EXPECT_EQ(child<QLabel>("LabelYou1")->text(), "导出");
    for (const char* shown : {"Combo题数", "LabelYou2", "Combo比例"})
        EXPECT_FALSE(child(shown)->isHidden()) << shown;
    EXPECT_EQ(child<ui::RichTextBox>("RtxtBox2")->text(), "");
    EXPECT_EQ(child<ui::RichTextBox>("RtxtBox7")->text(), " 导出试题后，应用时应注意版权问题！");
    EXPECT_EQ(child<QPushButton>("dcBut执行")->text(), "执行 -- 智能导出");
    EXPECT_EQ(text("txtFields1"), "0101") << "the switch brings back the paper's codes";

    // A changed code and a typed answer in export mode: going back must bring 容易 and an empty
    // answer, as checked below.
    choose("ComboDrop5", "困难");
    child<QLineEdit>("txtDaAn")->setText("AB");
    toImport();
    for (const auto& c : checks) {
        EXPECT_EQ(child<QCheckBox>(c.box)->text(), c.importCaption);
        EXPECT_EQ(child<QCheckBox>(c.box)->isChecked(), c.importTicked) << c.box;
    }
    EXPECT_EQ(text("TxtWenJian"), " " + home("VX100A.txt"));
    EXPECT_EQ(child<QLabel>("LabelYou1")->text(), "可向当前试卷中智能追加新试题。");
    EXPECT_EQ(text("txtDaAn"), "");
    // The codes addPaper() stores by default. The fields are numbered from 1 and the list from 0,
    // hence i + 1 in the field name.
    const QStringList paperCodes = {"0101", "01", "0101", "2", "01"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(text(QString("txtFields%1").arg(i + 1)), paperCodes[i]);
    EXPECT_EQ(text("TextDrop5"), "容易");
}

// A name of the wrong kind is replaced by the mode's default file, here without the leading blank.
// The text is read directly after setText(), so the replacement has to happen within that call and
// not in a later event.
TEST_F(ImportExportTest, ExtensionGuardKeepsOnlyTheModesKindsOfFile)
{
    addPaper("单机用户K26C0001");
    open();
    // The extension is matched without regard to case. A missing extension, a lone final dot and
    // an empty name count as wrong kinds, and .rtf is accepted for export only.
    const struct {
        bool exportMode;
        const char* typed;
        QString kept;
    } cases[] = {
        {false, "/tmp/题目.txt", "/tmp/题目.txt"},
        {false, "/tmp/题目.TXT", "/tmp/题目.TXT"},
        {false, "/tmp/题目.rtf", home("VX100A.txt")},
        {false, "/tmp/题目.doc", home("VX100A.txt")},
        {false, "/tmp/题目", home("VX100A.txt")},
        {false, "/tmp/题目.", home("VX100A.txt")},
        {true, "/tmp/导出.rtf", "/tmp/导出.rtf"},
        {true, "/tmp/导出.Txt", "/tmp/导出.Txt"},
        {true, "/tmp/导出.doc", home("VX100B.rtf")},
        {true, "", home("VX100B.rtf")},
    };
    for (const auto& c : cases) {
        // importMode() is negated to compare it with exportMode, so a radio button is clicked only
        // when the mode differs. With the rows grouped by mode, that happens once, at the first
        // export row.
        if (c.exportMode != !window->importMode())
            c.exportMode ? toExport() : toImport();
        setFile(c.typed);
        EXPECT_EQ(text("TxtWenJian"), c.kept) << c.typed;
    }
}

// Unlike a typed name, a refused or cancelled choice leaves the previous name in place instead of
// bringing back the default, and no message is shown.
TEST_F(ImportExportTest, FileDialogTakesOnlyTheModesKindsOfFile)
{
    addPaper("单机用户K26C0001");
    open();
    const struct {
        bool exportMode;
        const char* chosen;
        QString result; // "" when the name stays as it was
    } cases[] = {
        {false, "/tmp/a.txt", "/tmp/a.txt"},
        {false, " /tmp/b.txt ", "/tmp/b.txt"},
        {false, "/tmp/c.rtf", ""},
        {false, "", ""}, // cancelled
        {true, "/tmp/d.rtf", "/tmp/d.rtf"},
        {true, "/tmp/e.txt", "/tmp/e.txt"},
        {true, "/tmp/abc.doc", ""},
    };
    for (const auto& c : cases) {
        if (c.exportMode != !window->importMode())
            c.exportMode ? toExport() : toImport();
        // Read after any mode switch, since the switch sets a new default name. For /tmp/c.rtf the
        // name to keep is /tmp/b.txt, left by the row before it.
        const QString before = text("TxtWenJian");
        // Emptied in each round so that the size check counts the calls of this click alone.
        dialogCalls.clear();
        dialogAnswer = c.chosen;
        child<QPushButton>("ComWenJian")->click();
        ASSERT_EQ(dialogCalls.size(), 1);
        EXPECT_EQ(dialogCalls[0], c.exportMode ? "存储文件 --- 保存为Rtf或Txt文件|所有（.rtf及.txt）文本文件 (*.rtf *.txt)|save"
                                               : "加载文件 --- 提取文本文件的内容|所有（*.txt）文本文件 (*.txt)|open");
        EXPECT_EQ(text("TxtWenJian"), c.result.isEmpty() ? before : c.result) << c.chosen;
    }
    EXPECT_TRUE(notes.messages.isEmpty());
}

// XX and ZZ are in no lookup list: the code stays in its field while the caption beside it is
// empty, so an unknown code is kept until the user picks another entry.
TEST_F(ImportExportTest, LookupSelectorsSetCodesAndUnknownCodesStayInTheBuffer)
{
    addPaper("单机用户K26C0001", "单机用户", true, {"XX", "01", "0101", "2", "ZZ"});
    open();
    EXPECT_EQ(text("txtFields1"), "XX");
    EXPECT_EQ(text("TextDrop1"), "");
    EXPECT_EQ(text("txtFields5"), "ZZ");
    EXPECT_EQ(text("TextDrop5"), "");
    EXPECT_EQ(text("TextDrop2"), "学前") << "阶段 01 in its own list";
    EXPECT_EQ(text("TextDrop3"), "汉语");
    choose("ComboDrop1", "广西");
    EXPECT_EQ(text("TextDrop1"), "广西");
    EXPECT_EQ(text("txtFields1"), "0302");
    // The code 0302 was 广西 in the first list and is 程序设计 here; a code has a meaning only within
    // its own list.
    choose("ComboDrop3", "程序设计");
    EXPECT_EQ(text("txtFields3"), "0302");
    choose("ComboDrop4", "判断题");
    EXPECT_EQ(text("txtFields4"), "1");
}

// Both modes must stop with the same single message once the paper's row is gone, and leave the
// window's fields alone.
TEST_F(ImportExportTest, ExecuteRefusesWhenTheCurrentPaperIsGone)
{
    addPaper("单机用户K26C0001");
    open();
    for (const char* mode : {"import", "export"}) {
        if (QString(mode) == "export")
            toExport();
        // Deleted only after the switch to export, so the mode change still finds the paper and
        // the execute button is the first to miss it.
        ASSERT_TRUE(db.exec("Delete From 试卷库"));
        notes.clear();
        execute();
        ASSERT_EQ(notes.messages.size(), 1) << mode;
        EXPECT_EQ(notes.messages[0].text, "当前试卷不存在，用户参数设置异常！");
        EXPECT_EQ(notes.messages[0].title, "当前试卷错误！");
        EXPECT_FALSE(notes.messages[0].question);
        EXPECT_EQ(text("TxtShiJuan"), "试卷单机用户K26C0001") << "the window stays as it was";
        // The number and the row are put back for the next round. addPaper() gets false, so it
        // adds the row without loading the paper again.
        app().MyUserInfo.试卷号 = "单机用户K26C0001";
        addPaper("单机用户K26C0001", "单机用户", false);
    }
    // The row exists again at this point, so the refusal comes from the blank number alone.
    app().MyUserInfo.试卷号 = "  ";
    notes.clear();
    execute();
    EXPECT_EQ(notes.texts(), QStringList{"当前试卷不存在，用户参数设置异常！"});
}

TEST_F(ImportExportTest, HelpButtonAndF1OpenTheHelpFile)
{
    addPaper("单机用户K26C0001");
    int opened = 0;
    openers().openHelpFile = [&opened] { ++opened; };
    open();
    child<QPushButton>("dcBut帮助")->click();
    EXPECT_EQ(opened, 1);
    // The key is sent to an entry field, not to the window, so F1 has to work while the user is
    // typing in a field.
    QTest::keyClick(child<QLineEdit>("txtDaAn"), Qt::Key_F1);
    EXPECT_EQ(opened, 2);
}

TEST_F(ImportExportTest, OpenerShowsTheWindowModalAndEscClosesIt)
{
    addPaper("单机用户K26C0001");
    QString seen;
    bool modal = false;
    // Queued before the opener runs, because a modal window holds the call until it closes: the
    // timer fires in that window's event loop, notes what it sees and sends Esc to let the call
    // return.
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        // Without a modal window, seen stays empty and modal false, so the checks after the call
        // fail.
        if (!w)
            return;
        seen = w->windowTitle();
        modal = w->isModal();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    openImportExport();
    EXPECT_EQ(seen, "智能导入或导出试题");
    EXPECT_TRUE(modal);
    // Opening and leaving the window must not write any question.
    EXPECT_EQ(count("Select Count(*) From 总题库"), 0);
}

// Compares the space the text needs with the space the layout gives, so the result depends on the
// fonts of the machine running it. No paper is added, as only the geometry matters.
TEST_F(ImportExportTest, CaptionsIdsAndHelpLinesShowWholeInTheInstalledFonts)
{
    open();
    QApplication::processEvents();
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // Labels hidden in the current mode are passed over, since their width is not what the
        // user sees.
        if (label->isVisibleTo(window.get()) && !label->text().isEmpty()) {
            EXPECT_LE(label->sizeHint().width(), label->width()) << label->objectName().toStdString();
        }
    }
    // A 20-character question ID with its frame and the 2 px a line box keeps each side.
    auto* id = child<QLineEdit>("txtFaBiaoID");
    // The sample is four Chinese and twelve ASCII characters, 20 bytes in GBK. With a frame of 2
    // px, the box needs the text width plus 2 * 2 + 4 = 8 px.
    const int frame = id->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, id);
    EXPECT_LE(id->fontMetrics().horizontalAdvance(QStringLiteral("单机用户K26C00010001")) + 2 * frame + 4, id->width());
    // The two rows of the record stay inside the window, one box beside the next.
    for (const char* last : {"txtXiuGaiRi", "txtXiaZaiShu"})
        EXPECT_LE(child<QLineEdit>(last)->geometry().right(), window->width()) << last;
    for (bool import : {true, false}) {
        if (import)
            toImport();
        else
            toExport();
        // Lets pending layout work finish before measuring; the help text must then fit its box
        // without scrolling in either mode.
        QApplication::processEvents();
        auto* help = child<ui::RichTextBox>("RtxtBox1");
        EXPECT_LE(help->document()->size().height(), help->viewport()->height()) << import;
    }
}
