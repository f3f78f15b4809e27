// The help window FrmHelp, the RTF help file made from the HTML guide, and the splash.
#include "core/AppState.h"
#include "core/WebAddress.h"
#include "platform/rtf/RtfReader.h"
#include "platform/ui/RichTextBox.h"
#include "mainwindow/FrmHelp.h"
#include "mainwindow/FrmSplash.h"
#include "mainwindow/HelpDocument.h"
#include "mainwindow/HelpOpener.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedSeam.h"
#include "support/TempLocalDb.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace vx;

namespace {

// Checks the help texts, the windows that show them and the splash. Files kept with the sources
// are read through this function, which returns an empty array when a file cannot be opened, so
// callers assert on that first. The window tests work on a temporary program directory and replace
// the openers, so links are recorded and not followed. Help files and application state must be
// set up before the window is built, because it takes its content while being constructed.
QByteArray readSourceFile(const QString& relative)
{
    QFile f(QStringLiteral(VX_SOURCE_DIR "/") + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Paragraph texts without their surrounding blanks, empty paragraphs dropped.
QStringList paragraphs(const QString& plain)
{
    QStringList out;
    for (const QString& line : plain.split(QChar(u'\n'))) {
        const QString t = line.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

// The opener's lambda appends to opened, so opened is declared before it and is destroyed after
// it. Returning true reports that the address was opened.
struct HelpWindowTest : ::testing::Test {
    test::TempLocalDb db;
    QList<QUrl> opened;
    test::ScopedSeam<UrlOpener> opener{setUrlOpener, [this](const QUrl& u) { opened << u; return true; }};
    static ui::RichTextBox* box(FrmHelp& w) { return w.findChild<ui::RichTextBox*>("RichTextBox1"); }
};

} // namespace

TEST(HelpFiles, TheRtfHelpSaysWhatTheHtmlGuideSays)
{
    const QByteArray rtfBytes = readSourceFile(QStringLiteral("data/help/ZOL帮助.RTF"));
    const QByteArray html = readSourceFile(QStringLiteral("data/help/ZOL帮助.html"));
    ASSERT_FALSE(rtfBytes.isEmpty()) << "run vx_makehelp to make the RTF help file";
    ASSERT_FALSE(html.isEmpty());
    // Both files are loaded into text documents and compared as plain paragraphs, so differences
    // in formatting or blank lines do not count.
    QTextDocument fromRtf;
    rtf::RtfReader::readBytes(rtfBytes, fromRtf);
    QTextDocument fromHtml;
    fromHtml.setHtml(QString::fromUtf8(html));
    const QStringList expected = paragraphs(fromHtml.toPlainText());
    EXPECT_EQ(paragraphs(fromRtf.toPlainText()), expected) << "data/help/ZOL帮助.RTF is out of date: run vx_makehelp";
    // Two empty lists would also be equal; this makes sure that there is a real guide to compare.
    EXPECT_GT(expected.size(), 40);
    EXPECT_EQ(expected.first(), QStringLiteral("Lumo题库 使用说明"));
}

TEST_F(HelpWindowTest, TheHelpFileBesideTheProgramIsShown)
{
    QFile out(db.programDir() + QStringLiteral("ZOL帮助.RTF"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The text goes through the program's own RTF writer and comes back through the window, so
    // both directions are covered.
    out.write(helpRtfFromHtml(QStringLiteral("<p>第一章 学习</p><p>第二章 测试</p>")).toUtf8());
    // Closing flushes the file, which must be complete before the window reads it.
    out.close();
    FrmHelp w;
    EXPECT_EQ(paragraphs(box(w)->toPlainText()), (QStringList{"第一章 学习", "第二章 测试"}));
}

TEST_F(HelpWindowTest, WithoutTheHelpFileTheNoticeShows)
{
    // Nothing was written to the temporary directory, so the window falls back to its notice.
    FrmHelp w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("帮助文件"));
    EXPECT_EQ(box(w)->text(), QStringLiteral("\r\n  程序目录下缺少《ZOL帮助.RTF》，无法打开帮助文件!\r\n\r\n"
                                             "  请重新安装该软件，或拷入《ZOL帮助.RTF》。"));
    for (QPushButton* b : w.findChildren<QPushButton*>()) // no button of its own closes it
        EXPECT_TRUE(b->objectName() == "dcButton1" || b->objectName() == "dcButton2");
}

TEST_F(HelpWindowTest, LinksOpenTheSiteAndTheSearch)
{
    app().BanBenInfo.链接域名 = QStringLiteral("https://lumo.example.org/");
    FrmHelp w;
    w.findChild<QPushButton*>("dcButton1")->click();
    w.findChild<QPushButton*>("dcButton2")->click();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://lumo.example.org/")));
    // The search address is not fixed here: it needs a web scheme and the program's name in it,
    // whatever the service.
    EXPECT_TRUE(opened[1].scheme() == "https" || opened[1].scheme() == "http");
    EXPECT_TRUE(opened[1].toString().contains(QStringLiteral("Lumo题库")));
}

// Owned by the main window: no task-bar entry of its own, and centred on it when it
// shows (the real-window smoke suite checks the place under a window manager; the
// offscreen screen is smaller than the window).
TEST_F(HelpWindowTest, OpensOwnedByTheMainWindow)
{
    QWidget mainWindow;
    mainWindow.setObjectName(QStringLiteral("FrmLogin"));
    mainWindow.show();
    // The main window has to be active before the help opens, since the test expects the help to
    // take it as its owner.
    QApplication::setActiveWindow(&mainWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    QWidget* owner = nullptr;
    bool modal = false;
    // Opening the help blocks until it is closed, so the checks are queued beforehand and run
    // inside its event loop. Closing the help there lets openHelpWindow() return.
    QTimer::singleShot(0, [&] {
        QWidget* help = QApplication::activeModalWidget();
        // A failed assertion leaves only the lambda. The owner then stays null and modal stays
        // false, so the checks at the end fail as well.
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->objectName(), QStringLiteral("FrmHelp"));
        owner = help->parentWidget();
        modal = help->isModal();
        help->close();
    });
    openHelpWindow();
    EXPECT_EQ(owner, &mainWindow);
    EXPECT_TRUE(modal);
}

TEST_F(HelpWindowTest, AHelpFileTheDesktopCannotOpenIsNamedForOpeningByHand)
{
    test::RecordingNotifier notes;
    app().HelpFile = db.programDir() + QStringLiteral("ZOL帮助.html");
    QFile f(app().HelpFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QList<QUrl> asked;
    // Returning false plays a desktop that cannot open the file, while the address it was asked
    // for is still recorded.
    const test::ScopedSeam fileOpener(setHelpFileOpener, [&](const QUrl& u) { asked << u; return false; });
    openHelpFile();
    EXPECT_EQ(asked, QList<QUrl>{QUrl::fromLocalFile(app().HelpFile)});
    EXPECT_EQ(notes.texts(), QStringList{QStringLiteral("系统未能打开帮助文件，请用浏览器手工打开：\r\n\r\n")
                                         + QDir::toNativeSeparators(QFileInfo(app().HelpFile).absoluteFilePath())});
}

TEST(Splash, ShowsTitleAndVersionAndCloses)
{
    // The version belongs to the whole process, so it is kept here and put back at the end for the
    // tests that follow.
    const QString before = QCoreApplication::applicationVersion();
    // Set before the splash is built, so that the version label can take it.
    QCoreApplication::setApplicationVersion(QStringLiteral("8.0.0"));
    FrmSplash w;
    w.show();
    EXPECT_EQ(w.findChild<QLabel*>("lblProductName")->text(), QStringLiteral("Lumo题库"));
    EXPECT_EQ(w.findChild<QLabel*>("lblVersion")->text(), QStringLiteral("版本（Version）： 8.0.0"));
    // Every text whole, in the fonts installed here, and inside the window.
    for (QLabel* label : w.findChildren<QLabel*>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        // A label narrower than its size hint would cut its text off.
        EXPECT_LE(label->sizeHint().width(), label->width());
        // A label's position is relative to its parent, so it is mapped to the window before the
        // two rectangles are compared.
        EXPECT_TRUE(w.rect().contains(QRect(label->mapTo(&w, QPoint(0, 0)), label->size())));
    }
    w.findChild<QPushButton*>("dcButShut")->click();
    EXPECT_FALSE(w.isVisible());
    QCoreApplication::setApplicationVersion(before);
}
