/*
 * Checks on real files that saved passwords are unreadable on disk, come back with their key, and
 * outlast a time without it. RealProgram joins the real file system and SodiumSecrets to doubles
 * for the dialogs, the timers and the rest. The tests start one program after another on the same
 * temporary folder, so what passes between them is only what lies on disk: the configuration in
 * data and the key in config. Shut-down writes FD.DEF, and the next load() reads it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lifecycle/Launcher.h"
#include "platform/posix/PosixDefaultPaths.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/SodiumSecrets.h"
#include "support/Doubles.h"
#include "support/OrdinaryUser.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

// Its first start must not find what this machine has installed.
DefaultPaths searchingNowhere() {
    DefaultPaths paths = PosixDefaultPaths();
    paths.searchPlaces = {};
    return paths;
}

// The program on the real file system with the real protection, its key in its own folder.
struct RealProgram {
    // The controls are set before load(), so a start without SETTINGS.DEF already uses the
    // temporary data folder and shows no splash.
    explicit RealProgram(const TempFolder& folder)
        : secrets(folder.at("config/secret.key")),
          launcher(Services{files, doubles.processes, secrets, doubles.random, doubles.dialogs,
                            doubles.timers, doubles.quit, doubles.pictures, doubles.work},
                   searchingNowhere()) {
        Forms& forms = launcher.forms();
        forms.Settings.control("fd_cfgs").setText(folder.at("data"));
        forms.Settings.control("Showsplash").setValue(0);
    }

    // The launcher is built from the three members above it and destroyed before them, so it has
    // to stay last.
    TestServices doubles;
    PosixFileSystem files;
    SodiumSecrets secrets;
    Launcher launcher;
};

// The mask drops the file type: 0100600 for a regular file becomes 0600. A file that cannot be
// examined gives 0, which does not pass for 0600.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// A data folder to start in and a folder for the key.
class PasswordsAtRest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.at("data"));
        std::filesystem::create_directories(folder.at("config"));
        std::filesystem::current_path(folder.at("data"));
    }

    // Destroyed in reverse order, so keep ends while the folder is still there. It is also built
    // before SetUp() changes the current directory.
    TempFolder folder;
    KeepCurrentDirectory keep;
};

// The first program ends with its block, so the files are searched and read again only after its
// exit.
TEST_F(PasswordsAtRest, NoSavedFileHoldsAPasswordInClear) {
    {
        RealProgram program(folder);
        Forms& forms = program.launcher.forms();
        program.launcher.load();
        forms.Settings.control("Command4").click();  // the first start's OK writes the settings
        forms.Fragdeck.control("con_pass").setText("c0nnect-pw");
        forms.Fragdeck.control("password").setText("serv3r-pw");
        forms.Fragdeck.control("connect").insertItem("host", 1);
        // The answer has to be waiting before M_Save is clicked, which asks for the file name at
        // once.
        program.doubles.dialogs.answerNextFile(folder.at("data/named.fdc"));
        forms.Fragdeck.control("M_Save").click();
        forms.Fragdeck.control("M_Default").click();
        forms.Fragdeck.control("M_Exit").click();
        EXPECT_EQ(program.doubles.dialogs.messages.size(), 1u) << "only the first start's";
    }
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        if (!entry.is_regular_file()) {
            continue;
        }
        ++files;
        const std::string bytes = ReadWhole(entry.path().string());
        EXPECT_EQ(bytes.find("serv3r-pw"), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find("c0nnect-pw"), std::string::npos) << entry.path();
    }
    // 1 + 1 + 2 + 5 + 1. Without the count, the search would also pass if nothing had been saved;
    // a new kind of saved file has to raise it.
    EXPECT_EQ(files, 10) << "settings, game folders, two configurations, five lists and the key";
    EXPECT_EQ(ModeOf(folder.at("config/secret.key")), 0600u);

    // Shows that the passwords were saved in a form the key can turn back, not just left out. No
    // message appears, as the settings now exist.
    RealProgram next(folder);
    next.launcher.load();
    EXPECT_EQ(next.launcher.forms().Fragdeck.control("con_pass").text(), "c0nnect-pw");
    EXPECT_EQ(next.launcher.forms().Fragdeck.control("password").text(), "serv3r-pw");
    EXPECT_TRUE(next.doubles.dialogs.messages.empty());
}

std::string UnreadableMessage(const TempFolder& folder) {
    return "A saved password could not be read on this account; it is kept as saved and is used "
           "again once " +
           folder.at("config/secret.key") + " can be read.";
}

// The lines that hold the two passwords.
std::vector<std::string> PasswordLines(const std::string& configuration) {
    // The ninth and the twentieth line, as stored. A shorter file gives an empty list, so index 19
    // is never read beyond the end.
    const std::vector<std::string> lines = SplitLines(ReadWhole(configuration));
    return lines.size() < 20 ? std::vector<std::string>() : std::vector{lines[8], lines[19]};
}

// Leaves FD.DEF and the key behind. OK is not clicked, so no SETTINGS.DEF is written and the next
// start is a first start again, with its own message.
void SaveWithPasswords(const TempFolder& folder) {
    RealProgram program(folder);
    program.launcher.load();
    program.launcher.forms().Fragdeck.control("con_pass").setText("mine");
    program.launcher.forms().Fragdeck.control("password").setText("also mine");
    program.launcher.shutDown();
}

TEST_F(PasswordsAtRest, AnotherAccountsPasswordIsKeptOutAndToldOnce) {
    SaveWithPasswords(folder);
    const std::vector<std::string> saved = PasswordLines(folder.at("data/FD.DEF"));
    // Without the key that protected them, the saved passwords are as closed to this program as
    // they would be to another account.
    std::filesystem::remove(folder.at("config/secret.key"));
    RealProgram other(folder);
    other.launcher.load();
    EXPECT_EQ(other.launcher.forms().Fragdeck.control("con_pass").text(), "");
    ASSERT_FALSE(other.doubles.dialogs.messages.empty());
    EXPECT_EQ(other.doubles.dialogs.messages.front(), UnreadableMessage(folder));
    EXPECT_EQ(other.doubles.dialogs.messages.size(), 2u) << "and the first start's message";
    other.launcher.shutDown();
    // The control was empty at exit, yet the saved lines are the same: the exit writes back what
    // it could not read instead of the empty text.
    EXPECT_EQ(PasswordLines(folder.at("data/FD.DEF")), saved) << "kept as they were saved";
}

// A key the account cannot read for a while (its mode changed): an exit keeps the passwords,
// and they come back once the key can be read again. File modes bind an ordinary user only.
TEST_F(PasswordsAtRest, AnExitWhileTheKeyIsUnreadableKeepsThePasswordsForLater) {
    // The steps return one text with their results in order, separated by bars, and it is compared
    // as a whole at the end.
    const std::string outcome = AsOrdinaryUser(folder.path(), [this] {
        SaveWithPasswords(folder);
        const std::vector<std::string> saved = PasswordLines(folder.at("data/FD.DEF"));
        ::chmod(folder.at("config/secret.key").c_str(), 0);
        std::string told;
        {
            RealProgram locked(folder);
            locked.launcher.load();
            told = locked.doubles.dialogs.messages.empty()
                       ? std::string()
                       : locked.doubles.dialogs.messages.front();
            // A change of another value proves that this exit did write FD.DEF; otherwise the
            // password lines could match simply because nothing was saved.
            locked.launcher.forms().Fragdeck.control("level").setText("e1m2");
            locked.launcher.shutDown();
        }
        // Two empty lists would also be equal, so there must be two lines and neither may be
        // blank.
        const bool kept = PasswordLines(folder.at("data/FD.DEF")) == saved && saved.size() == 2 &&
                          !saved[0].empty() && !saved[1].empty();
        ::chmod(folder.at("config/secret.key").c_str(), 0600);
        // Starts only after the key's mode is back at 0600, and reads the file that the locked
        // program wrote.
        RealProgram later(folder);
        later.launcher.load();
        const Forms& forms = later.launcher.forms();
        return told + "|" + (kept ? "kept" : "lost") + "|" +
               forms.Fragdeck.control("con_pass").text() + "|" +
               forms.Fragdeck.control("password").text() + "|" +
               forms.Fragdeck.control("level").text();
    });
    EXPECT_EQ(outcome, UnreadableMessage(folder) + "|kept|mine|also mine|e1m2");
}

}  // namespace
}  // namespace fd::test
