#pragma once
// What every test starts from: the test main calls these after each test, so that a
// global record, a layout global or a seam one test changed never reaches the next.
// They are layered like the code: a test executable calls only the ones of the layers
// it links (see autotests/CMakeLists.txt, VX_TEST_RESETS_<folder>).
namespace vx::test {

// Platform and core (every test executable): the global records, the opener table, the
// clock, the notifier, the network probe and the web-address opener.
void resetCoreState();
// The display layer: the screen-class globals, the layout block and the screen-size source.
void resetDisplayState();
// The main window: its seams and the help-file opener.
void resetMainWindowState();
// The remote area: the maker of the private server's connection string.
void resetRemoteState();

} // namespace vx::test
