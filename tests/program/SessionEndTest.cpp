#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "RunningProgram.h"
#include "StandinSessionManager.h"
#include "VirtualDisplay.h"
#include "core/services/FileSystem.h"

namespace fd::test {
namespace {

// The program on a display of its own, a client of the stand-in session manager.
class SessionEndTest : public ProgramProcessTest {
  protected:
    // The display and the manager are members and have tried to start before this runs. A failed
    // start shows as an empty name or address, and the failed assertion keeps the test body from
    // running.
    void SetUp() override {
        if (!HaveDisplayTools()) {
            GTEST_SKIP() << "needs Xvfb and xdotool";
        }
        ASSERT_FALSE(display.name().empty());
        ASSERT_FALSE(manager.address().empty()) << manager.transcript();
    }

    // Starts the program and waits until it has registered and given its first state.
    std::unique_ptr<RunningProgram> start() {
        auto env = onDisplay(display.name());
        env["SESSION_MANAGER"] = manager.address();
        auto program = std::make_unique<RunningProgram>(home.path(), env);
        // EXPECT rather than ASSERT, because the fatal assertions of GoogleTest cannot be used in
        // a function that returns a value.
        EXPECT_TRUE(manager.expect("registered")) << manager.transcript();
        EXPECT_TRUE(manager.expect("save-done 1")) << manager.transcript();
        EXPECT_TRUE(WaitForWindows(display.name(), program->pid(), "^Fragdeck$", 1));
        return program;
    }

    // Members are destroyed in reverse order, the manager first. The program is a local of the
    // test body and is gone before both.
    VirtualDisplay display;
    StandinSessionManager manager;
};

TEST_F(SessionEndTest, ACheckpointSavesAndGoesOnALogoutSavesAndTheManagersDieEndsTheProgram) {
    const std::string configuration = ServerConfiguration();
    PutFile(data + "/FD.DEF", configuration);
    auto program = start();

    // With the files removed before each command, their presence afterwards proves that this very
    // command saved them.
    for (const char* save : {"checkpoint", "logout"}) {
        ::unlink((data + "/FD.DEF").c_str());
        ::unlink((data + "/MAPLIST.DEF").c_str());
        ASSERT_TRUE(manager.send(save));
        ASSERT_TRUE(manager.expect("save-done 1")) << save << ": " << manager.transcript();
        EXPECT_EQ(file("FD.DEF"), configuration) << save;
        EXPECT_EQ(file("MAPLIST.DEF"), "None\r\n") << save;
        EXPECT_EQ(program->waitForExit(std::chrono::seconds(1)), std::nullopt)
            << save << " alone does not end the program";
    }
    EXPECT_EQ(program->standardError().find("fragdeck:"), std::string::npos)
        << program->standardError();

    ::unlink((data + "/FD.DEF").c_str());
    ASSERT_TRUE(manager.send("die"));
    EXPECT_EQ(program->waitForExit(), 0) << program->standardError();
    EXPECT_EQ(file("FD.DEF"), configuration) << "saved once more at the end";
    EXPECT_TRUE(manager.expect("closed")) << manager.transcript();
}

TEST_F(SessionEndTest, TheManagersDieEndsTheProgramWhateverWindowIsOpen) {
    struct OpenWindow {
        const char* keys;
        const char* title;
        size_t windows;
        const char* toldOnStandardError;
    };
    // The message box has the same title as the main window, so two windows must match there,
    // while the settings title is matched by one. The empty text of the first row is found in
    // whatever was written, so that row asks for no message.
    const std::vector<OpenWindow> windows = {
        {"ctrl+s", "^Fragdeck Settings$", 1, ""},
        {"alt+f d", "^Fragdeck$", 2, "fragdeck: Fragdeck default configuration was not found.\n"},
    };
    for (const OpenWindow& open : windows) {
        ::unlink((data + "/FD.DEF").c_str());
        auto program = start();
        bool shown = false;
        for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
            ASSERT_TRUE(PressKeys(display.name(), program->pid(), open.keys));
            shown = WaitForWindows(display.name(), program->pid(), open.title, open.windows);
        }
        ASSERT_TRUE(shown) << open.keys;
        ASSERT_TRUE(manager.send("die"));
        EXPECT_EQ(program->waitForExit(), 0) << open.keys << ": " << program->standardError();
        EXPECT_EQ(SplitLines(file("FD.DEF")).size(), 120u) << open.keys;
        EXPECT_NE(program->standardError().find(open.toldOnStandardError), std::string::npos)
            << program->standardError();
        // Both rounds talk to the same manager. Taking "closed" here leaves the next start() to
        // read only the reports of its own program.
        EXPECT_TRUE(manager.expect("closed")) << manager.transcript();
    }
}

}  // namespace
}  // namespace fd::test
