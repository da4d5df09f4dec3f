// Settings files the program cannot use as they stand, on the real file system.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "lifecycle/Launcher.h"
#include "platform/posix/PosixDefaultPaths.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/Doubles.h"
#include "support/OrdinaryUser.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

using Messages = std::vector<std::string>;

// Between two messages on their way back from the player's process; no message holds it.
constexpr char kBetween = '\x1f';

constexpr const char* kFirstStart =
    "This is mostlikely the first time you started Fragdeck.\r\n"
    "Please set your Quake, Quake2 and Fragdeck path.";

std::string settingsNaming(const std::string& configurationFolder) {
    return "/usr/games/quake\r\n" + configurationFolder +
           "\r\n 1 \r\n 1 \r\n 0 \r\n/usr/games/quake2\r\n 0 \r\nCommandline.txt\r\n";
}

class UnusableSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.at("data/cfgs"));
        std::filesystem::current_path(folder.at("data"));
    }

    // A whole run of the program, start to exit, as the player; the messages it showed.
    Messages startAndExit() {
        const std::string shown = AsOrdinaryUser(folder.path(), [] {
            TestServices doubles;
            PosixFileSystem files;
            Launcher launcher(doubles.servicesWith(files, doubles.processes), PosixDefaultPaths());
            launcher.load();
            launcher.forms().Fragdeck.control("M_Exit").click();
            std::string joined;
            for (const std::string& message : doubles.dialogs.messages) {
                joined += message + kBetween;
            }
            return joined;
        });
        Messages messages;
        for (size_t start = 0; start < shown.size();) {
            const size_t end = shown.find(kBetween, start);
            messages.push_back(shown.substr(start, end - start));
            start = end + 1;
        }
        return messages;
    }

    TempFolder folder;
    KeepCurrentDirectory keep;
};

TEST_F(UnusableSettings, AnUnreadableFileIsToldBeforeTheFirstStart) {
    const std::string settings = folder.at("data/SETTINGS.DEF");
    PutFile(settings, settingsNaming(folder.at("data")));
    ::chmod(settings.c_str(), 0);
    const Messages messages = startAndExit();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Could not read " + settings + ": Permission denied.");
    EXPECT_EQ(messages[1], kFirstStart);
}

// The text before the NUL names another folder, which must not take the default
// configuration.
TEST_F(UnusableSettings, AConfigurationFolderHoldingANulByteTakesNoFile) {
    const std::string named = folder.at("data/cfgs/fd") + std::string(1, '\0') + "junk";
    PutFile(folder.at("data/SETTINGS.DEF"), settingsNaming(named));
    PutFile(folder.at("data/cfgs/fd"), "the player's file\n");
    const Messages messages = startAndExit();
    ASSERT_FALSE(messages.empty());
    // The end of the run tells every file it could not save in one message, FD.DEF first.
    const std::string firstLine = messages.front().substr(0, messages.front().find("\r\n"));
    EXPECT_EQ(firstLine, "Could not save " + folder.at("data/cfgs/fd junk/FD.DEF") +
                             ": the name holds a NUL byte.");
    EXPECT_EQ(ReadWhole(folder.at("data/cfgs/fd")), "the player's file\n");
    EXPECT_EQ(folder.entries("data/cfgs"), std::vector<std::string>{"fd"});
}

}  // namespace
}  // namespace fd::test
