/*
 * Checks the window in which the player picks a modification folder, over the in-memory Windows
 * drives of BrowseTest. Command2 opens it at the game folder; the folder list, the drive list and
 * the text field then act on one another, and OK reads the text, checks it against the game folder
 * and puts the part below it into mod. Cancel leaves mod alone. A second fixture holds back the
 * reading of folders to show the window in between. The last test covers ParentFolder by itself,
 * with both separators.
 */
#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/BrowseFixture.h"
#include "ui/FolderList.h"
#include "ui/WindowHandlers.h"

namespace fd::test {
namespace {

using Entries = std::vector<std::string>;

const char* const kSetPaths = "Please set valid paths in the settings menu first.";
const char* const kBlankRefusal =
    "The value of Modification cannot be passed to the game: it holds a blank.";

class FolderChooser : public BrowseTest {
  protected:
    // Opens a shown entry as a double click does.
    void openEntry(const std::string& path) {
        ControlModel& list = chooser("cd_dirlist");
        // A failed ASSERT returns from this helper only, so the calling test goes on with the
        // entry unopened.
        ASSERT_NE(std::find(list.list().begin(), list.list().end(), path), list.list().end())
            << path;
        list.setText(path);
    }
};

TEST_F(FolderChooser, OpensInTheGameFolderWithTheMainWindowDisabled) {
    files.addFolder("C:\\Games\\Quake\\ctf");
    // Never offered: no line of a file could hold such a name.
    files.addFolder("C:\\Games\\Quake\\odd\nname");
    files.addFolder("C:\\Games\\Quake\\cr\r");
    main("Command2").click();
    EXPECT_TRUE(forms.choosedir.visible());
    EXPECT_EQ(forms.choosedir.tag(), "mod");
    EXPECT_FALSE(forms.Fragdeck.enabled());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(files.currentDirectory(), "C:\\Games\\Quake");
    EXPECT_EQ(chooser("cd_Dirtext").text(), "C:\\Games\\Quake");
    EXPECT_EQ(chooser("cd_dirlist").text(), "C:\\Games\\Quake");
    // The folders leading to the open one come first, from the drive down, then its sub-folders
    // sorted without regard to case, so id1 stands before WBAND.
    EXPECT_EQ(chooser("cd_dirlist").list(),
              (Entries{"C:\\", "C:\\Games", "C:\\Games\\Quake", "C:\\Games\\Quake\\ctf",
                       "C:\\Games\\Quake\\id1", "C:\\Games\\Quake\\WBAND"}));
    EXPECT_EQ(chooser("cd_drivelist").list(), (Entries{"C:\\", "D:\\"}));
    EXPECT_EQ(chooser("cd_drivelist").text(), "C:\\");
}

TEST_F(FolderChooser, WalkingIntoAModificationPutsItsNameIntoMod) {
    main("Command2").click();
    openEntry("C:\\Games\\Quake\\WBAND");
    EXPECT_EQ(chooser("cd_Dirtext").text(), "C:\\Games\\Quake\\WBAND");
    EXPECT_EQ(chooser("cd_dirlist").list(),
              (Entries{"C:\\", "C:\\Games", "C:\\Games\\Quake", "C:\\Games\\Quake\\WBAND",
                       "C:\\Games\\Quake\\WBAND\\maps"}));
    chooser("cd_OK").click();
    EXPECT_EQ(main("mod").text(), "WBAND");
    EXPECT_FALSE(forms.choosedir.visible());
    EXPECT_TRUE(forms.Fragdeck.enabled());
    EXPECT_TRUE(messages().empty());
}

struct OkCase {
    int game;
    const char* chosen;
    const char* mod;      // mod afterwards
    const char* message;  // "" when accepted
};

TEST_F(FolderChooser, OkTakesThePathBelowTheGameFolder) {
    const char* const quakeOnly =
        "You have to choose a folder in your Quake folder as modification.";
    const std::vector<OkCase> cases = {
        {1, "C:\\Games\\Quake\\WBAND", "WBAND", ""},
        // Windows names ignore letter case.
        {1, "c:\\games\\quake\\wband", "wband", ""},
        {1, "C:\\Games\\Quake\\WBAND\\maps", "WBAND\\maps", ""},
        {1, "C:\\Games\\Quake\\", "None", ""},
        {1, "C:\\Games\\Quake", "start", quakeOnly},
        {1, "C:\\Games", "start", quakeOnly},
        {1, "", "start", quakeOnly},
        {2, "C:\\Games\\Quake\\WBAND", "start",
         "You have to choose a folder in your Quake2 folder as modification."},
        {2, "C:\\Games\\Quake2\\ctf", "ctf", ""},
        {1, "C:\\Games\\Quake\\odd\nname", "start",
         "You have to choose a folder whose name holds no line break."},
        // The game's command line is split at blanks.
        {1, "C:\\Games\\Quake\\good mod", "start", kBlankRefusal},
        {1, "C:\\Games\\Quake\\WBAND\\sub maps", "start", kBlankRefusal},
        {2, "C:\\Games\\Quake2\\ctf ", "start", kBlankRefusal},
    };
    for (const OkCase& c : cases) {
        const std::string label = std::string(c.chosen) + " under game " + std::to_string(c.game);
        selectGame(c.game);
        // start is a value no row chooses, so None as a result differs from a field left
        // untouched.
        main("mod").setText("start");
        main("Command2").click();
        doubles.dialogs.messages.clear();
        chooser("cd_Dirtext").setText(c.chosen);
        chooser("cd_OK").click();
        EXPECT_EQ(main("mod").text(), c.mod) << label;
        const bool refused = *c.message != '\0';
        EXPECT_EQ(messages(), refused ? Entries{c.message} : Entries{}) << label;
        // A refusal keeps the chooser open with the main window still disabled, so the player can
        // pick again.
        EXPECT_EQ(forms.choosedir.visible(), refused) << label;
        EXPECT_EQ(forms.Fragdeck.enabled(), !refused) << label;
        chooser("cd_cancel").click();
    }
}

// Only the part below the game folder goes to the game.
TEST_F(FolderChooser, AGameFolderWithBlanksOffersAndTakesItsModifications) {
    files.addFile("C:\\My Games\\Quake\\Quake.exe");
    files.addFolder("C:\\My Games\\Quake\\id1");
    files.addFolder("C:\\My Games\\Quake\\ctf");
    forms.Settings.control("QuakeDir").setText("C:\\My Games\\Quake\\Quake");
    main("Command2").click();
    openEntry("C:\\My Games\\Quake\\ctf");
    chooser("cd_OK").click();
    EXPECT_EQ(main("mod").text(), "ctf");
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(forms.choosedir.visible());
}

TEST_F(FolderChooser, AGamePathWithoutFilesIsToldAtOpeningAndRefusedAtOk) {
    files.addFolder("C:\\Empty\\id1");
    ASSERT_TRUE(files.setCurrentDirectory("C:\\Games"));
    // Three ways to have no game: a drive that does not exist, a folder without Quake.exe, and a
    // bare name that matches a folder in C:\Games but no executable.
    for (const char* path : {"X:\\Nowhere\\Quake", "C:\\Empty\\Quake", "Quake"}) {
        forms.Settings.control("QuakeDir").setText(path);
        doubles.dialogs.messages.clear();
        main("Command2").click();
        EXPECT_EQ(messages(), Entries{kSetPaths}) << path;
        EXPECT_TRUE(forms.choosedir.visible()) << path;
        // With no game folder to start from, the chooser opens in the current directory.
        EXPECT_EQ(chooser("cd_Dirtext").text(), files.currentDirectory()) << path;
        chooser("cd_OK").click();
        EXPECT_EQ(messages(), (Entries{kSetPaths, kSetPaths})) << path;
        EXPECT_TRUE(forms.choosedir.visible()) << path;
        EXPECT_EQ(main("mod").text(), "None") << path;
        chooser("cd_cancel").click();
    }
}

TEST_F(FolderChooser, CancelGoesBackToTheOpenerAndChangesNothing) {
    main("Command2").click();
    openEntry("C:\\Games\\Quake\\WBAND");
    chooser("cd_cancel").click();
    EXPECT_FALSE(forms.choosedir.visible());
    EXPECT_TRUE(forms.Fragdeck.enabled());
    EXPECT_EQ(main("mod").text(), "None");

    // With Settings on screen as well, cancel enables that window and leaves the main one
    // disabled, so the opener is not taken to be the main window in every case.
    forms.Settings.show();
    forms.Settings.disable();
    forms.Fragdeck.disable();
    forms.choosedir.show();
    chooser("cd_cancel").click();
    EXPECT_TRUE(forms.Settings.enabled());
    EXPECT_FALSE(forms.Fragdeck.enabled());
    EXPECT_FALSE(forms.choosedir.visible());
}

TEST_F(FolderChooser, TheDriveListOpensADriveThatCanBeRead) {
    main("Command2").click();
    chooser("cd_drivelist").setText("D:\\");
    EXPECT_EQ(chooser("cd_dirlist").text(), "D:\\");
    EXPECT_EQ(chooser("cd_dirlist").list(), (Entries{"D:\\", "D:\\Downloads"}));
    EXPECT_EQ(chooser("cd_Dirtext").text(), "D:\\");

    // The typed text shows whether a failed change touches anything: E: holds nothing, so the
    // drive list returns to D: and the text stays.
    chooser("cd_Dirtext").setText("typed");
    chooser("cd_drivelist").setText("E:\\");
    EXPECT_EQ(chooser("cd_drivelist").text(), "D:\\");
    EXPECT_EQ(chooser("cd_dirlist").text(), "D:\\");
    EXPECT_EQ(chooser("cd_Dirtext").text(), "typed");

    openEntry("D:\\Downloads");
    openEntry("D:\\");
    EXPECT_EQ(chooser("cd_Dirtext").text(), "D:\\");
}

TEST_F(FolderChooser, AClickOnTheListPutsItsOpenFolderBackIntoTheText) {
    main("Command2").click();
    openEntry("C:\\Games\\Quake\\id1");
    // The text alone changes here; the list still has id1 open, and the click copies that over the
    // typed path.
    chooser("cd_Dirtext").setText("C:\\Elsewhere");
    chooser("cd_dirlist").click();
    EXPECT_EQ(chooser("cd_Dirtext").text(), "C:\\Games\\Quake\\id1");
}

TEST_F(FolderChooser, AnEntryThatVanishedOpensTheNearestFolderAboveIt) {
    files.addFolder("C:\\Games\\Quake\\WBAND\\maps\\old");
    main("Command2").click();
    openEntry("C:\\Games\\Quake\\WBAND");
    files.removeFolder("C:\\Games\\Quake\\WBAND\\maps");
    // Set directly and not through openEntry, which would fail because old is not in the list.
    // Both old and maps are gone, so the climb ends at WBAND, which then has no sub-folders and
    // stands last.
    chooser("cd_dirlist").setText("C:\\Games\\Quake\\WBAND\\maps\\old");
    EXPECT_EQ(chooser("cd_dirlist").text(), "C:\\Games\\Quake\\WBAND");
    EXPECT_EQ(chooser("cd_Dirtext").text(), "C:\\Games\\Quake\\WBAND");
    EXPECT_EQ(chooser("cd_dirlist").list().back(), "C:\\Games\\Quake\\WBAND");
}

// Work held back until the test lets it run, as a slow folder holds back its listing.
class HeldWork : public BackgroundWork {
  public:
    void run(std::function<void()> work, std::function<void()> done) override {
        held_.emplace_back(std::move(work), std::move(done));
    }
    size_t waiting() const { return held_.size(); }
    // The oldest work and its end, as the window's thread receives it.
    void finishOldest() {
        // The pair leaves the queue before it runs, so a run() called from either function adds
        // behind the rest. At least one must be waiting, as front() on an empty deque is
        // undefined.
        auto [work, done] = std::move(held_.front());
        held_.pop_front();
        work();
        done();
    }

