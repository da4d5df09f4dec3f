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

#include "RunningProgram.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

std::string Lines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

// A Quake II dedicated server configuration, far from the program's defaults.
std::string ServerConfiguration() {
    std::vector<std::string> lines = {" 2",           "ctf",        "q2dm1",
                                      "16",           " 1 ",        "False",
                                      "False",        "None",       "",
                                      "False",        "True",       " 1 ",
                                      "Lan party",    "12",         "deathmatch",
                                      "15",           "30",         "1",
                                      "None",         "",           " 1 ",
                                      " 0 ",          " 0 ",        "default(10)",
                                      "default(800)", "default(4)", "default(320)",
                                      " 80 ",         "server.cfg", "2",
                                      "-nojoy",       " 1 ",        " 0 ",
                                      " 1 ",          " 0 ",        " 1 ",
                                      " 0 ",          " 0 ",        " 1 ",
                                      " 0 ",          " 0 ",        ""};
    lines.resize(62, " 0 ");
    lines.resize(72, "False");
    lines.resize(80, "");
    lines.resize(120, " 0 ");
    return Lines(lines);
}

class ProgramProcessTest : public ::testing::Test {
  protected:
    ProgramProcessTest() : data(home.at(".local/share/fragdeck")) {
        std::filesystem::create_directories(data);
        writeSettings(data);
    }

    void writeSettings(const std::string& configDir) {
        PutFile(data + "/SETTINGS.DEF", "/usr/local/games/quake/quake\r\n" + configDir +
                                            "\r\n 1 \r\n 1 \r\n 0 \r\n/q2\r\n 0 \r\nc.txt\r\n");
    }
    std::string file(const std::string& name) const { return ReadWhole(data + "/" + name); }

    TempFolder home;
    const std::string data;
    const std::map<std::string, std::string> offscreen = {{"QT_QPA_PLATFORM", "offscreen"}};
};

TEST_F(ProgramProcessTest, EachTerminationSignalSavesTheDefaultAndTheProgramComesBackAsLeft) {
    const std::string configuration = ServerConfiguration();
    PutFile(data + "/FD.DEF", configuration);
    PutFile(data + "/MODLIST.DEF", "ctf\r\nWBAND\r\nNone\r\n");
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        RunningProgram program(home.path(), offscreen);
        ASSERT_TRUE(program.started());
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
    EXPECT_NE(errors.find("fragdeck: Could not save " + missing + "/SERVLIST.DEF: "),
              std::string::npos)
        << errors;
}

TEST_F(ProgramProcessTest, ASignalDuringTheFirstStartsMessageSavesAndEndsTheProgram) {
    ::unlink((data + "/SETTINGS.DEF").c_str());
    RunningProgram program(home.path(), offscreen);
    ASSERT_TRUE(program.waitUntilSignalsHandled());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
    EXPECT_EQ(program.waitForExit(), 0) << program.standardError();
    EXPECT_EQ(file("MODLIST.DEF"), "WBAND\r\nNone\r\n");
    EXPECT_EQ(file("FD.DEF").substr(0, 4), " 1\r\n");
}

// An X server of its own for the test, on a free display.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        int ends[2];
        if (::pipe(ends) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ends[0]);
            const std::string fd = std::to_string(ends[1]);
            ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0",
                    "1024x768x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ends[1]);
        char buffer[16] = {};
        const ssize_t n = pid_ > 0 ? ::read(ends[0], buffer, sizeof buffer - 1) : 0;
        ::close(ends[0]);
        if (n > 0) {
            display_ = ":" + std::string(buffer, static_cast<size_t>(n - 1));
        }
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& name() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// Runs xdotool on the display; true when it succeeded.
bool Xdotool(const std::string& display, const std::string& arguments) {
    return std::system(
               ("DISPLAY=" + display + " xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

TEST_F(ProgramProcessTest, DeleteDefaultStartsANewInstanceWithoutTheDefaultAndTheOldOneEnds) {
    if (::access("/usr/bin/Xvfb", X_OK) != 0 || ::access("/usr/bin/xdotool", X_OK) != 0) {
        GTEST_SKIP() << "needs Xvfb and xdotool";
    }
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty());
    PutFile(data + "/FD.DEF", ServerConfiguration());
    RunningProgram old(home.path(), {{"DISPLAY", display.name()}, {"QT_QPA_PLATFORM", "xcb"}});
    ASSERT_TRUE(old.waitUntilSignalsHandled()) << display.name() << ": " << old.standardError();
    const std::string pid = std::to_string(old.pid());
    // A key can reach the display before the window takes the focus; press again then.
    std::optional<int> exit;
    for (int attempt = 0; attempt < 3 && !exit; ++attempt) {
        ASSERT_TRUE(Xdotool(display.name(), "search --sync --onlyvisible --pid " + pid +
                                                " --name Fragdeck windowfocus --sync"));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_TRUE(Xdotool(display.name(), "key --delay 200 Escape alt+f d"));
        exit = old.waitForExit(std::chrono::seconds(5));
    }
    EXPECT_EQ(exit, 0) << old.standardError();
    EXPECT_FALSE(std::filesystem::exists(data + "/FD.DEF")) << "the old one saved nothing";
    std::vector<pid_t> fresh;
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
    for (int i = 0; i < 400 && ::kill(fresh[0], 0) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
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
