#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <filesystem>

#include "ProcessesContract.h"
#include "WindowsStandinGame.h"
#include "WindowsTempFolder.h"
#include "platform/windows/WindowsFileSystem.h"
#include "platform/windows/WindowsProcesses.h"

namespace fd::test {
namespace {

namespace fs = std::filesystem;

// Looks every 10 ms, up to 2000 times, so it gives up after about 20 seconds. The last look
// decides the result.
bool waitForFile(const std::string& path) {
    for (int i = 0; i < 2000 && !fs::exists(path); ++i) {
        ::Sleep(10);
    }
    return fs::exists(path);
}

class WindowsProcessesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(InstallWindowsStandinGame(folder.path(), "Quake.exe"));
        fs::create_directory(folder.at("id1"));
    }

    WindowsTempFolder folder;
    WindowsProcesses processes;
};

TEST_F(WindowsProcessesTest, TheGameStartsMaximizedInItsFolderWithTheCommandLineAsBuilt) {
    PutFile(folder.at("id1/FD.cfg"), "map e1m1\r\nskill 2\r\n");
    // Kept to show at the end that giving the game a working directory does not move the launcher
    // itself.
    const std::string launcherDirectory = WindowsFileSystem().currentDirectory();
    // The two blanks after rogue are on purpose: the line must arrive character for character, not
    // split and joined again.
    const std::string line = "Quake.exe -game rogue  -listen 8 +exec FD.cfg";

    const StartResult result =
        processes.start(folder.at("Quake.exe"), line, folder.path(), WindowState::Maximized);

    ASSERT_TRUE(result.started) << result.error;
    EXPECT_EQ(result.error, "");
    const auto record = WaitForWindowsStandinRecord(folder.path());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->commandLine, line);
    EXPECT_EQ(record->executable, folder.at("Quake.exe"));
    EXPECT_EQ(record->workingDirectory, folder.path());
    EXPECT_TRUE(record->windowStateGiven);
    EXPECT_EQ(record->windowState, SW_SHOWMAXIMIZED);
    EXPECT_EQ(record->scriptPath, "id1\\FD.cfg");
    EXPECT_EQ(record->script, "map e1m1\r\nskill 2\r\n");
    EXPECT_EQ(WindowsFileSystem().currentDirectory(), launcherDirectory);
}

TEST_F(WindowsProcessesTest, ANormalWindowIsAskedForAsNormal) {
    ASSERT_TRUE(
        processes.start(folder.at("Quake.exe"), "Quake.exe", folder.path(), WindowState::Normal)
            .started);
    const auto record = WaitForWindowsStandinRecord(folder.path());
    ASSERT_TRUE(record.has_value());
    EXPECT_TRUE(record->windowStateGiven);
    EXPECT_EQ(record->windowState, SW_SHOWNORMAL);
}

// With the full path as the application name, no folder is searched: decoys named by the
// command line's first word, beside the game and where the launcher is, stay unstarted.
TEST_F(WindowsProcessesTest, TheFullPathIsTheProgramWhateverTheCommandLineSays) {
    // Read up to its first blank, the unquoted command line names "Quake", which a search would
    // complete to Quake.exe. One such file comes from SetUp and lies beside the game, the other
    // lies in launcherFolder, which is made the current directory.
    WindowsTempFolder launcherFolder;
    ASSERT_TRUE(InstallWindowsStandinGame(folder.path(), "Quake Spasm.exe"));
    ASSERT_TRUE(InstallWindowsStandinGame(launcherFolder.path(), "Quake.exe"));
    WindowsFileSystem files;
    const std::string start = files.currentDirectory();
    ASSERT_TRUE(files.setCurrentDirectory(launcherFolder.path()));

    const StartResult result =
        processes.start(folder.at("Quake Spasm.exe"), "Quake Spasm.exe -game rogue +exec FD.cfg",
                        folder.path(), WindowState::Maximized);
    // Comes before the assertions, since a failing one leaves the test at once; launcherFolder
    // could not be removed while it is the current directory.
    files.setCurrentDirectory(start);

    ASSERT_TRUE(result.started) << result.error;
    const auto record = WaitForWindowsStandinRecord(folder.path());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->executable, folder.at("Quake Spasm.exe"));
    EXPECT_EQ(record->commandLine, "Quake Spasm.exe -game rogue +exec FD.cfg");
    // The right program has written its record by now. A started decoy would have written its own
    // in this or the game's folder.
    EXPECT_FALSE(fs::exists(launcherFolder.at("standin-record.txt")));
}

