#pragma once
// The real main window offscreen on a fresh local database, with the outside world
// replaced: the network state, the link test, the screen, the clock, and the openers
// of other areas' windows (recorded by name with the hand-over globals of the moment).
#include "core/AppState.h"
#include "core/Openers.h"
#include "display/ScreenTwips.h"
#include "mainwindow/FrmLogin.h"
#include "mainwindow/MainWindowSeams.h"
#include "platform/net/NetState.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedSeam.h"
#include "support/TempLocalDb.h"
#include "support/TestClock.h"

#include <QLabel>
#include <QPushButton>
#include <QSize>
#include <gtest/gtest.h>
#include <memory>

namespace vx::test {

struct OpenedWindow {
    QString opener;
    QString moShi, shiJuanHao, faBiaoHao; // ChuanDi_* when it opened
};

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates and shows the window (load and first activation run).
    FrmLogin& window();
    QLabel* label(const QString& name);
    QPushButton* button(const QString& name);
    QString text(const QString& name);
    void click(const QString& name); // a button or a label
    QStringList openers() const;
    // A new run on the same database: the window closed, the global records reset and the
    // paths wired again as the start-up does. The next window() is a new window.
    void restartRun();

    std::unique_ptr<TempLocalDb> db;
    RecordingNotifier notes;
    QList<OpenedWindow> opened;
    bool netConnected = true;
    bool linkOk = true;
    int linkTests = 0;
    quint8 detectedClass = 12;
    QSize screenTwips{28800, 16200};
    TestClock clock{QDateTime(QDate(2012, 8, 23), QTime(10, 30))};

private:
    MainWindowSeams windowSeams();
    Openers recordingOpeners();

    // In force for the fixture's life, restored when it goes.
    ScopedSeam<NetProbe> m_netProbe{setNetProbe, [this] { return netConnected; }};
    ScopedSeam<ScreenTwipsSource> m_screenSource{setScreenTwipsSource, [this] { return screenTwips; }};
    ScopedValue<MainWindowSeams> m_seams{mainWindowSeams(), windowSeams()};
    ScopedValue<Openers> m_openers{vx::openers(), recordingOpeners()};
    std::unique_ptr<FrmLogin> m_window;
};

} // namespace vx::test
