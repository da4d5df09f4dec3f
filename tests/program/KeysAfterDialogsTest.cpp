#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "ProgramFixture.h"
#include "RunningProgram.h"
#include "VirtualDisplay.h"
#include "core/Forms.h"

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
    const char* button;
    const char* title;
    const char* close;
};

// Where the player clicks a button of the Settings dialog, within the window: the middle of
// its place in twips, 15 to a pixel, inside its frame, inside the dialog's margin of 8.
std::string ClickPlace(const char* button) {
    const Forms forms;
    const ControlModel& c = forms.Settings.control(button);
    const ControlModel& frame = forms.Settings.control(c.container());
    const int x = 8 + (frame.left() + c.left() + c.width() / 2) / 15;
    const int y = 8 + (frame.top() + c.top() + c.height() / 2) / 15;
    return std::to_string(x) + " " + std::to_string(y);
}

// Under a window manager, closing a dialog opened from the Settings dialog hands the keys back
// to the Settings dialog, not to the main window behind it, which waits for it disabled.
TEST_F(ProgramProcessTest, TheKeysGoBackToTheSettingsDialogWhenADialogOpenedFromItCloses) {
    if (!HaveDisplayTools() || !HaveWindowManager()) {
        GTEST_SKIP() << "needs Xvfb, xdotool and openbox";
    }
    const OpenedFromSettings dialogs[] = {
        {"the file dialog", "Command1", "^Choose a file to execute$", "Escape"},
        {"the folder chooser", "Command2", "^Choose Directory$", "alt+c"},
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
                                                ClickPlace(dialog.button) + " click 1"));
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