// What a program's start-up code makes of a command line.
std::vector<std::string> ArgumentsOf(const std::string& commandLine) {
    int count = 0;
    // Widens byte by byte, which is right for ASCII text only.
    const std::wstring wide(commandLine.begin(), commandLine.end());
    // The words come in one block, which a single LocalFree releases. For an empty command line
    // Windows gives the path of the running program instead of no words.
    LPWSTR* words = ::CommandLineToArgvW(wide.c_str(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        const std::wstring word = words[i];
        arguments.emplace_back(word.begin(), word.end());
    }
    ::LocalFree(words);
    return arguments;
}

// The name may hold blanks; the arguments go after all of it.
TEST(WindowsCommandLine, LeadingArgumentsFollowTheWholeName) {
    EXPECT_EQ(WithLeadingArguments("Quake Spasm.exe +exec FD.cfg", "Quake Spasm.exe",
                                   {"-basedir", "D:\\Q 1\\"}),
              "Quake Spasm.exe -basedir \"D:\\Q 1\\\\\" +exec FD.cfg");
    // Without a blank or a quote the argument goes in as it is.
    EXPECT_EQ(WithLeadingArguments("Quake.exe", "Quake.exe", {"-basedir", "D:\\Q1"}),
              "Quake.exe -basedir D:\\Q1");
    // In D:\a\"b the backslash before the quote is doubled and the quote gets one of its own,
    // three backslashes in all, while the one after D: stays single. An empty argument needs a
    // pair of quotes, or it would vanish.
    EXPECT_EQ(WithLeadingArguments("Quake.exe", "Quake.exe", {"D:\\a\\\"b", ""}),
              "Quake.exe \"D:\\a\\\\\\\"b\" \"\"");
    EXPECT_EQ(WithLeadingArguments("Quake.exe -game x", "Quake.exe", {}), "Quake.exe -game x");
}

// The stand-in stays running until released: the start returned while it ran.
TEST_F(WindowsProcessesTest, TheLauncherDoesNotWaitForTheGame) {
    ASSERT_TRUE(
        processes
            .start(folder.at("Quake.exe"), "Quake.exe +hold", folder.path(), WindowState::Maximized)
            .started);
    ASSERT_TRUE(WaitForWindowsStandinRecord(folder.path()).has_value());
    EXPECT_TRUE(fs::exists(folder.at("Quake.exe")));
    // Windows does not delete the file of a running program, so a failed removal shows that the
    // game is still running.
    std::error_code inUse;
    EXPECT_FALSE(fs::remove(folder.at("Quake.exe"), inUse)) << "the game has ended already";
    PutFile(folder.at("release"), "");
    // Once the game has ended, the removal succeeds. It is tried for about 5 seconds, as the
    // process needs a moment to end after the release file appears.
    for (int i = 0; i < 500 && !fs::remove(folder.at("Quake.exe"), inUse); ++i) {
        ::Sleep(10);
    }
    EXPECT_FALSE(fs::exists(folder.at("Quake.exe"))) << "the released game went on running";
}

TEST_F(WindowsProcessesTest, ProgramsThatCannotRunAreReportedAndNothingRuns) {
    PutFile(folder.at("Plain.exe"), "not a program");
    struct Case {
        std::string executable;
        std::string commandLine;
        std::string workingDirectory;
        std::string errorPart;
    };
    // Beside a missing file and one that is no program, the cases cover a folder as the program, a
    // good program with a missing working folder, and paths that are not full. C:Quake.exe has a
    // drive but no root, so its meaning would depend on the current directory of that drive.
    const std::vector<Case> cases = {
        {folder.at("Missing.exe"), "Missing.exe +map e1m1", folder.path(), "Missing.exe: "},
        {folder.at("Plain.exe"), "Plain.exe", folder.path(), "Plain.exe: "},
        {folder.at("id1"), "id1", folder.path(), "id1: "},
        {folder.at("Quake.exe"), "Quake.exe", folder.at("nowhere"), "Quake.exe: "},
        {"Quake.exe", "Quake.exe", folder.path(), "not a full path"},
        {"C:Quake.exe", "Quake.exe", folder.path(), "not a full path"},
        {"", "   ", folder.path(), "no program"},
    };
    for (const Case& c : cases) {
        const StartResult result = processes.start(c.executable, c.commandLine, c.workingDirectory,
                                                   WindowState::Maximized);
        EXPECT_FALSE(result.started) << c.executable;
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos)
            << c.executable << ": " << result.error;
    }
    // No record is expected, so the whole time is waited out on every good run; hence 300 ms
    // instead of the default 20 seconds.
    EXPECT_FALSE(WaitForWindowsStandinRecord(folder.path(), std::chrono::milliseconds(300)));
}

