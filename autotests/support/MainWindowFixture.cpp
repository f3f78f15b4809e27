/*
 * Runs the main window against a temporary database and replaceable hooks. SetUp prepares the
 * database and global state, but the window is built only at the first call of window(), so a test
 * can adjust the fixture's fields beforehand. The label, button and click helpers all go through
 * window() and therefore create it when needed. The hooks capture the fixture itself and read its
 * fields when called, so later changes take effect too.
 */
#include "support/MainWindowFixture.h"

#include "AppSettings.h"
#include "core/LocalDatabase.h"
#include "display/ScreenClass.h"
#include "platform/ui/ClickLabel.h"

#include <QTest>

namespace vx::test {

void MainWindowFixture::SetUp()
{
    db = std::make_unique<TempLocalDb>();
    ASSERT_TRUE(db->ok());
    AppState& s = app();
    s.MyUserInfo.用户号 = QStringLiteral("单机用户");
    s.MyUserInfo.信誉度 = 1;
    s.BanBenInfo.软件显示 = QStringLiteral("Lumo题库");
    s.BanBenInfo.新版号 = 1.1f;
}

void MainWindowFixture::TearDown()
{
    // The window goes before the database it works on.
    m_window.reset();
    db.reset();
}

MainWindowSeams MainWindowFixture::windowSeams()
{
    MainWindowSeams seams;
    seams.linkTest = [this] {
        ++linkTests;
        return linkOk;
    };
    seams.detectScreenClass = [this] { setScreenClass(detectedClass); };
    return seams;
}

// Every window of another area is recorded with the hand-over globals of the moment.
Openers MainWindowFixture::recordingOpeners()
{
    // record(name) only builds the opener; the globals are read when that opener runs, so each
    // entry holds the values at that moment.
    auto record = [this](const char* name) {
        return [this, name] {
            const AppState& st = app();
            opened.append({QString::fromUtf8(name), st.ChuanDi_MoShi, st.ChuanDi_ShiJuanHao, st.ChuanDi_FaBiaoHao});
        };
    };
    Openers o = vx::openers(); // a member added later keeps the table's notice
    o.startStudy = [record](StudyOrder order) {
        static const char* const names[] = {"startStudy:顺序", "startStudy:难点", "startStudy:随机"};
        // The order's numeric value picks the name, so the array must follow the enum: value 1
        // records "startStudy:难点".
        record(names[int(order)])();
    };
    o.openQuestionEditor = record("openQuestionEditor");
    o.openPaperEditor = record("openPaperEditor");
    o.openCompaction = record("openCompaction");
    o.openFormatTool = record("openFormatTool");
    o.openDbConsole = record("openDbConsole");
    o.openTestSettings = record("openTestSettings");
    o.openImportExport = record("openImportExport");
    o.openRemoteLogin = record("openRemoteLogin");
    o.openRemoteProfile = record("openRemoteProfile");
    o.openPaperUpload = record("openPaperUpload");
    o.openPaperDownload = record("openPaperDownload");
    o.openServerAddress = record("openServerAddress");
    o.openSync = record("openSync");
    o.openExamLogin = record("openExamLogin");
    o.openHelpWindow = record("openHelpWindow");
    return o;
}

FrmLogin& MainWindowFixture::window()
{
    if (!m_window) {
        m_window = std::make_unique<FrmLogin>();
        // The unique_ptr owns the window; deletion on close would leave it pointing at a destroyed
        // object.
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        m_window->show();
    }
    return *m_window;
}

QLabel* MainWindowFixture::label(const QString& name)
{
    auto* l = window().findChild<QLabel*>(name);
    EXPECT_NE(l, nullptr) << name.toStdString();
    return l;
}

QPushButton* MainWindowFixture::button(const QString& name)
{
    auto* b = window().findChild<QPushButton*>(name);
    EXPECT_NE(b, nullptr) << name.toStdString();
    return b;
}

QString MainWindowFixture::text(const QString& name)
{
    // A missing label has already failed the test in label(); the empty string avoids a null
    // dereference.
    QLabel* l = label(name);
    return l ? l->text() : QString();
}

void MainWindowFixture::click(const QString& name)
{
    QWidget* w = window().findChild<QWidget*>(name);
    ASSERT_NE(w, nullptr) << name.toStdString();
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        // click() does nothing on a disabled button, so without this check the test would carry on
        // as if it had been pressed.
        ASSERT_TRUE(b->isEnabled()) << name.toStdString();
        b->click();
    } else {
        QTest::mouseClick(w, Qt::LeftButton);
    }
}

// Only the window and global state start afresh: the database, the recorded openers and the link
// test count stay. The user and edition values from SetUp are not set again here.
void MainWindowFixture::restartRun()
{
    m_window.reset();
    resetAppState();
    AppState& s = app();
    s.ChengXuMuLu = db->programDir();
    s.ShuJuKuWenJian = db->path();
    s.ShuJuKuMiMa = QString::fromUtf8(settings::kDbPassword);
    s.CnnLocal = localConnectionString(db->path(), s.ShuJuKuMiMa);
}

QStringList MainWindowFixture::openers() const
{
    QStringList names;
    for (const auto& o : opened)
        names << o.opener;
    return names;
}

} // namespace vx::test
