#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "ProgramFixture.h"
#include "RunningProgram.h"
#include "VirtualDisplay.h"

namespace fd::test {
namespace {

bool WaitUntilGone(const std::string& display, pid_t pid, const std::string& title) {
    for (int i = 0; i < 100; ++i) {
        if (VisibleWindows(display, pid, title).empty()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

struct OpenedFromSettings {
    const char* what;
    int x;
    int y;
    const char* title;
    const char* close;
};

// Under a window manager, closing a dialog opened from the Settings dialog hands the keys back
// to the Settings dialog, not to the main window behind it, which waits for it disabled.
TEST_F(ProgramProcessTest, TheKeysGoBackToTheSettingsDialogWhenADialogOpenedFromItCloses) {
    if (!HaveDisplayTools() || !HaveWindowManager()) {
        GTEST_SKIP() << "needs Xvfb, xdotool and openbox";
    }
    // The two Browse... buttons, at their places in the dialog: twips, 15 to a pixel, within
    // the dialog's margin of 8.
    const OpenedFromSettings dialogs[] = {
        {"the file dialog", 260, 52, "^Choose a file to execute$", "Escape"},
        {"the folder chooser", 260, 140, "^Choose Directory$", "alt+c"},
    };
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty());
    WindowManager manager(display.name());
    ASSERT_TRUE(manager.running());
    RunningProgram program(home.path(), onDisplay(display.name()));
    ASSERT_TRUE(WaitForWindows(display.name(), program.pid(), "^Fragdeck$", 1));
    for (const OpenedFromSettings& dialog : dialogs) {
        ASSERT_TRUE(PressKeys(display.name(), program.pid(), "ctrl+s"));
        ASSERT_TRUE(WaitForWindows(display.name(), program.pid(), "^Fragdeck Settings$", 1));
        const unsigned long settings =
            VisibleWindows(display.name(), program.pid(), "^Fragdeck Settings$").at(0);
        ASSERT_TRUE(Xdotool(display.name(), "mousemove --sync --window " +
                                                std::to_string(settings) + " " +
                                                std::to_string(dialog.x) + " " +
                                                std::to_string(dialog.y) + " click 1"));
        ASSERT_TRUE(WaitForWindows(display.name(), program.pid(), dialog.title, 1)) << dialog.what;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_TRUE(Xdotool(display.name(), std::string("key ") + dialog.close));
        ASSERT_TRUE(WaitUntilGone(display.name(), program.pid(), dialog.title)) << dialog.what;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));

        // The Settings dialog's Cancel, typed to whatever window has the keys.
        ASSERT_TRUE(Xdotool(display.name(), "key alt+c"));
        EXPECT_TRUE(WaitUntilGone(display.name(), program.pid(), "^Fragdeck Settings$"))
            << "the keys did not come back after " << dialog.what;
        if (!VisibleWindows(display.name(), program.pid(), "^Fragdeck Settings$").empty()) {
            ASSERT_TRUE(SendCloseRequest(display.name(), settings));
            ASSERT_TRUE(WaitUntilGone(display.name(), program.pid(), "^Fragdeck Settings$"));
        }
    }
    ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
    EXPECT_EQ(program.waitForExit(), 0) << program.standardError();
}

}  // namespace
}  // namespace fd::test