  private:
    std::deque<std::pair<std::function<void()>, std::function<void()>>> held_;
};

// Has forms and services of its own beside the inherited ones: the same files and doubles, but
// with HeldWork doing the background work. Whatever a test sets on the inherited forms does not
// reach slowForms.
class FolderListing : public BrowseTest {
  protected:
    FolderListing() { ConnectWindowHandlers(slowForms, slowServices); }

    ControlModel& list() { return slowForms.choosedir.control("cd_dirlist"); }

    HeldWork work;
    Forms slowForms;
    Services slowServices{files,          doubles.processes, doubles.secrets,
                          doubles.random, doubles.dialogs,   doubles.timers,
                          doubles.quit,   doubles.pictures,  work};
};

// While a folder is read the chooser shows the folders above it and works on: another folder
// can be opened, whose sub-folders then show, and the earlier listing that ends later changes
// nothing.
TEST_F(FolderListing, TheChooserWorksOnWhileAFolderIsRead) {
    // The base fixture chose the game on its own forms only.
    slowForms.Fragdeck.GAME = 1;
    slowForms.Fragdeck.control("Command2").click();
    ASSERT_EQ(work.waiting(), 1u);
    EXPECT_TRUE(slowForms.choosedir.visible());
    EXPECT_EQ(list().list(), (Entries{"C:\\", "C:\\Games", "C:\\Games\\Quake"}));
    EXPECT_EQ(slowForms.choosedir.control("cd_Dirtext").text(), "C:\\Games\\Quake");
    EXPECT_EQ(doubles.dialogs.busyDepth, 1);

    list().setText("C:\\Games");
    ASSERT_EQ(work.waiting(), 2u);
    EXPECT_EQ(slowForms.choosedir.control("cd_Dirtext").text(), "C:\\Games");
    // This listing is for C:\Games\Quake, which is no longer the open folder, so its sub-folders
    // are left out.
    work.finishOldest();
    EXPECT_EQ(list().list(), (Entries{"C:\\", "C:\\Games"})) << "the first folder's listing";
    work.finishOldest();
    EXPECT_EQ(list().list(),
              (Entries{"C:\\", "C:\\Games", "C:\\Games\\Quake", "C:\\Games\\Quake2"}));
    EXPECT_EQ(doubles.dialogs.busyDepth, 0);

    slowForms.choosedir.control("cd_cancel").click();
    EXPECT_FALSE(slowForms.choosedir.visible());
    EXPECT_TRUE(slowForms.Fragdeck.enabled());
}

struct ParentCase {
    const char* folder;
    const char* parent;
};

TEST(FolderPaths, ParentsEndAtTheRoot) {
    const std::vector<ParentCase> windows = {
        {"C:\\Games\\Quake", "C:\\Games"},
        {"C:\\Games\\Quake\\", "C:\\Games"},
        {"C:\\Games", "C:\\"},
        {"C:\\", "C:\\"},
        {"C:", "C:"},
        {"Quake", "Quake"},
    };
    for (const ParentCase& c : windows) {
        EXPECT_EQ(ParentFolder(c.folder, '\\'), c.parent) << c.folder;
    }
    const std::vector<ParentCase> posix = {
        {"/usr/local/games", "/usr/local"}, {"/usr/", "/"}, {"/", "/"}, {"//", "/"}};
    for (const ParentCase& c : posix) {
        EXPECT_EQ(ParentFolder(c.folder, '/'), c.parent) << c.folder;
    }
}

}  // namespace
}  // namespace fd::test
