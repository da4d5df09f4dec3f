/*
 * Drives a launcher through the ways its run can end or save: Exit, the close box, a signal, a
 * session save and the process ending under it. Tests put files on an in-memory disk, load the
 * launcher, often fire the timer that takes it past the splash, and then ask for the end, at times
 * from a message hook so that the request lands while a box is up. The outcome is read from the
 * doubles: writes, quits, boxes and the unattended stream. Files must be in place before load(),
 * and a write count is taken before the step it judges.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "StartUpFixture.h"
#include "core/services/FileSystem.h"
#include "support/GameFiles.h"
#include "support/MemoryFileSystem.h"

namespace fd::test {
namespace {

const char* const kPictures =
    "FragdeckPlugin\r\n{\r\nname: Pictures\r\n}\r\ninfo\r\n{\r\npicture: pic.bmp\r\n}\r\n"
    "checkbox\r\n{\r\nname: Fast\r\ncommandifchecked: fast 1\r\n}\r\n";

// A default configuration naming the plug-in, its check box checked against the plug-in's own.
std::string pluginConfiguration() {
    std::vector<std::string> lines = SplitLines(configurationWith("dm6", "tf", 1));
    // Indexes count from zero, so these are the 42nd and 43rd lines of the saved configuration:
    // the plug-in's file name, then its check box with a blank on either side of the value. A line
    // added or removed before them in the saved form moves both.
    lines[41] = "pictures.fdp";
    lines[42] = " 1 ";
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

// Puts a line break between the texts and none at the end. The break is left out while the result
// is still empty, so an empty list gives an empty string.
std::string lines(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) {
        joined += (joined.empty() ? "" : "\r\n") + text;
    }
    return joined;
}

// Every file the end of a run saves, each with the reason a missing folder gives.
std::string missingFolderFailures(const std::string& folder) {
    std::vector<std::string> failures;
    // The order counts, since the tests compare the failures as one string: the default
    // configuration first, then the five lists.
    for (const char* name :
         {"FD.DEF", "MODLIST.DEF", "MAPLIST.DEF", "MISCLIST.DEF", "CFGLIST.DEF", "SERVLIST.DEF"}) {
        failures.push_back("Could not save " + folder + "\\" + name +
                           ": No such file or directory.");
    }
    return lines(failures);
}

// Started with its settings, past the splash.
void StartNormally(LauncherRun& run) {
    // The settings must be on the disk before load(), or the launcher takes this for a first start
    // and shows that message.
    run.put("SETTINGS.DEF", settingsFile(kBasedir));
    run.launcher.load();
    run.t.timers.fire();
}

// A message as standard error shows it.
std::string written(const std::string& message) {
    // The prefix comes once for a message, not once for a line, and carriage returns are dropped:
    // "a\r\nb" becomes "fragdeck: a\nb\n".
    std::string text = "fragdeck: ";
    for (const char c : message) {
        if (c != '\r') {
            text += c;
        }
    }
    return text + "\n";
}

class ShutDownPathsTest : public StartUpShutDownTest {
  protected:
    void startNormally() {
        StartNormally(*this);
        ASSERT_TRUE(launcher.forms().Fragdeck.visible());
    }
};

// A point inside load() at which a message box is up. The function prepares the disk so that this
// message appears, and the text must be the whole message, as the test compares for equality.
struct StartUpMoment {
    const char* message;
    std::function<void(LauncherRun&)> files;
};

// A way to ask for the end. The flag parts the requests that quit from those that only save, and
// sets the number of quits expected.
struct AskedEnd {
    const char* way;
    std::function<void(Launcher&)> ask;
    bool ends;
};

TEST_F(ShutDownPathsTest, AnEndAskedWhileAStartUpMessageIsUpWritesNothing) {
    const std::vector<StartUpMoment> moments = {
        {"This is mostlikely the first time you started Fragdeck.\r\n"
         "Please set your Quake, Quake2 and Fragdeck path.",
         [](LauncherRun& test) { test.put("FD.DEF", configurationWith("dm6", "tf", 2)); }},
        {"Could not load game type.",
         [](LauncherRun& test) {
             test.put("SETTINGS.DEF", settingsFile(kBasedir));
             test.put("FD.DEF", " 3\r\nmymod\r\n");
         }},
        {"Could not load Plug-in picture: C:\\Games\\Quake\\Fragdeck\\plugins\\pic.bmp",
         [](LauncherRun& test) {
             test.put("SETTINGS.DEF", settingsFile(kBasedir));
             test.put("plugins\\pictures.fdp", kPictures);
             test.put("FD.DEF", pluginConfiguration());
         }},
    };
    const std::vector<AskedEnd> ways = {
        {"a signal", [](Launcher& l) { l.shutDownUnattended(); }, true},
        {"the close box", [](Launcher& l) { l.forms().Fragdeck.unload(); }, true},
        {"the display lost", [](Launcher& l) { l.saveAsTheProcessEnds(); }, false},
        {"a session save", [](Launcher& l) { l.saveForSession(); }, false},
    };
    for (const StartUpMoment& moment : moments) {
        for (const AskedEnd& way : ways) {
            LauncherRun run;
            moment.files(run);
            // Marked broken in each run, though it matters only to the moment whose configuration
            // names the plug-in.
            run.t.pictures.broken = {std::string(kBasedir) + "\\plugins\\pic.bmp"};
            const int writes = run.t.files.writeCount();
            bool asked = false;
            // The hook runs inside load(), so the request arrives halfway through start-up. The
            // flag keeps it to one request and later proves that the message came at all.
            run.t.dialogs.onMessage = [&](const std::string& text) {
                if (text == moment.message && !asked) {
                    asked = true;
                    way.ask(run.launcher);
                }
            };
            run.launcher.load();
            const std::string when = std::string(way.way) + " during " + moment.message;
            EXPECT_TRUE(asked) << when;
            // A state that is only partly loaded must not replace the files on disk, so even the
            // two ways that merely save write nothing here.
            EXPECT_EQ(run.t.files.writeCount(), writes) << when;
            EXPECT_EQ(run.t.quit.calls, way.ends ? 1 : 0) << when;
            if (way.ends) {
                // Start-up stops with the end: no later box, no splash left standing and no timer
                // that could still go on to the main window.
                EXPECT_EQ(run.t.dialogs.messages.back(), moment.message) << "no box after it";
                EXPECT_FALSE(run.launcher.forms().Splash.visible()) << when;
                EXPECT_FALSE(run.t.timers.running()) << when;
            }
        }
    }
}

TEST_F(ShutDownPathsTest, ASignalBeforeTheLoadLeavesNothingToLoadOrWrite) {
    put("SETTINGS.DEF", settingsFile(kBasedir));
    put("FD.DEF", " 3\r\n");
    // The end comes first, and load() then reads nothing. Had it read FD.DEF, game type 3 would
    // have raised a message.
    launcher.shutDownUnattended();
    launcher.load();
    EXPECT_EQ(main("mod").text(), "None") << "nothing was read";
    EXPECT_TRUE(t.dialogs.messages.empty());
    EXPECT_EQ(unattended.str(), "");
    EXPECT_EQ(t.files.writeCount(), 0);
    EXPECT_EQ(t.quit.calls, 1);
}

// The first start's splash and Settings dialog come after start-up: the end saves there.
TEST_F(ShutDownPathsTest, AfterStartUpTheFirstStartsSplashAndSettingsDialogSaveAtTheEnd) {
    // No SETTINGS.DEF is put, so both passes are first starts. The false pass ends on the splash;
    // the true pass fires the timer first, which opens the Settings dialog.
    for (const bool inSettings : {false, true}) {
        LauncherRun run;
        run.launcher.load();
        if (inSettings) {
            run.t.timers.fire();
            ASSERT_TRUE(run.launcher.forms().Settings.visible());
        }
        run.launcher.shutDownUnattended();
        EXPECT_EQ(SplitLines(run.file("FD.DEF")).size(), 120u) << inSettings;
        // A list is saved from its last entry to its first, which puts None at the end of the
        // file.
        EXPECT_EQ(run.file("MODLIST.DEF"), "WBAND\r\nNone\r\n") << inSettings;
    }
}

TEST_F(ShutDownPathsTest, ASessionSaveWritesWhatTheEndWouldWithoutABoxAndTheProgramGoesOn) {
    startNormally();
    main("level").setText("e2m1");
    launcher.saveForSession();
    // Index 2 is the third line, where the configuration keeps the level.
    EXPECT_EQ(SplitLines(file("FD.DEF"))[2], "e2m1");
    EXPECT_EQ(file("SERVLIST.DEF"), "None\r\n");
    EXPECT_EQ(t.quit.calls, 0);
    EXPECT_TRUE(launcher.forms().Fragdeck.visible());

    // The dialog is closed, so the control holds the setting in effect. The folder does not exist,
    // all six saves fail, and the reasons go to the stream in place of a box.
    launcher.forms().Settings.control("fd_cfgs").setText("E:\\gone");
    launcher.saveForSession();
    EXPECT_TRUE(t.dialogs.messages.empty());
    EXPECT_EQ(unattended.str(), written(missingFolderFailures("E:\\gone")));
    launcher.services().dialogs.message("later");
    EXPECT_EQ(t.dialogs.messages, std::vector<std::string>{"later"}) << "boxes show again";

    // The folder is set back to a usable one, so an unchanged count can come only from the cleared
    // save box.
    launcher.forms().Settings.control("save").setValue(0);
    const int writes = t.files.writeCount();
    launcher.forms().Settings.control("fd_cfgs").setText(kBasedir);
    launcher.saveForSession();
    EXPECT_EQ(t.files.writeCount(), writes);
}

TEST_F(ShutDownPathsTest, TheProcessEndingUnderTheProgramSavesWithoutTouchingAWindow) {
    startNormally();
    main("level").setText("e2m1");
    launcher.forms().Settings.control("fd_cfgs").setText("E:\\gone");
    const int busy = t.dialogs.busyCount;
    launcher.saveAsTheProcessEnds();
    EXPECT_EQ(t.dialogs.busyCount, busy) << "no busy pointer";
    EXPECT_TRUE(t.dialogs.messages.empty());
    EXPECT_EQ(unattended.str(), written(missingFolderFailures("E:\\gone")));
    EXPECT_TRUE(launcher.forms().Fragdeck.visible());
    EXPECT_EQ(t.quit.calls, 0);

    // A second run with a usable folder, since the first could save nothing. Its timer has not
    // been fired, so the save is also shown to work before the splash has passed.
    LauncherRun saving;
    saving.put("SETTINGS.DEF", settingsFile(kBasedir));
    saving.launcher.load();
    saving.main("level").setText("e2m1");
    saving.launcher.saveAsTheProcessEnds();
    EXPECT_EQ(SplitLines(saving.file("FD.DEF"))[2], "e2m1");
    // Unlike a session save, which can be repeated, this one counts as the end: a later shutDown()
    // writes nothing more.
    const int writes = saving.t.files.writeCount();
    saving.launcher.shutDown();
    EXPECT_EQ(saving.t.files.writeCount(), writes) << "it was the end";
}

TEST_F(ShutDownPathsTest, EverythingTheEndCannotSaveIsToldInOneMessage) {
    put("SETTINGS.DEF", settingsFile("E:\\gone"));
    launcher.load();
    main("M_Exit").click();
    // Six failed saves make one box, and the program still quits after it.
    EXPECT_EQ(t.dialogs.messages, std::vector<std::string>{missingFolderFailures("E:\\gone")});
    EXPECT_EQ(t.quit.calls, 1);
}

TEST_F(ShutDownPathsTest, ATerminationSignalWhileTheEndsMessageIsUpEndsTheProgramAtOnce) {
    put("SETTINGS.DEF", settingsFile("E:\\gone"));
    launcher.load();
    // Minus one tells a hook that did not run from one that ran and saw no quit.
    int quitsWhileUp = -1;
    std::string writtenWhileUp;
    // Both signals arrive inside the box that Exit's own shut-down put up. The failures must reach
    // the stream once in spite of the second signal, because the text is compared exactly.
    t.dialogs.onMessage = [&](const std::string&) {
        launcher.shutDownUnattended();
        launcher.shutDownUnattended();
        quitsWhileUp = t.quit.calls;
        writtenWhileUp = unattended.str();
    };
    main("M_Exit").click();
    EXPECT_GE(quitsWhileUp, 1) << "the quit closes the box that waits";
    EXPECT_EQ(writtenWhileUp, written(missingFolderFailures("E:\\gone")));
    EXPECT_EQ(t.dialogs.messages.size(), 1u);
}

TEST_F(ShutDownPathsTest, TheCloseBoxDoesNothingWhileTheMainWindowWaitsForTheSettingsDialog) {
    startNormally();
    main("M_Settings").click();
    const int writes = t.files.writeCount();
    // With the dialog open the close box neither saves nor quits. The same call after Cancel does
    // both, so the refusal lasts only as long as the dialog.
    launcher.forms().Fragdeck.unload();
    EXPECT_EQ(t.quit.calls, 0);
    EXPECT_EQ(t.files.writeCount(), writes);
    EXPECT_TRUE(launcher.forms().Settings.visible());

    launcher.forms().Settings.control("cancel").click();
    launcher.forms().Fragdeck.unload();
    EXPECT_EQ(t.quit.calls, 1);
    EXPECT_GT(t.files.writeCount(), writes);
}

// The dialog's edits are not the settings until its OK: the end keeps to those in effect.
TEST_F(ShutDownPathsTest, WhileTheSettingsDialogIsOpenTheEndSavesAsTheConfirmedSettingsSay) {
    struct Edit {
        bool confirmedSave;
        bool savedHere;
    };
    for (const Edit edit : {Edit{true, true}, Edit{false, false}}) {
        LauncherRun run;
        // The folder exists, so a save there would succeed. FD.DEF missing from it therefore shows
        // that the edit was ignored, not that the write failed.
        run.t.files.addFolder("D:\\Elsewhere");
        run.put("SETTINGS.DEF", settingsFile(kBasedir, edit.confirmedSave));
        run.launcher.load();
        run.t.timers.fire();
        run.main("M_Settings").click();
        SettingsForm& settings = run.launcher.forms().Settings;
        // The box is set to the opposite of the confirmed setting: confirmed 1 becomes 0 and
        // FD.DEF must still appear, confirmed 0 becomes 1 and it must not.
        settings.control("save").setValue(edit.confirmedSave ? 0 : 1);
        settings.control("fd_cfgs").setText("D:\\Elsewhere");
        run.launcher.shutDownUnattended();
        EXPECT_EQ(run.t.files.fileExists(at(kBasedir, "FD.DEF")), edit.savedHere);
        EXPECT_FALSE(run.t.files.fileExists("D:\\Elsewhere\\FD.DEF"));
        EXPECT_EQ(run.t.quit.calls, 1);
    }
}

TEST_F(ShutDownPathsTest, AnEndWhileALoadWaitsForItsMessageKeepsTheOldDefault) {
    put("FD.DEF", configurationWith("dm6", "tf", 1));
    startNormally();
    main("level").insertItem("e1m1", 1);
    const std::string old = file("FD.DEF");
    // The file stops after two lines, so the load raises a message with the form only partly
    // filled, and the hook ends the program there. Saving that form would spoil FD.DEF, while the
    // lists, with the new map in them, can still be saved.
    put("broken.fdc", "3\r\nhalf\r\n");
    t.dialogs.answerNextFile(at(kBasedir, "broken.fdc"));
    t.dialogs.onMessage = [this](const std::string&) { launcher.shutDownUnattended(); };
    main("M_Load").click();
    EXPECT_EQ(file("FD.DEF"), old);
    EXPECT_EQ(file("MAPLIST.DEF"), "e1m1\r\nNone\r\n") << "the lists are whole";
    EXPECT_EQ(t.quit.calls, 1);
}

// Reading a pack asks the program to end, as a signal may while the maps are read in the
// background.
class EndingOnAPack : public MemoryFileSystem {
  public:
    std::unique_ptr<FileReader> openForReading(const std::string& path) const override {
        // The length is tested first because size() - 4 would wrap round for a shorter path. The
        // callback runs before the pack is opened, so the end is asked in the middle of the map
        // read.
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".pak") == 0) {
            ++packsRead;
            if (onPack) {
                onPack();
            }
        }
        return MemoryFileSystem::openForReading(path);
    }
    // Mutable because the count changes inside a const method.
    mutable int packsRead = 0;
    std::function<void()> onPack;
};

TEST(ShutDownDuringMapRead, TheEndStopsTheMapReadUnderWayAndDropsWhatItFound) {
    TestServices t;
    // This disk takes the place of the one in the doubles, so the services are put together by
    // hand below. The disk, the doubles and the stream are declared before the launcher and so
    // outlive it.
    EndingOnAPack files;
    files.addFolder(kBasedir);
    files.setCurrentDirectory(kBasedir);
    files.addFile(at(kBasedir, "SETTINGS.DEF"), settingsFile(kBasedir));
    for (const char* number : {"0", "1", "2"}) {
        files.addFile(std::string("C:\\Games\\Quake\\id1\\pak") + number + ".pak",
                      Pack({{std::string("maps/m") + number + ".bsp", QuakeMap(World("M"))}}));
    }
    Services services{files,    t.processes, t.secrets,  t.random, t.dialogs,
                      t.timers, t.quit,      t.pictures, t.work};
    std::ostringstream unattended;
    Launcher launcher(services, WindowsDefaultPaths(), unattended);
    launcher.load();
    t.timers.fire();
    // Set only after start-up, so that the end falls in the map read which the click below starts.
    files.onPack = [&launcher] { launcher.shutDownUnattended(); };

    launcher.forms().Fragdeck.control("randommap").click();
    // Each of the three packs holds a map. Opening the first asks for the end, and the other two
    // stay unopened.
    EXPECT_EQ(files.packsRead, 1) << "no pack read after the end began";
    EXPECT_EQ(launcher.forms().Fragdeck.control("level").text(), "None") << "nothing drawn";
    EXPECT_EQ(t.quit.calls, 1);
    EXPECT_EQ(t.dialogs.busyDepth, 0);
}

}  // namespace
}  // namespace fd::test
