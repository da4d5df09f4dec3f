/*
 * Takes the Launcher from load() to shut-down on test doubles and checks which window is showing
 * at each stage. load() looks for SETTINGS.DEF in the current directory: without it the start
 * leads to the Settings dialog, with it to the main window. The splash, if switched on, comes in
 * between and ends by the timer or a key. The timer fires only when a test says so, and quitting
 * is merely counted, so a test can go on looking at the forms afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "lifecycle/Launcher.h"
#include "support/Doubles.h"

namespace fd {
namespace {

const char* kFirstStart =
    "This is mostlikely the first time you started Fragdeck.\r\n"
    "Please set your Quake, Quake2 and Fragdeck path.";

// Settings naming C:\Games\Quake\Fragdeck, splash on or off, CloseFD on.
std::string settingsFile(bool splash, bool closeAfterLaunch = true) {
    // One value a line, with blanks around the numbers. The fourth line is CloseFD and the fifth
    // the splash. The first-start test compares a written file with this text byte for byte, so a
    // change of the saved format has to be made here too.
    return std::string("C:\\Games\\Quake\\Quake\r\nC:\\Games\\Quake\\Fragdeck\r\n 1 \r\n") +
           (closeAfterLaunch ? " 1 \r\n" : " 0 \r\n") + (splash ? " 1 \r\n" : " 0 \r\n") +
           "C:\\Games\\Quake2\\Quake2\r\n 0 \r\nCommandline.txt\r\n";
}

class LauncherTest : public ::testing::Test {
  protected:
    // No game is added here, so a test can see a launch fail before it calls addGame(). load() is
    // left to the tests, because each puts its own SETTINGS.DEF in place first.
    LauncherTest() {
        t.files.addFolder("C:\\Games\\Quake\\Fragdeck");
        t.files.setCurrentDirectory("C:\\Games\\Quake\\Fragdeck");
    }
    void addGame() {
        t.files.addFile("C:\\Games\\Quake\\Quake.exe");
        t.files.addFolder("C:\\Games\\Quake\\id1");
    }

    test::TestServices t;
    Launcher launcher{t.services(), WindowsDefaultPaths()};
    Forms& forms = launcher.forms();
};

// The main window stays hidden and disabled until the dialog is answered. The file OK writes
// equals settingsFile(true), so the defaults of a first start are splash on and CloseFD on.
TEST_F(LauncherTest, FirstStartEndsInTheSettingsDialogWhoseOkWritesTheSettings) {
    launcher.load();
    EXPECT_EQ(t.dialogs.messages, std::vector<std::string>{kFirstStart});
    EXPECT_EQ(forms.Fragdeck.Basedir, "C:\\Games\\Quake\\Fragdeck");
    EXPECT_EQ(forms.Fragdeck.GAME, 1);
    EXPECT_FALSE(forms.Fragdeck.enabled());
    // Holds the engine path that Cancel puts back.
    EXPECT_EQ(forms.Settings.cancelinfo[0], "C:\\Games\\Quake\\Quake");
    EXPECT_TRUE(forms.Splash.visible());
    EXPECT_FALSE(forms.Fragdeck.visible());
    EXPECT_EQ(t.timers.interval, 2000);

    // Stands for the splash running out; the dialog opens only now, not during load().
    t.timers.fire();
    EXPECT_FALSE(forms.Splash.visible());
    EXPECT_TRUE(forms.Settings.visible());
    EXPECT_FALSE(forms.Fragdeck.visible());

    forms.Settings.control("Command4").click();
    EXPECT_TRUE(forms.Fragdeck.enabled());
    EXPECT_TRUE(forms.Fragdeck.visible());
    EXPECT_FALSE(forms.Settings.visible());
    EXPECT_EQ(t.files.contents("C:\\Games\\Quake\\Fragdeck\\SETTINGS.DEF"), settingsFile(true));
}

// An engine from the system and a game from a store: the first start's dialog shows them, OK
// keeps them, and Cancel keeps the defaults and writes nothing. Settings that exist are never
// searched.
TEST(LauncherFirstStart, TheSettingsDialogOpensWithWhatWasFound) {
    // The two buttons of the dialog by control name: Command4 is OK. Each pass has its own
    // services, or the settings saved by the first would keep the second from being a first start.
    for (const char* answer : {"Command4", "cancel"}) {
        SCOPED_TRACE(answer);
        test::TestServices t;
        t.files.addFolder("C:\\Games\\Quake\\Fragdeck");
        t.files.setCurrentDirectory("C:\\Games\\Quake\\Fragdeck");
        t.files.addFile("C:\\usr\\games\\quakespasm.exe");
        t.files.addFile("C:\\home\\p\\.steam\\steam\\steamapps\\common\\Quake\\id1\\pak0.pak");
        DefaultPaths paths = WindowsDefaultPaths();
        paths.searchPlaces = {"C:\\home\\p", {"C:\\usr\\games"}};
        Launcher launcher(t.services(), paths);
        Forms& forms = launcher.forms();
        launcher.load();
        t.timers.fire();
        ASSERT_TRUE(forms.Settings.visible());
        EXPECT_EQ(forms.Settings.control("QuakeDir").text(), "C:\\usr\\games\\quakespasm");
        EXPECT_EQ(forms.Settings.control("QuakeGameDir").text(),
                  "C:\\home\\p\\.steam\\steam\\steamapps\\common\\Quake");
        // What was found goes only into the controls; the values for Cancel are still the
        // defaults.
        EXPECT_EQ(forms.Settings.cancelinfo[0], "C:\\Games\\Quake\\Quake");
        forms.Settings.control(answer).click();
        const bool kept = std::string(answer) == "Command4";
        EXPECT_EQ(forms.Settings.control("QuakeGameDir").text(),
                  kept ? "C:\\home\\p\\.steam\\steam\\steamapps\\common\\Quake" : "");
        // Two lines, one for each game: Quake's folder is filled in and Quake II's is empty
        // because none was found.
        EXPECT_EQ(t.files.contents("C:\\Games\\Quake\\Fragdeck\\GAMES.DEF"),
                  kept ? "C:\\home\\p\\.steam\\steam\\steamapps\\common\\Quake\r\n\r\n" : "");
        EXPECT_EQ(t.files.fileExists("C:\\Games\\Quake\\Fragdeck\\SETTINGS.DEF"), kept);

        if (kept) {
            // Another engine now, which a search would find instead.
            t.files.deleteFile("C:\\usr\\games\\quakespasm.exe");
            t.files.addFile("C:\\usr\\games\\vkquake.exe");
            // Shares t with the first launcher and so finds the SETTINGS.DEF that its OK has just
            // written.
            Launcher next(t.services(), paths);
            next.load();
            EXPECT_EQ(next.forms().Settings.control("QuakeDir").text(),
                      "C:\\usr\\games\\quakespasm");
        }
    }
}

// The typed path must be dropped and no file written, yet the main window has to become usable
// just as after OK.
TEST_F(LauncherTest, FirstStartCancelRestoresTheDefaultsAndShowsTheMainWindow) {
    launcher.load();
    t.timers.fire();
    forms.Settings.control("QuakeDir").setText("D:\\Elsewhere\\quake");
    forms.Settings.control("cancel").click();
    EXPECT_EQ(forms.Settings.control("QuakeDir").text(), "C:\\Games\\Quake\\Quake");
    EXPECT_TRUE(forms.Fragdeck.visible());
    EXPECT_TRUE(forms.Fragdeck.enabled());
    EXPECT_FALSE(t.files.fileExists("C:\\Games\\Quake\\Fragdeck\\SETTINGS.DEF"));
}

TEST_F(LauncherTest, NormalStartReadsTheSettingsAndEndsInTheMainWindow) {
    t.files.addFile("C:\\Games\\Quake\\Fragdeck\\SETTINGS.DEF", settingsFile(true, false));
    launcher.load();
    EXPECT_TRUE(t.dialogs.messages.empty());
    EXPECT_EQ(forms.Settings.control("CloseFD").value(), 0);
    EXPECT_TRUE(forms.Fragdeck.enabled());
    // Any key is meant to end the splash early. The timer has to stop with it, or it would fire
    // later with the main window already open.
    forms.Splash.keyPress('x');
    EXPECT_TRUE(forms.Fragdeck.visible());
    EXPECT_FALSE(forms.Settings.visible());
    EXPECT_FALSE(forms.Splash.visible());
    EXPECT_FALSE(t.timers.running());
}

TEST_F(LauncherTest, WithoutTheSplashTheMainWindowShowsAtOnce) {
    t.files.addFile("C:\\Games\\Quake\\Fragdeck\\SETTINGS.DEF", settingsFile(false));
    launcher.load();
    EXPECT_TRUE(forms.Fragdeck.visible());
    EXPECT_FALSE(forms.Splash.visible());
    EXPECT_FALSE(t.timers.running());
}

// The root already ends in a separator, so adding another would give C:\\SETTINGS.DEF, which is
// not the file added here. No first-start message means the file was found.
TEST(LauncherDriveRoot, LooksForTheSettingsInTheRootWithoutADoubledSeparator) {
    test::TestServices t;
    t.files.addFile("C:\\SETTINGS.DEF", settingsFile(false));
    Launcher launcher(t.services(), WindowsDefaultPaths());
    launcher.load();
    EXPECT_EQ(launcher.forms().Fragdeck.Basedir, "C:\\");
    EXPECT_TRUE(t.dialogs.messages.empty());
    EXPECT_TRUE(launcher.forms().Fragdeck.enabled());
}

TEST_F(LauncherTest, ACompletedLaunchEndsTheProgramWhenTheSettingsSaySo) {
    t.files.addFile("C:\\Games\\Quake\\Fragdeck\\SETTINGS.DEF", settingsFile(false));
    addGame();
    launcher.load();
    forms.Fragdeck.control("Runquake").click();
    ASSERT_EQ(t.processes.starts.size(), 1u);
    EXPECT_EQ(t.quit.calls, 1);
    EXPECT_FALSE(forms.Fragdeck.visible());
    // As if the window were closed once more after the program has ended; the count must stay at
    // 1.
    forms.Fragdeck.unload();
    EXPECT_EQ(t.quit.calls, 1) << "closing the window after shut-down runs nothing again";
}

TEST_F(LauncherTest, TheWindowStaysOpenAfterALaunchWhenAskedOrWhenTheLaunchFails) {
    t.files.addFile("C:\\Games\\Quake\\Fragdeck\\SETTINGS.DEF", settingsFile(false, false));
    launcher.load();
    // Quake.exe does not exist yet, so this click brings only a message. Of the three clicks here,
    // two start the game.
    forms.Fragdeck.control("Runquake").click();
    EXPECT_EQ(t.dialogs.messages.back(),
              "The in Settings specified .exe was not found.\r\nC:\\Games\\Quake\\Quake.exe");
    addGame();
    forms.Fragdeck.control("Runquake").click();
    forms.Fragdeck.control("Runquake").click();
    EXPECT_EQ(t.processes.starts.size(), 2u);
    EXPECT_EQ(t.quit.calls, 0);
    EXPECT_TRUE(forms.Fragdeck.visible());
}

// Exit and closing the window both lead to shut-down, and the second must not quit again.
TEST_F(LauncherTest, ExitAndTheCloseBoxEndTheProgramOnce) {
    t.files.addFile("C:\\Games\\Quake\\Fragdeck\\SETTINGS.DEF", settingsFile(false));
    launcher.load();
    forms.Fragdeck.control("M_Exit").click();
    forms.Fragdeck.unload();
    EXPECT_EQ(t.quit.calls, 1);
    // Goes through the whole list of forms, since shut-down has to hide more than the main window.
    for (FormModel* form : forms.all()) {
        EXPECT_FALSE(form->visible()) << form->name();
    }
}

}  // namespace
}  // namespace fd
