/*
 * Runs the built program as a separate process and checks what its end leaves in the data folder,
 * on standard error and in the exit code. Each test prepares its files or settings before it
 * constructs a RunningProgram, because the process starts in that constructor. A signal is sent
 * only after the receiving process is seen to catch SIGTERM. The last test drives the program by
 * key presses on a virtual display and then follows a second process that the test did not start
 * itself.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ProgramFixture.h"
#include "RunningProgram.h"
#include "VirtualDisplay.h"

namespace fd::test {
namespace {

TEST_F(ProgramProcessTest, EachTerminationSignalSavesTheDefaultAndTheProgramComesBackAsLeft) {
    const std::string configuration = ServerConfiguration();
    PutFile(data + "/FD.DEF", configuration);
    PutFile(data + "/MODLIST.DEF", "ctf\r\nWBAND\r\nNone\r\n");
    // The passes share one data folder, so the second and third start from the files the program
    // wrote in the pass before. A save that is not byte for byte the same would show at the latest
    // there.
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        RunningProgram program(home.path(), offscreen);
        ASSERT_TRUE(program.started());
        // Before its handler is in place, SIGTERM would end the process by default action, and
        // waitForExit would give 128 + 15 = 143 instead of 0.
        ASSERT_TRUE(program.waitUntilSignalsHandled());
        ::unlink((data + "/MAPLIST.DEF").c_str());
        ASSERT_EQ(::kill(program.pid(), signal), 0);
        EXPECT_EQ(program.waitForExit(), 0)
            << "signal " << signal << ": " << program.standardError();
        EXPECT_EQ(file("FD.DEF"), configuration) << "signal " << signal;
        EXPECT_EQ(file("MODLIST.DEF"), "ctf\r\nWBAND\r\nNone\r\n");
        EXPECT_EQ(file("MAPLIST.DEF"), "None\r\n") << "written again at the end";
        EXPECT_EQ(program.standardError().find("fragdeck:"), std::string::npos);
    }
}

TEST_F(ProgramProcessTest, ASignalledShutDownTellsItsFailuresOnStandardErrorAndExitsZero) {
    const std::string missing = home.at("missing");
    writeSettings(missing);
    RunningProgram program(home.path(), offscreen);
    ASSERT_TRUE(program.waitUntilSignalsHandled());
    ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
    EXPECT_EQ(program.waitForExit(), 0);
    const std::string errors = program.standardError();
    EXPECT_NE(errors.find("fragdeck: Could not save " + missing + "/FD.DEF: "), std::string::npos)
        << errors;
    // Only the first failure carries the "fragdeck: " prefix. The leading line end in this search
    // shows that the later one stands on a line of its own without it.
    EXPECT_NE(errors.find("\nCould not save " + missing + "/SERVLIST.DEF: "), std::string::npos)
        << errors;
}

TEST_F(ProgramProcessTest, DeleteDefaultStartsANewInstanceWithoutTheDefaultAndTheOldOneEnds) {
    if (!HaveDisplayTools()) {
        GTEST_SKIP() << "needs Xvfb and xdotool";
    }
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty());
    PutFile(data + "/FD.DEF", ServerConfiguration());
    RunningProgram old(home.path(), onDisplay(display.name()));
    ASSERT_TRUE(old.waitUntilSignalsHandled()) << display.name() << ": " << old.standardError();
    const std::string pid = std::to_string(old.pid());
    // A key can reach the display before the window takes the focus; press again then.
    std::optional<int> exit;
    for (int attempt = 0; attempt < 3 && !exit; ++attempt) {
        ASSERT_TRUE(Xdotool(display.name(), "search --sync --onlyvisible --pid " + pid +
                                                " --name Fragdeck windowfocus --sync"));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_TRUE(Xdotool(display.name(), "key --delay 200 Escape alt+f d"));
        // A lost key press leaves exit empty after five seconds, which sends the loop round again,
        // three times at most.
        exit = old.waitForExit(std::chrono::seconds(5));
    }
    EXPECT_EQ(exit, 0) << old.standardError();
    EXPECT_FALSE(std::filesystem::exists(data + "/FD.DEF")) << "the old one saved nothing";
    std::vector<pid_t> fresh;
    // The new instance is a child of the old one, not of this test, so it has to be looked up
    // among the running processes. The search goes on for about 10 seconds (200 times 50 ms).
    for (int i = 0; i < 200 && fresh.empty(); ++i) {
        fresh = OtherInstances(old.pid(), data);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(fresh.size(), 1u);
    // Ends the new instance whatever the checks below find.
    const std::unique_ptr<pid_t, void (*)(pid_t*)> reaper(&fresh[0],
                                                          [](pid_t* p) { ::kill(*p, SIGKILL); });
    for (int i = 0; i < 400 && !HandlesSignal(fresh[0], SIGTERM); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(::kill(fresh[0], SIGTERM), 0);
    // waitpid works only on own children. Signal 0 delivers nothing and just tells whether the pid
    // still exists.
    for (int i = 0; i < 400 && ::kill(fresh[0], 0) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A line counts only once its line end is read, so text after the last one would not be in the
    // result.
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> all;
        std::string bytes = file("FD.DEF"), line;
        for (char c : bytes) {
            if (c == '\n') {
                all.push_back(line);
                line.clear();
            } else if (c != '\r') {
                line += c;
            }
        }
        return all;
    }();
    ASSERT_EQ(lines.size(), 120u) << "the new instance saved at its end";
    EXPECT_EQ(lines[0], " 1") << "it started from the design-time defaults";
    EXPECT_EQ(lines[2], "None");
    EXPECT_EQ(lines[12], "None");
}

}  // namespace
}  // namespace fd::test
