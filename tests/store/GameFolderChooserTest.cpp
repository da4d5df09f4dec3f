#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/SettingsFixture.h"
#include "ui/FolderChooser.h"

namespace fd::test {
namespace {

using Messages = std::vector<std::string>;

// The Settings dialog open over the disabled main window; Quake's engine where the settings
// say, its files in a store's folder on another drive.
class GameFolderChooser : public SettingsTest {
  protected:
    GameFolderChooser() {
        ConnectFolderChooser(forms, services);
        doubles.files.addFile("C:\\Games\\Quake\\Quake.exe");
        doubles.files.addFolder("D:\\Steam\\Quake\\id1");
        doubles.files.addFolder("D:\\Steam\\Quake 2\\baseq2");
        doubles.files.setCurrentDirectory(kConfigDir);
        forms.Fragdeck.GAME = 1;
        forms.Fragdeck.control("M_Settings").click();
    }

    ControlModel& chooser(const std::string& name) { return forms.choosedir.control(name); }
};

// Its OK takes the folder without the other modes' check: the engine's path may still be wrong
// while the player fills in the dialog.
TEST_F(GameFolderChooser, BrowseBesideAGameFolderPutsTheChosenFolderThere) {
    const struct {
        const char* browse;
        const char* field;
        const char* mode;
        const char* opensOn;
        const char* chosen;
    } cases[] = {
        {"Command5", "QuakeGameDir", "gamedir1", "C:\\Games\\Quake", "D:\\Steam\\Quake"},
        {"Command6", "Quake2GameDir", "gamedir2", "C:\\Games\\Quake\\Fragdeck",
         "D:\\Steam\\Quake 2"},
    };
    // Quake II's engine is nowhere: its chooser starts on the current folder.
    control("Quake2dir").setText("X:\\Nowhere\\Quake2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.browse);
        control(c.browse).click();
        EXPECT_TRUE(forms.choosedir.visible());
        EXPECT_EQ(forms.choosedir.tag(), c.mode);
        EXPECT_FALSE(forms.Settings.enabled());
        EXPECT_EQ(chooser("cd_dirlist").text(), c.opensOn);
        EXPECT_EQ(chooser("cd_Dirtext").text(), c.opensOn);
        chooser("cd_dirlist").setText(c.chosen);
        // The selected game's path, which the other modes check, is wrong meanwhile.
        control("QuakeDir").setText("X:\\Nowhere\\Quake");
        chooser("cd_OK").click();
        EXPECT_EQ(control(c.field).text(), c.chosen);
        EXPECT_FALSE(forms.choosedir.visible());
        EXPECT_TRUE(forms.Settings.enabled());
        EXPECT_FALSE(forms.Fragdeck.enabled());
        control("QuakeDir").setText("C:\\Games\\Quake\\Quake");
    }
    EXPECT_EQ(doubles.dialogs.messages, Messages{});
    EXPECT_EQ(doubles.files.writeCount(), 0);

    // Opened again, it starts on the folder now set; Cancel and an empty text keep it.
    control("Command5").click();
    EXPECT_EQ(chooser("cd_dirlist").text(), "D:\\Steam\\Quake");
    chooser("cd_dirlist").setText("D:\\Steam");
    chooser("cd_cancel").click();
    control("Command5").click();
    chooser("cd_Dirtext").setText("");
    chooser("cd_OK").click();
    EXPECT_EQ(control("QuakeGameDir").text(), "D:\\Steam\\Quake");
    EXPECT_TRUE(forms.Settings.enabled());
}

// With a game folder set, the other modes check that it holds the game's base folder.
TEST_F(GameFolderChooser, TheOtherModesCheckTheGameFoldersBaseFolder) {
    const struct {
        const char* gameFolder;
        Messages messages;
    } cases[] = {
        {"D:\\Steam\\Quake", {}},
        {"D:\\Steam\\Quake 2",
         {"The folder D:\\Steam\\Quake 2 holds no id1 folder: choose the folder the game is "
          "installed in."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameFolder);
        doubles.dialogs.messages.clear();
        control("QuakeGameDir").setText(c.gameFolder);
        control("Command2").click();
        chooser("cd_dirlist").setText("C:\\Games");
        chooser("cd_OK").click();
        EXPECT_EQ(doubles.dialogs.messages, c.messages);
        EXPECT_EQ(forms.choosedir.visible(), !c.messages.empty());
        EXPECT_EQ(control("fd_cfgs").text(), c.messages.empty() ? "C:\\Games" : kConfigDir);
        chooser("cd_cancel").click();
        control("fd_cfgs").setText(kConfigDir);
    }
    control("cancel").click();

    // The main window's chooser says so too, and opens on the current folder all the same.
    control("QuakeGameDir").setText("D:\\Steam\\Quake 2");
    doubles.dialogs.messages.clear();
    forms.Fragdeck.control("Command2").click();
    EXPECT_EQ(doubles.dialogs.messages, cases[1].messages);
    EXPECT_TRUE(forms.choosedir.visible());
    EXPECT_EQ(chooser("cd_dirlist").text(), doubles.files.currentDirectory());
    chooser("cd_cancel").click();

    // A modification is chosen below the game folder, which the chooser opens on.
    control("QuakeGameDir").setText("D:\\Steam\\Quake");
    doubles.files.addFolder("D:\\Steam\\Quake\\hipnotic");
    forms.Fragdeck.control("Command2").click();
    EXPECT_EQ(chooser("cd_dirlist").text(), "D:\\Steam\\Quake");
    chooser("cd_dirlist").setText("D:\\Steam\\Quake\\hipnotic");
    chooser("cd_OK").click();
    EXPECT_EQ(forms.Fragdeck.control("mod").text(), "hipnotic");
}

}  // namespace
}  // namespace fd::test
