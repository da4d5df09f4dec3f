/*
 * Drives the folder chooser that the Settings dialog opens for its configuration folder. Command2
 * opens it, its list or text picks a folder, and cd_OK or cd_cancel closes it; fd_cfgs in the
 * dialog shows whether the choice was taken. The three windows are stacked, so the tests also
 * follow which of them is enabled. Files, the current directory and messages go to the doubles,
 * where they can be read back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/SettingsFixture.h"
#include "ui/FolderChooser.h"

namespace fd::test {
namespace {

// The Settings dialog open over the disabled main window, with Quake installed.
class ConfigFolderChooser : public SettingsTest {
  protected:
    // The folders and the current directory are in place before M_Settings is clicked, so the
    // dialog and the chooser find them when they open.
    ConfigFolderChooser() {
        ConnectFolderChooser(forms, services);
        doubles.files.addFile("C:\\Games\\Quake\\Quake.exe");
        doubles.files.addFolder("C:\\Games\\Quake\\Fragdeck\\configs");
        doubles.files.setCurrentDirectory(kConfigDir);
        forms.Fragdeck.GAME = 1;
        forms.Fragdeck.control("M_Settings").click();
    }

    ControlModel& chooser(const std::string& name) { return forms.choosedir.control(name); }
};

TEST_F(ConfigFolderChooser, OpensOnTheCurrentFolderOverTheDisabledDialog) {
    control("Command2").click();
    EXPECT_TRUE(forms.choosedir.visible());
    EXPECT_EQ(forms.choosedir.tag(), "cfgdir");
    EXPECT_FALSE(forms.Settings.enabled());
    EXPECT_FALSE(forms.Fragdeck.enabled());
    EXPECT_EQ(chooser("cd_Dirtext").text(), kConfigDir);
    // The list is the path from the drive down, one full folder name to a row, with configs at its
    // end.
    EXPECT_EQ(chooser("cd_dirlist").list(),
              (std::vector<std::string>{"C:\\", "C:\\Games", "C:\\Games\\Quake",
                                        "C:\\Games\\Quake\\Fragdeck",
                                        "C:\\Games\\Quake\\Fragdeck\\configs"}));
}

TEST_F(ConfigFolderChooser, OkPutsTheChosenFolderIntoTheDialog) {
    control("Command2").click();
    chooser("cd_dirlist").setText("C:\\Games\\Quake\\Fragdeck\\configs");
    chooser("cd_OK").click();
    EXPECT_EQ(control("fd_cfgs").text(), "C:\\Games\\Quake\\Fragdeck\\configs");
    EXPECT_FALSE(forms.choosedir.visible());
    EXPECT_TRUE(forms.Settings.enabled());
    // Only the chooser has closed; Settings is still open, so the main window stays disabled.
    EXPECT_FALSE(forms.Fragdeck.enabled());
    EXPECT_TRUE(doubles.dialogs.messages.empty());
    // OK also makes the Quake folder the current directory, not the chosen one.
    EXPECT_EQ(doubles.files.currentDirectory(), "C:\\Games\\Quake");
    // Nothing is written before the dialog's own OK.
    EXPECT_EQ(doubles.files.writeCount(), 0);
}

// OK with an empty text counts as no choice: the chooser closes without a message and fd_cfgs
// keeps its folder.
TEST_F(ConfigFolderChooser, AnEmptyTextLeavesTheFolderAsItWas) {
    control("Command2").click();
    chooser("cd_Dirtext").setText("");
    chooser("cd_OK").click();
    EXPECT_EQ(control("fd_cfgs").text(), kConfigDir);
    EXPECT_FALSE(forms.choosedir.visible());
    EXPECT_TRUE(forms.Settings.enabled());
}

TEST_F(ConfigFolderChooser, TheQuakePathMustBeValidHereToo) {
    // The path is broken in the dialog before the chooser opens. OK then refuses even a folder
    // that exists, tells the user and stays open, so cancel is the way out.
    control("QuakeDir").setText("X:\\Nowhere\\Quake");
    control("Command2").click();
    chooser("cd_dirlist").setText("C:\\Games\\Quake\\Fragdeck\\configs");
    chooser("cd_OK").click();
    EXPECT_EQ(doubles.dialogs.messages,
              std::vector<std::string>{"Please set valid paths in the settings menu first."});
    EXPECT_TRUE(forms.choosedir.visible());
    EXPECT_EQ(control("fd_cfgs").text(), kConfigDir);
    chooser("cd_cancel").click();
    EXPECT_TRUE(forms.Settings.enabled());
    EXPECT_EQ(control("fd_cfgs").text(), kConfigDir);
}

TEST_F(ConfigFolderChooser, LaterUsesKeepTheListWhereItWasLeft) {
    control("Command2").click();
    chooser("cd_dirlist").setText("C:\\Games\\Quake\\Fragdeck\\configs");
    chooser("cd_cancel").click();
    // The current directory moves between the two uses to show which part follows it: the text
    // starts again from C:\Games, while the list still stands on the configs folder picked before
    // the cancel.
    doubles.files.setCurrentDirectory("C:\\Games");
    control("Command2").click();
    EXPECT_EQ(chooser("cd_Dirtext").text(), "C:\\Games");
    EXPECT_EQ(chooser("cd_dirlist").text(), "C:\\Games\\Quake\\Fragdeck\\configs");
}

}  // namespace
}  // namespace fd::test
