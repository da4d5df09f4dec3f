#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "LaunchSetup.h"
#include "engines/EngineFixtures.h"
#include "launch/RunGame.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcesses.h"
#include "support/DirectFiles.h"
#include "support/Doubles.h"
#include "support/OwnChildren.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

// Waits for every started engine to end as the launcher's event loop reaps it, killing it by its
// process id at the deadline.
bool EndedWithin(PosixProcesses& processes, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (processes.reapEnded()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            for (const pid_t child : ChildrenOfThisProcess()) {
                ::kill(child, SIGKILL);
            }
            while (processes.reapEnded()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The packaged engine where the system installed it, the game's files in a folder of their own:
// Run starts the engine itself with -basedir, and the engine runs the FD.cfg of that folder.
TEST(EngineGameFolder, ThePackagedQuakeEngineRunsTheScriptOfTheGameFolder) {
    TempFolder game;
    TempFolder home;
    KeepCurrentDirectory keep;
    LayOutGameFolder(game.path());

    Forms forms;
    forms.Settings.control("QuakeDir").setText(EnginePath(Engine::QuakeSpasm));
    forms.Settings.control("QuakeGameDir").setText(game.path());
    // The engine's console goes into its working folder; the script's last plug-in lines print
    // a value it set and end the engine before the map line.
    LaunchSetup()
        .spawnServer()
        .choose("dedi")
        .text("playernum", "8")
        .text("hostname", "Folder test")
        .text("level", "start")
        .text("misc", "-port " + std::to_string(FreeUdpPort()) + " -condebug")
        .step([](Forms& f) {
            f.Fragdeck.control("frm_Plugin").setCaption("Readback");
            f.Fragdeck.control("Check1").setTag("hostname");
            f.Fragdeck.control("Check1").setValue(1);
            f.Fragdeck.control("Check2").setTag("quit");
            f.Fragdeck.control("Check2").setValue(1);
        })
        .applyTo(forms);

    TestServices doubles;
    PosixFileSystem files;
    PosixProcesses processes;
    const char* ownHome = ::getenv("HOME");
    const std::string kept = ownHome != nullptr ? ownHome : "";
    // The engine keeps its own files in HOME; the test's stay where they are.
    ::setenv("HOME", home.path().c_str(), 1);
    const bool launched = RunGame(forms, doubles.servicesWith(files, processes));
    if (ownHome != nullptr) {
        ::setenv("HOME", kept.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
    ASSERT_TRUE(launched) << testing::PrintToString(doubles.dialogs.messages);
    EXPECT_TRUE(doubles.dialogs.messages.empty());
    ASSERT_TRUE(EndedWithin(processes, std::chrono::seconds(30)));

    EXPECT_NE(ReadWhole(game.at("id1/FD.cfg")).find("hostname \"Folder test\"\r\n"),
              std::string::npos);
    const std::string console = ReadWhole(game.at("qconsole.log"));
    EXPECT_EQ(VariablesPrinted(console)["hostname"], "Folder test") << console;
    EXPECT_EQ(console.find("Couldn't spawn server"), std::string::npos) << "no map line ran";
}

}  // namespace
}  // namespace fd::test
