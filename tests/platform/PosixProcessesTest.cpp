#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ProcessesContract.h"
#include "ScopedEnv.h"
#include "core/TextHelpers.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcesses.h"
#include "support/OwnChildren.h"
#include "support/StandinGame.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

using Names = std::vector<std::string>;

// Polls every 10 ms and gives up after 20 seconds. True means only that the path exists; its
// content may still be incomplete.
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
    // With WNOHANG, waitpid gives 0 while children are running and a pid for one that has ended;
    // only -1 with ECHILD means there are none. An ended child found here is reaped by this very
    // call, so a repeated check could answer differently.
    return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

// Exactly `count` children exist, and none of them has ended yet.
bool noChildrenBut(size_t count) {
    // The count is compared first, so waitpid runs only when it matches. A result of 0 means that
    // children exist and none has ended; an ended one would give its pid instead and fail the
    // check.
    return ChildrenOfThisProcess().size() == count && ::waitpid(-1, nullptr, WNOHANG) == 0;
}

// Sets child to 0 when there is no child or more than one. Callers must stop on false before they
// pass the value to kill, since kill with pid 0 signals the caller's whole process group.
bool onlyChild(pid_t& child) {
    const std::vector<pid_t> children = ChildrenOfThisProcess();
    child = children.size() == 1 ? children.front() : 0;
    return child != 0;
}

