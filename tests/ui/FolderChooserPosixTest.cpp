/*
 * Runs the folder chooser and the map browse over a real directory tree on a POSIX system, with
 * only the file system real and the other services doubles. The fixture builds a game folder under
 * /tmp, connects the handlers and leaves each test to open the chooser with Command2. Setting the
 * text of cd_dirlist opens a folder, and cd_OK takes the chosen one into mod. The tests centre on
 * what differs from Windows: a single drive named /, and names that count with their letter case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Forms.h"
#include "platform/posix/PosixDefaultPaths.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"
#include "ui/WindowHandlers.h"

namespace fd::test {
namespace {

// A real game folder: the executable, the base maps, a modification with its maps, a folder
// whose name differs from the modification's only in letter case, and two whose names hold a
// line break, which the chooser never offers.
class PosixBrowse : public testing::Test {
  protected:
    PosixBrowse() {
        for (const char* folder :
             {"id1/maps", "WBAND/maps", "wband", "Extra", "odd\nname", "cr\r"}) {
            std::filesystem::create_directories(game.at(folder));
        }
        PutFile(game.at("quake"), "");
        PutFile(game.at("id1/maps/e1m1.bsp"), "");
        PutFile(game.at("WBAND/maps/wb1.bsp"), "");
        forms.Settings.control("QuakeDir").setText(game.at("quake"));
        forms.Fragdeck.GAME = 1;
        ConnectWindowHandlers(forms, services);
    }

    ControlModel& main(const std::string& name) { return forms.Fragdeck.control(name); }
    ControlModel& chooser(const std::string& name) { return forms.choosedir.control(name); }

    // Members go in reverse order: the forms before the services they were connected to, and those
    // before the file system and the doubles.
    TempFolder game;
    KeepCurrentDirectory keep;
    TestServices doubles;
    PosixFileSystem files;
    Services services{files,          doubles.processes, doubles.secrets,
                      doubles.random, doubles.dialogs,   doubles.timers,
                      doubles.quit,   doubles.pictures,  doubles.work};
    Forms forms{PosixDefaultPaths()};
};

// Builds the chain from the root down: /tmp/x gives /, /tmp, /tmp/x. The root is its own parent,
// so without the break the loop would not end.
std::vector<std::string> Ancestors(const std::string& folder) {
    std::vector<std::string> chain;
    for (std::filesystem::path p = folder; !p.empty(); p = p.parent_path()) {
        chain.insert(chain.begin(), p.string());
        if (p == p.root_path()) {
            break;
        }
    }
    return chain;
}

TEST_F(PosixBrowse, TheChooserListsTheRealFoldersAndOpensAModification) {
    main("Command2").click();
    EXPECT_TRUE(doubles.dialogs.messages.empty());
    EXPECT_EQ(files.currentDirectory(), game.path());
    std::vector<std::string> expected = Ancestors(game.path());
    // The order ignores letter case, which puts id1 before WBAND; plain byte order would put it
    // after. The two folders with a line break are absent.
    for (const char* name : {"Extra", "id1", "WBAND", "wband"}) {
        expected.push_back(game.at(name));
    }
    EXPECT_EQ(chooser("cd_dirlist").list(), expected);
    EXPECT_EQ(chooser("cd_drivelist").list(), std::vector<std::string>{"/"});
    EXPECT_EQ(chooser("cd_drivelist").text(), "/");

    chooser("cd_dirlist").setText(game.at("WBAND"));
    EXPECT_EQ(chooser("cd_dirlist").list().back(), game.at("WBAND/maps"));
    EXPECT_EQ(chooser("cd_Dirtext").text(), game.at("WBAND"));
    chooser("cd_OK").click();
    EXPECT_EQ(main("mod").text(), "WBAND");
    EXPECT_FALSE(forms.choosedir.visible());
}

TEST_F(PosixBrowse, TheRootDriveOpensTheRoot) {
    main("Command2").click();
    chooser("cd_dirlist").setText(game.at("Extra"));
    chooser("cd_drivelist").setText("/");
    EXPECT_EQ(chooser("cd_drivelist").text(), "/");
    // The root is the drive shown already: the list stays where it is.
    EXPECT_EQ(chooser("cd_dirlist").text(), game.at("Extra"));
    // Unlike choosing the drive, picking / in the folder list does open it.
    chooser("cd_dirlist").setText("/");
    EXPECT_EQ(chooser("cd_dirlist").list().front(), "/");
    EXPECT_EQ(chooser("cd_Dirtext").text(), "/");
}

// The lambda takes an unsigned char because toupper is undefined for a negative char other than
// EOF.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

TEST_F(PosixBrowse, NamesCompareWithTheirCase) {
    main("Command2").click();
    // With case counting, this path lies outside the game folder although its letters match, so OK
    // refuses it and mod keeps None.
    chooser("cd_Dirtext").setText(Upper(game.path()) + "/WBAND");
    chooser("cd_OK").click();
    EXPECT_EQ(doubles.dialogs.messages,
              std::vector<std::string>{"You have to choose a folder in your Quake folder as "
                                       "modification."});
    EXPECT_EQ(main("mod").text(), "None");
    chooser("cd_Dirtext").setText(game.at("wband"));
    chooser("cd_OK").click();
    EXPECT_EQ(main("mod").text(), "wband");

    // E1M1.bsp is refused although e1m1.bsp exists in id1/maps, while wb1.bsp is found in
    // WBAND/maps.
    main("mod").setText("WBAND");
    doubles.dialogs.messages.clear();
    doubles.dialogs.answerNextFile("/elsewhere/E1M1.bsp");
    main("BrowseMap").click();
    EXPECT_EQ(main("level").text(), "None");
    EXPECT_EQ(
        doubles.dialogs.messages,
        std::vector<std::string>{"You have to choose a .bsp file in the " + game.path() +
                                 "/id1/maps/ or in the" + game.path() + "/WBAND/maps/ folder."});
    doubles.dialogs.answerNextFile("/elsewhere/wb1.bsp");
    main("BrowseMap").click();
    EXPECT_EQ(main("level").text(), "wb1");
}

}  // namespace
}  // namespace fd::test
