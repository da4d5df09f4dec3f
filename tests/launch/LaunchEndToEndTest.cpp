#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "LaunchSetup.h"
#include "launch/RunGame.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcesses.h"
#include "support/Doubles.h"
#include "support/StandinGame.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

// Once the game has ended, the launcher's reaping (as its event loop calls it) leaves no
// zombie of it.
bool NoChildLeftOnceReaped(PosixProcesses& processes) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // reapEnded() is polled for as long as it reports true. The deadline keeps a game that hangs
    // from hanging the tests; the check below then fails, as its child still exists.
    while (processes.reapEnded() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    int status = 0;
    // With WNOHANG, waitpid gives 0 for a child still running and a process id for a zombie. It
    // fails with ECHILD only when this process has no child left at all.
    return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

TEST(LaunchEndToEnd, StartsTheRealGameWithItsScript) {
    TempFolder game;
    KeepCurrentDirectory keep;
    ASSERT_FALSE(game.path().empty());
    ASSERT_TRUE(InstallStandinGame(game.path(), "quake"));
    ASSERT_EQ(::mkdir(game.at("id1").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(game.at("config").c_str(), 0755), 0);

    Forms forms;
    forms.Settings.control("QuakeDir").setText(game.at("quake"));
    forms.Settings.control("fd_cfgs").setText(game.at("config"));
    forms.Settings.control("commandline").setValue(1);
    // The leading and doubled blanks test the splitting: the argument words come out without empty
    // ones, while Commandline.txt keeps the text as typed, with two blanks after the 8.
    QuakeListenServerExample().text("misc", " +set  fraglimit 5").applyTo(forms);

    TestServices doubles;
    PosixFileSystem files;
    PosixProcesses processes;
    const Services services = doubles.servicesWith(files, processes);
    ASSERT_TRUE(RunGame(forms, services));
    EXPECT_TRUE(doubles.dialogs.messages.empty());

    const auto record = WaitForStandinRecord(game.path());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->argv,
              (std::vector<std::string>{"quake", "-game", "mymod", "-winmem", "16", "-listen", "8",
                                        "+set", "fraglimit", "5", "+exec", "FD.cfg"}));
    EXPECT_EQ(record->workingDirectory, game.path());
    EXPECT_EQ(record->scriptPath, "id1/FD.cfg");
    // The script's fraglimit comes from its own field and stays 0, although the extra parameters
    // name 5.
    EXPECT_EQ(record->script,
              "deathmatch 1\r\nhostname MyServer\r\ntimelimit 20\r\nfraglimit 0\r\n"
              "samelevel 0\r\nnoexit 0\r\nsv_aim 2.0\r\nskill 1\r\nmap e1m1\r\n\r\n");
    EXPECT_EQ(ReadWhole(game.at("config/Commandline.txt")),
              "quake -game mymod -winmem 16 -listen 8  +set  fraglimit 5\r\n");
    EXPECT_TRUE(NoChildLeftOnceReaped(processes));
}

mode_t ModeOf(const std::string& path) {
    // The mask drops the file type and keeps the permission bits. A failed stat gives 0, which
    // matches neither mode expected below.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// The game reads its password from the script in clear, so a script that holds one is for
// its owner's eyes only, whatever the old script allowed.
TEST(LaunchEndToEnd, AScriptThatHoldsAPasswordIsReadableByItsOwnerOnly) {
    TempFolder game;
    KeepCurrentDirectory keep;
    ASSERT_TRUE(InstallStandinGame(game.path(), "quake2"));
    ASSERT_EQ(::mkdir(game.at("baseq2").c_str(), 0755), 0);
    const std::string script = game.at("baseq2/FD.cfg");
    PutFile(script, "old\r\n");
    // Set explicitly, since the mode of a newly made file depends on the umask.
    ASSERT_EQ(::chmod(script.c_str(), 0644), 0);

    TestServices doubles;
    PosixFileSystem files;
    PosixProcesses processes;
    const Services services = doubles.servicesWith(files, processes);
    Forms forms;
    forms.Settings.control("Quake2dir").setText(game.at("quake2"));
    LaunchSetup().quake2().spawnServer().applyTo(forms);
    ASSERT_TRUE(RunGame(forms, services));
    EXPECT_EQ(ModeOf(script), 0644u) << "no password: the old mode stays";

    // Quoted, as a password with a blank is written.
    forms.Fragdeck.control("password").setText("hunter 2");
    // The second launch replaces the script the first one left at 0644, so the stricter mode has
    // to be put on a file that already exists.
    ASSERT_TRUE(RunGame(forms, services));
    EXPECT_NE(ReadWhole(script).find("password \"hunter 2\"\r\n"), std::string::npos);
    EXPECT_EQ(ModeOf(script), 0600u);
    ASSERT_TRUE(WaitForStandinRecord(game.path()).has_value());
}

}  // namespace
}  // namespace fd::test
