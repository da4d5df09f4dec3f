#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "GuiTestSupport.h"
#include "ProgramFixture.h"
#include "platform/posix/PosixDefaultPaths.h"
#include "store/SettingsFile.h"
#include "support/StandinGame.h"

namespace fd::test {
namespace {

const char* const kFirstStartMessage =
    "This is mostlikely the first time you started Fragdeck.\r\n"
    "Please set your Quake, Quake2 and Fragdeck path.";

TEST_F(ProgramTest, FirstStartEndsInTheSettingsDialogWhoseOkSavesAndOpensTheMainWindow) {
    ASSERT_FALSE(folder.path().empty());
    // The folder holds no SETTINGS.DEF yet, which is what makes this a first start.
    launcher.load();
    EXPECT_EQ(doubles.dialogs.messages, std::vector<std::string>{kFirstStartMessage});
    gui::FormWindow& splash = view.window("Splash");
    gui::FormWindow& main = view.window("Fragdeck");
    gui::FormWindow& settings = view.window("Settings");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    EXPECT_FALSE(main.isVisible());

    QTest::keyClick(&splash, Qt::Key_Return);
    EXPECT_FALSE(splash.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&settings));
    EXPECT_FALSE(main.isEnabled());

    auto* configDir = WidgetOf<QLineEdit>(settings, "fd_cfgs");
    // Typing replaces a selection; without it the path would be added to text already there.
    configDir->selectAll();
    QTest::keyClicks(configDir, QString::fromStdString(folder.path()));
    QTest::mouseClick(settings.widgetFor("Command4"), Qt::LeftButton);

    EXPECT_FALSE(settings.isVisible());
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.isEnabled());
    // The fixture only empties the search places, so the two engine paths that are saved are still
    // those of PosixDefaultPaths().
    const DefaultPaths paths = PosixDefaultPaths();
    EXPECT_EQ(ReadWhole(folder.at("SETTINGS.DEF")), paths.quake + "\r\n" + folder.path() +
                                                        "\r\n 1 \r\n 1 \r\n 1 \r\n" + paths.quake2 +
                                                        "\r\n 0 \r\nCommandline.txt\r\n");
}

TEST_F(ProgramTest, SplashClosesOnAKeyIntoTheMainWindow) {
    // The last of the three flags in a row is 1, which brings up the splash.
    PutFile(folder.at("SETTINGS.DEF"),
            "/usr/local/games/quake/quake\r\n" + folder.path() +
                "\r\n 0 \r\n 1 \r\n 1 \r\n/usr/local/games/quake2/quake2\r\n 0 \r\nc.txt\r\n");
    launcher.load();
    EXPECT_TRUE(doubles.dialogs.messages.empty());
    gui::FormWindow& splash = view.window("Splash");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    EXPECT_TRUE(doubles.timers.running());

    // An ordinary letter closes the splash as Return does, and the splash timer must stop with it.
    QTest::keyClick(&splash, Qt::Key_X);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(doubles.timers.running());
    EXPECT_TRUE(view.window("Fragdeck").isVisible());
    EXPECT_FALSE(view.window("Settings").isVisible());
}

TEST_F(ProgramTest, EnterInTheMainWindowStartsTheGame) {
    ASSERT_TRUE(InstallStandinGame(folder.path(), "quake"));
    // The script for the game is written into id1, so this folder is made before the launch.
    ASSERT_EQ(::mkdir(folder.at("id1").c_str(), 0755), 0);
    PutFile(folder.at("SETTINGS.DEF"), folder.at("quake") + "\r\n" + folder.path() +
                                           "\r\n 0 \r\n 1 \r\n 0 \r\n" + folder.at("quake2") +
                                           "\r\n 0 \r\nCommandline.txt\r\n");
    launcher.load();
    gui::FormWindow& main = view.window("Fragdeck");
    ASSERT_TRUE(ShowAndActivate(forms.Fragdeck, main));

    auto* ram = WidgetOf<QComboBox>(main, "ram");
    ram->setCurrentIndex(2);
    // Setting the index from code does not emit activated, as a choice by the user would, so the
    // test sends the signal itself.
    emit ram->activated(2);
    auto* mod = WidgetOf<QComboBox>(main, "mod");
    mod->setFocus();
    // The combo is editable, so the key goes to the line edit inside it; from there Enter still
    // has to start the game.
    QTest::keyClick(mod->lineEdit(), Qt::Key_Return);

    const auto record = WaitForStandinRecord(folder.path());
    ASSERT_TRUE(record.has_value());
    // The 16 after -winmem comes from the third entry of ram, chosen above.
    EXPECT_EQ(record->argv,
              (std::vector<std::string>{"quake", "-winmem", "16", "+exec", "FD.cfg"}));
    EXPECT_EQ(record->workingDirectory, folder.path());
    EXPECT_EQ(record->scriptPath, "id1/FD.cfg");
    EXPECT_TRUE(doubles.dialogs.messages.empty());
    // Close after launch is on: the launcher ends and takes its windows with it.
    EXPECT_EQ(doubles.quit.calls, 1);
    EXPECT_FALSE(main.isVisible());
}

// The real settings file, made read-only by its owner: OK leaves it whole and says why.
TEST_F(ProgramTest, OkOnAReadOnlySettingsFileKeepsItAndSaysWhy) {
    const std::string path = folder.at("SETTINGS.DEF");
    const std::string saved = "/games/quake\r\n" + folder.path() +
                              "\r\n 1 \r\n 0 \r\n 0 \r\n/games/quake2\r\n 0 \r\nc.txt\r\n";
    PutFile(path, saved);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    launcher.load();
    forms.Fragdeck.control("M_Settings").click();
    gui::FormWindow& settings = view.window("Settings");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&settings));

    QTest::mouseClick(settings.widgetFor("Command4"), Qt::LeftButton);

    EXPECT_EQ(doubles.dialogs.messages,
              std::vector<std::string>{"Could not save " + path + ": Permission denied."});
    EXPECT_EQ(ReadWhole(path), saved);
    // No temporary file may be left beside the settings after the failed save.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"SETTINGS.DEF"});
    EXPECT_TRUE(view.window("Fragdeck").isVisible());
}

}  // namespace
}  // namespace fd::test