// Waits (without reaping) until every child of this process has ended.
bool waitUntilEnded() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    siginfo_t info{};
    // WNOWAIT leaves the ended child as a zombie, so the code under test still has something to
    // reap. While children exist but none has ended, waitid succeeds with si_pid at 0; a pid
    // there, or an error such as having no children, ends the loop.
    while (::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Calls the reaping as the event loop does, until no started program is left.
bool reapedWithinAMoment(PosixProcesses& processes) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // reapEnded does the reaping itself and returns true while a started program is left, so the
    // loop needs no other wait call.
    while (processes.reapEnded()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A game that runs for a few seconds unless ended sooner.
bool installSleeper(const std::string& path, int seconds) {
    // With exec, sleep takes the place of the shell, so the direct child is the sleeper itself and
    // a SIGTERM sent to it leaves no second process behind.
    PutFile(path, "#!/bin/sh\nexec sleep " + std::to_string(seconds) + "\n");
    return ::chmod(path.c_str(), 0755) == 0;
}

std::string ownPath() {
    // The kernel keeps this link pointing at the running executable, so the result doesn't depend
    // on argv[0] or the working directory. read_symlink throws if the link can't be read.
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

// What `ps` and the window list show: the executed file's name, cut to the kernel's length.
constexpr size_t kProcessNameLength = 15;
// An ended child keeps its comm entry until it is reaped, so this also works on a zombie. Once the
// process is gone the file can't be opened and the result is empty.
std::string processName(pid_t process) {
    std::ifstream comm("/proc/" + std::to_string(process) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// The signals of a /proc mask that a program can use: the C library keeps those between 31 and
// SIGRTMIN for itself, and its posix_spawn leaves them ignored in every program it starts.
uint64_t UsableSignals(const std::string& hexMask) {
    uint64_t mask = std::stoull(hexMask, nullptr, 16);
    for (int sig = 32; sig < SIGRTMIN; ++sig) {
        // Signal n is bit n - 1 of the mask. Where SIGRTMIN is 34, signals 32 and 33 are cleared,
        // so a mask of 180000000 becomes 0, while a blocked SIGUSR1 (10, mask 200) would stay
        // visible.
        mask &= ~(uint64_t{1} << (sig - 1));
    }
    return mask;
}

class PosixProcessesTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(InstallStandinGame(folder.path(), "quake")); }

    // Declared before processes, so it is destroyed after it and the folder outlives the object
    // that started programs in it.
    TempFolder folder;
    PosixProcesses processes;
};

TEST_F(PosixProcessesTest, GameGetsTheWordsAsArgvAndItsFolderAsWorkingDirectory) {
    ::mkdir(folder.at("id1").c_str(), 0755);
    PutFile(folder.at("id1/FD.cfg"), "map e1m1\r\nskill 2\r\n");
    // Compared again at the end: the change of folder must happen in the child alone, not in the
    // launcher.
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

// The launcher reaps a game that has ended when its event loop asks, or at the next start.
TEST_F(PosixProcessesTest, AGameThatHasEndedLeavesNoZombie) {
    int starts = 0;
    processes.onStarted([&starts] { ++starts; });
    ASSERT_TRUE(
        processes.start(folder.at("quake"), "quake", folder.path(), WindowState::Normal).started);
    ASSERT_TRUE(WaitForStandinRecord(folder.path()).has_value());
    // First way of reaping: by calls to reapEnded, with no further start.
    EXPECT_TRUE(reapedWithinAMoment(processes));
    EXPECT_TRUE(noChildren());

    ::unlink(folder.at("standin-record.txt").c_str());
    ASSERT_TRUE(
        processes.start(folder.at("quake"), "quake", folder.path(), WindowState::Normal).started);
    ASSERT_TRUE(WaitForStandinRecord(folder.path()).has_value());
    ASSERT_TRUE(waitUntilEnded());
    // The third program must outlive the checks, so that exactly one running child is expected and
    // a zombie left from the second start would make it two.
    ASSERT_TRUE(installSleeper(folder.at("game"), 5));
    ASSERT_TRUE(
        processes.start(folder.at("game"), "game", folder.path(), WindowState::Normal).started);
    EXPECT_EQ(starts, 3);
    EXPECT_TRUE(noChildrenBut(1)) << "the ended game was not reaped at the next start";
    pid_t game = 0;
    ASSERT_TRUE(onlyChild(game));
    ::kill(game, SIGTERM);
    EXPECT_TRUE(reapedWithinAMoment(processes));
}

// A game that runs on is neither waited for nor disturbed; once it ends, it is reaped.
TEST_F(PosixProcessesTest, NothingWaitsForAGameThatRunsOn) {
    ASSERT_TRUE(installSleeper(folder.at("game"), 5));
    int starts = 0;
    processes.onStarted([&starts] { ++starts; });

    ASSERT_TRUE(
        processes.start(folder.at("game"), "game", folder.path(), WindowState::Normal).started);
    // True means a started game is still left. Were either call to wait for the game, it would
    // return only after the sleep ended, and the check for one running child below would fail.
    EXPECT_TRUE(processes.reapEnded());
    EXPECT_TRUE(processes.reapEnded());

    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(noChildrenBut(1)) << "the game ended while the launcher reaped";
    pid_t game = 0;
    ASSERT_TRUE(onlyChild(game));
    // Ends the sleeper early, so the test needn't sit out its five seconds.
    ASSERT_EQ(::kill(game, SIGTERM), 0);
    EXPECT_TRUE(reapedWithinAMoment(processes));
    EXPECT_TRUE(noChildren());
}

TEST_F(PosixProcessesTest, ShellSyntaxStaysPlainArguments) {
    // Each construct would create a file named "pwned" if a shell ever read the line.
    const std::string line =
        "quake ; touch pwned $(touch pwned) `touch pwned` && touch pwned | touch pwned > pwned";
    ASSERT_TRUE(
        processes.start(folder.at("quake"), line, folder.path(), WindowState::Maximized).started);
    const auto record = WaitForStandinRecord(folder.path());
    ASSERT_TRUE(record.has_value());
    // Words are split at blanks and nowhere else, which is why "$(touch" and "pwned)" arrive as
    // two arguments with their signs intact.
    EXPECT_EQ(record->argv,
              (Names{"quake", ";", "touch", "pwned", "$(touch", "pwned)", "`touch", "pwned`", "&&",
                     "touch", "pwned", "|", "touch", "pwned", ">", "pwned"}));
    // The folder listing is the real proof: no "pwned" beside the game and its record.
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
    // One row for each kind of failure: a missing file, a file without execute permission, a
    // folder in place of a program, a missing working directory, a relative path, and a command
    // line of blanks with no executable.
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
    // A child created for a failed start must have been reaped before start returned.
    EXPECT_TRUE(noChildren());
    // No record is expected, so the wait is cut to 200 ms.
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
    // A blocked signal mask passes through both fork and exec, so the game would get it unless the
    // start resets it.
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &blocked, &previousMask), 0);
    struct sigaction ignore {};
    struct sigaction previousAction {};
    // Exec resets signal handlers to the default but keeps ignored signals ignored, so SIG_IGN is
    // the setting that could leak.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGUSR2, &ignore, &previousAction), 0);
    const int stray = ::open("/dev/null", O_RDONLY);
    ASSERT_GT(stray, 2);

    const StartResult result =
        processes.start(folder.at("quake"), "quake", folder.path(), WindowState::Maximized);

    ::close(stray);
    ::sigaction(SIGUSR2, &previousAction, nullptr);
    ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    // Asserted only after the descriptor, action and mask are restored, because a failing ASSERT
    // returns at once and would leave them changed for later tests.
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
    // If the name were split at its blank, "quake" would be found here and leave a "decoy-ran"
    // file in the working directory.
    PutFile(folder.at("sp/quake"), "#!/bin/sh\ntouch decoy-ran\n");
    ::chmod(folder.at("sp/quake").c_str(), 0755);

    ASSERT_TRUE(processes
                    .start(folder.at("sp/quake spasm"), "quake spasm -game rogue +exec FD.cfg",
                           folder.at("sp"), WindowState::Maximized)
                    .started);

    const auto record = WaitForStandinRecord(folder.at("sp"));
    ASSERT_TRUE(record.has_value());
    // The executable's whole file name is argv[0], though the command line is otherwise split at
    // blanks.
    EXPECT_EQ(record->argv, (Names{"quake spasm", "-game", "rogue", "+exec", "FD.cfg"}));
    EXPECT_FALSE(PosixFileSystem().fileExists(folder.at("sp/decoy-ran")));
}

// "quakeworld" starts with "quake" but is a different word. It is replaced as a whole by the
// executable's name; cutting off just the matching letters would leave "world" as an argument.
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
    // The new run inherits the environment. Without a filter that matches nothing it would run
    // this test too and restart itself again and again.
    ScopedEnv filter("GTEST_FILTER", std::string("NoSuchSuite.NoSuchTest"));
    // The relative report name is resolved in the new run's working directory, so the report turns
    // up in the folder given to restartSelf.
    ScopedEnv output("GTEST_OUTPUT", std::string("xml:restart-report.xml"));

    const StartResult result = processes.restartSelf(folder.path());

    ASSERT_TRUE(result.started) << result.error;
    EXPECT_TRUE(waitForFile(folder.at("restart-report.xml")));
    // Not yet reaped, the new run still shows the name the process list gives it.
    pid_t restarted = 0;
    ASSERT_TRUE(onlyChild(restarted));
    // The name is compared up to 15 characters, as the kernel cuts it. Executing the
    // /proc/self/exe link itself would show "exe" here.
    EXPECT_EQ(processName(restarted), FilePart(ownPath(), '/').substr(0, kProcessNameLength));
    EXPECT_TRUE(reapedWithinAMoment(processes));
    EXPECT_TRUE(noChildren());
}

// The missing thing is the folder, yet the error must begin with the program's path, followed by
// the system's reason.
TEST_F(PosixProcessesTest, ARestartThatFailsNamesThisProgramsPath) {
    const StartResult result = processes.restartSelf(folder.at("gone"));

    EXPECT_FALSE(result.started);
    EXPECT_EQ(result.error, ownPath() + ": " + std::strerror(ENOENT));
    EXPECT_TRUE(noChildren());
}

class PosixProcessWorld : public ProcessWorld {
  public:
    PosixProcessWorld() { InstallStandinGame(folder_.path(), "quake"); }
    // Runs before the members are destroyed, so the games are reaped while their folder still
    // exists.
    ~PosixProcessWorld() override { reapedWithinAMoment(processes_); }

    Processes& processes() override { return processes_; }
    std::string folder() const override { return folder_.path(); }
    std::string gameName() const override { return "quake"; }
    std::string executable() const override { return folder_.at("quake"); }
    std::optional<std::vector<std::string>> argumentsSeen() override {
        // The record is removed after each read, because the contract starts several games in one
        // world and would otherwise see the previous game's arguments.
        const auto record = WaitForStandinRecord(folder_.path());
        ::unlink(folder_.at("standin-record.txt").c_str());
        return record ? std::optional<std::vector<std::string>>(record->argv) : std::nullopt;
    }
    // The folder is not created; the path serves as an argument, with a double blank and a
    // semicolon that must survive unchanged.
    std::string folderWithBlanks() const override { return folder_.at("my  games/quake ; 1"); }

  private:
    TempFolder folder_;
    PosixProcesses processes_;
};

// The factory builds a new world for each contract test, so no folder or child list is shared
// between them.
const ProcessKind kPosixProcesses{
    "Posix", [] { return std::unique_ptr<ProcessWorld>(new PosixProcessWorld); }};

INSTANTIATE_TEST_SUITE_P(Posix, ProcessesContract, ::testing::Values(kPosixProcesses),
                         ProcessKindName);

}  // namespace
}  // namespace fd::test
