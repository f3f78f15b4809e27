// Test main, compiled into every test executable: a QApplication (widget tests) or a
// QGuiApplication on the offscreen platform (gtest_discover_tests runs every test
// binary at build time, where there is no display). After every test the shared state
// goes back to a fresh run's, layer by layer as far as the executable links them.
#ifdef VX_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include "support/TestResets.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

namespace {

class ResetAfterEachTest : public ::testing::EmptyTestEventListener {
    // Runs after the fixture is destroyed, so a fixture's own restores come first.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
#ifdef VX_TEST_RESETS_REMOTE
        vx::test::resetRemoteState();
#endif
#ifdef VX_TEST_RESETS_MAINWINDOW
        vx::test::resetMainWindowState();
#endif
#ifdef VX_TEST_RESETS_DISPLAY
        vx::test::resetDisplayState();
#endif
        vx::test::resetCoreState();
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    vx::test::useClusterClientCertificate();
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest);
    return RUN_ALL_TESTS();
}
