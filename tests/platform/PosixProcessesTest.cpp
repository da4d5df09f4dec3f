#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "ScopedEnv.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcesses.h"
#include "support/StandinGame.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

using Names = std::vector<std::string>;

bool waitForFile(const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (::access(path.c_str(), F_OK) != 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// No child of this process exists, finished or running.
bool noChildren() {
    int status = 0;
    return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

// The signals of a /proc mask that a program can use: the C library keeps those between 31 and
// SIGRTMIN for itself, and its posix_spawn leaves them ignored in every program it starts.
uint64_t UsableSignals(const std::string& hexMask) {
    uint64_t mask = std::stoull(hexMask, nullptr, 16);
    for (int sig = 32; sig < SIGRTMIN; ++sig) {
        mask &= ~(uint64_t{1} << (sig - 1));
    }
    return mask;
}

class PosixProcessesTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(InstallStandinGame(folder.path(), "quake")); }

    TempFolder folder;
    PosixProcesses processes;
};

TEST_F(PosixProcessesTest, GameGetsTheWordsAsArgvAndItsFolderAsWorkingDirectory) {
    ::mkdir(folder.at("id1").c_str(), 0755);
    PutFile(folder.at("id1/FD.cfg"), "map e1m1\r\nskill 2\r\n");
    const std::string launcherDirectory = PosixFileSystem().currentDirectory();

    const StartResult result =
        processes.start(folder.at("quake"), "quake  -game rogue   +exec FD.cfg", folder.path(),
                        WindowState::Maximized);

    ASSERT_TRUE(result.started) << result.error;
    EXPECT_EQ(result.error, "");
    const auto record = WaitForStandinRecord(folder.path());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->argv, (Names{"quake", "-game", "rogue", "+exec", "FD.cfg"}));
    EXPECT_EQ(record->workingDirectory, folder.path());
    EXPECT_EQ(record->scriptPath, "id1/FD.cfg");
    EXPECT_EQ(record->script, "map e1m1\r\nskill 2\r\n");
    EXPECT_EQ(PosixFileSystem().currentDirectory(), launcherDirectory);
}

TEST_F(PosixProcessesTest, LeavesNoChildBehind) {
    ASSERT_TRUE(
        processes.start(folder.at("quake"), "quake", folder.path(), WindowState::Normal).started);
    EXPECT_TRUE(noChildren());
    ASSERT_TRUE(WaitForStandinRecord(folder.path()).has_value());
    EXPECT_TRUE(noChildren());
}

TEST_F(PosixProcessesTest, ShellSyntaxStaysPlainArguments) {
    const std::string line =
        "quake ; touch pwned $(touch pwned) `touch pwned` && touch pwned | touch pwned > pwned";
    ASSERT_TRUE(
        processes.start(folder.at("quake"), line, folder.path(), WindowState::Maximized).started);
    const auto record = WaitForStandinRecord(folder.path());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->argv,
              (Names{"quake", ";", "touch", "pwned", "$(touch", "pwned)", "`touch", "pwned`", "&&",
                     "touch", "pwned", "|", "touch", "pwned", ">", "pwned"}));
    EXPECT_EQ(folder.entries(), (Names{"quake", "standin-record.txt"}));
}

TEST_F(PosixProcessesTest, ProgramsThatCannotRunAreReportedAndNothingRuns) {
    PutFile(folder.at("plain.txt"), "not a program");
    ::chmod(folder.at("plain.txt").c_str(), 0644);
    ::mkdir(folder.at("quake2").c_str(), 0755);
    ::mkdir(folder.at("sub").c_str(), 0755);
    ASSERT_TRUE(InstallStandinGame(folder.at("sub"), "quake"));
    struct Case {
        std::string executable;
        std::string commandLine;
        std::string workingDirectory;
        std::string errorPart;
    };
    const std::vector<Case> cases = {
        {folder.at("missing"), "missing +map e1m1", folder.path(), std::strerror(ENOENT)},
        {folder.at("plain.txt"), "plain.txt", folder.path(), std::strerror(EACCES)},
        {folder.at("quake2"), "quake2 +map base1", folder.path(), std::strerror(EACCES)},
        {folder.at("sub/quake"), "quake", folder.at("nowhere"), std::strerror(ENOENT)},
        {"sub/quake", "quake", folder.path(), "sub/quake"},
        {"", "   ", folder.path(), "no program"},
    };
    for (const Case& c : cases) {
        const StartResult result = processes.start(c.executable, c.commandLine, c.workingDirectory,
                                                   WindowState::Maximized);
        EXPECT_FALSE(result.started) << c.commandLine;
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos)
            << c.commandLine << ": " << result.error;
    }
    EXPECT_TRUE(noChildren());
    EXPECT_FALSE(WaitForStandinRecord(folder.at("sub"), std::chrono::milliseconds(200)));
    EXPECT_FALSE(WaitForStandinRecord(folder.path(), std::chrono::milliseconds(200)));
}