// The restarted test program runs no test, but its report shows where it was started.
TEST_F(WindowsProcessesTest, RestartSelfStartsThisProgramInTheGivenFolder) {
    // A new process inherits these variables, while this one read its own test options when it
    // started. The report has a relative name, so it lands in the folder the new process is
    // started in. Both variables are removed right after the start, so later children do not get
    // them.
    ASSERT_TRUE(::SetEnvironmentVariableA("GTEST_FILTER", "NoSuchSuite.NoSuchTest"));
    ASSERT_TRUE(::SetEnvironmentVariableA("GTEST_OUTPUT", "xml:restart-report.xml"));
    const StartResult result = processes.restartSelf(folder.path());
    ::SetEnvironmentVariableA("GTEST_FILTER", nullptr);
    ::SetEnvironmentVariableA("GTEST_OUTPUT", nullptr);

    ASSERT_TRUE(result.started) << result.error;
    EXPECT_TRUE(waitForFile(folder.at("restart-report.xml")));
}

class WindowsProcessWorld : public ProcessWorld {
  public:
    WindowsProcessWorld() { InstallWindowsStandinGame(folder_.path(), "Quake.exe"); }

    Processes& processes() override { return processes_; }
    std::string folder() const override { return folder_.path(); }
    std::string gameName() const override { return "Quake.exe"; }
    std::string executable() const override { return folder_.at("Quake.exe"); }
    std::optional<std::vector<std::string>> argumentsSeen() override {
        const auto record = WaitForWindowsStandinRecord(folder_.path());
        // Removes the record once it is read; otherwise a later call would find the old one at
        // once and not wait for the next start.
        fs::remove(folder_.at("standin-record.txt"));
        if (!record) {
            return std::nullopt;
        }
        // Splitting by Windows' own rules lets the suite compare arguments whatever quoting was
        // used. The program's name comes first.
        return ArgumentsOf(record->commandLine);
    }
    // A trailing backslash, which a quoted argument must double.
    std::string folderWithBlanks() const override { return folder_.at("My Games/Quake 1/"); }

  private:
    WindowsTempFolder folder_;
    WindowsProcesses processes_;
};

const ProcessKind kWindowsProcesses{
    "Windows", [] { return std::unique_ptr<ProcessWorld>(new WindowsProcessWorld); }};

INSTANTIATE_TEST_SUITE_P(Windows, ProcessesContract, ::testing::Values(kWindowsProcesses),
                         ProcessKindName);

}  // namespace
}  // namespace fd::test