// The launcher's blocked and ignored signals, its session and a descriptor opened without
// close-on-exec (as a library might) must not reach the game.
TEST_F(PosixProcessesTest, GameStartsCleanInItsOwnSession) {
    sigset_t blocked;
    sigset_t previousMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &blocked, &previousMask), 0);
    struct sigaction ignore {};
    struct sigaction previousAction {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGUSR2, &ignore, &previousAction), 0);
    const int stray = ::open("/dev/null", O_RDONLY);
    ASSERT_GT(stray, 2);

    const StartResult result =
        processes.start(folder.at("quake"), "quake", folder.path(), WindowState::Maximized);

    ::close(stray);
    ::sigaction(SIGUSR2, &previousAction, nullptr);
    ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    ASSERT_TRUE(result.started) << result.error;
    const auto record = WaitForStandinRecord(folder.path());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(UsableSignals(record->blockedSignals), 0u) << record->blockedSignals;
    EXPECT_EQ(UsableSignals(record->ignoredSignals), 0u) << record->ignoredSignals;
    EXPECT_NE(record->session, ::getsid(0));
    EXPECT_EQ(record->descriptors, std::vector<int>{});
}

// A decoy named by the first word of a name with a blank must not run.
TEST_F(PosixProcessesTest, AnExecutableNameWithABlankRunsThatExecutable) {
    ::mkdir(folder.at("sp").c_str(), 0755);
    ASSERT_TRUE(InstallStandinGame(folder.at("sp"), "quake spasm"));
    PutFile(folder.at("sp/quake"), "#!/bin/sh\ntouch decoy-ran\n");
    ::chmod(folder.at("sp/quake").c_str(), 0755);

    ASSERT_TRUE(processes
                    .start(folder.at("sp/quake spasm"), "quake spasm -game rogue +exec FD.cfg",
                           folder.at("sp"), WindowState::Maximized)
                    .started);

    const auto record = WaitForStandinRecord(folder.at("sp"));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->argv, (Names{"quake spasm", "-game", "rogue", "+exec", "FD.cfg"}));
    EXPECT_FALSE(PosixFileSystem().fileExists(folder.at("sp/decoy-ran")));
}

TEST_F(PosixProcessesTest, AFirstWordThatOnlyBeginsWithTheNameIsDropped) {
    ASSERT_TRUE(processes
                    .start(folder.at("quake"), "quakeworld +map e1m1", folder.path(),
                           WindowState::Maximized)
                    .started);
    const auto record = WaitForStandinRecord(folder.path());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->argv, (Names{"quake", "+map", "e1m1"}));
}

// The restarted test program runs no test, but its report shows where it was started.
TEST_F(PosixProcessesTest, RestartSelfStartsThisProgramInTheGivenFolder) {
    ScopedEnv filter("GTEST_FILTER", std::string("NoSuchSuite.NoSuchTest"));
    ScopedEnv output("GTEST_OUTPUT", std::string("xml:restart-report.xml"));

    const StartResult result = processes.restartSelf(folder.path());

    ASSERT_TRUE(result.started) << result.error;
    EXPECT_TRUE(noChildren());
    EXPECT_TRUE(waitForFile(folder.at("restart-report.xml")));
}

}  // namespace
}  // namespace fd::test
