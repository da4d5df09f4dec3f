/*
 * Builds the settings window as a tree of named controls: two frames, one for directories and one
 * for general options, with a row of buttons below. Only the layout and the starting state are set
 * here. The Forms constructor later looks up QuakeDir, Quake2dir and fd_cfgs by name to put the
 * default paths into them, so renaming one of these means changing that code too.
 */
#include "core/Forms.h"

namespace fd {

using K = ControlKind;

SettingsForm::SettingsForm() : FormModel("Settings") {
    setCaption("Fragdeck Settings");
    // The size fits the button row exactly: the buttons end at 5640 + 375 = 6015 down, and cancel
    // ends at 3120 + 1335 = 4455 across. Moving that row means changing these numbers too.
    design(4455, 6015, BorderStyle::FixedSingle, false, true);
    add(K::Frame, "frm_Directories").caption("Directories:").at(0, 0, 4455, 3495);
    const std::string d = "frm_Directories";
    add(K::Label, "Label1", d).caption("Quake Directory and .exe file:").at(120, 240, 3135, 255);
    add(K::TextBox, "QuakeDir", d).at(120, 480, 2775, 315).tip("Path to your Quake.exe");
    add(K::CommandButton, "Command1", d)
        .caption("Browse...")
        .at(3240, 480, 1095, 375)
        .tip("Search for your Quake.exe");
    add(K::Label, "Label5", d).caption("Quake game folder (holding id1):").at(120, 840, 3135, 255);
    // Starts empty and gets no default path from Forms; as the tip says, empty stands for the
    // folder of the executable.
    add(K::TextBox, "QuakeGameDir", d)
        .at(120, 1080, 2775, 315)
        .tip("The folder that holds Quake's id1 folder; empty: the folder of Quake's executable");
    add(K::CommandButton, "Command5", d)
        .caption("Browse...")
        .at(3240, 1080, 1095, 375)
        .tip("Search for the folder that holds Quake's id1 folder");
    add(K::Label, "Label3", d).caption("Quake2 Directory and .exe file:").at(120, 1440, 3135, 255);
    add(K::TextBox, "Quake2dir", d).at(120, 1680, 2775, 315).tip("Path to your Quake2.exe");
    add(K::CommandButton, "Command3", d)
        .caption("Browse...")
        .at(3240, 1680, 1095, 375)
        .tip("Search for your Quake2.exe");
    add(K::Label, "Label6", d)
        .caption("Quake II game folder (holding baseq2):")
        .at(120, 2040, 3135, 255);
    add(K::TextBox, "Quake2GameDir", d)
        .at(120, 2280, 2775, 315)
        .tip(
            "The folder that holds Quake II's baseq2 folder; empty: the folder of Quake II's "
            "executable");
    add(K::CommandButton, "Command6", d)
        .caption("Browse...")
        .at(3240, 2280, 1095, 375)
        .tip("Search for the folder that holds Quake II's baseq2 folder");
    add(K::Label, "Label2", d)
        .caption("Directory where your Fragdeck is:")
        .at(120, 2760, 2775, 255);
    add(K::TextBox, "fd_cfgs", d)
        .at(120, 3000, 2775, 315)
        .tip("The directory where you want to save your Fragdeck configurations");
    add(K::CommandButton, "Command2", d)
        .caption("Browse...")
        .at(3240, 3000, 1095, 375)
        .tip("Search for the directory where you want to save your Fragdeck configurations");
    // Positions inside a frame count from the frame's own corner: the first box below is at 240,
    // although this frame starts at 3600.
    add(K::Frame, "Frame1").caption("Miscellanous:").at(0, 3600, 4455, 1935);
    const std::string m = "Frame1";
    add(K::CheckBox, "save", m)
        .caption("Save all settings on exit")
        .checked()
        .at(120, 240, 2775, 255)
        .tip("Save all settings you made automatically when you exit");
    add(K::CheckBox, "CloseFD", m)
        .caption("Close Fragdeck when Quake is launched")
        .checked()
        .at(120, 480, 4215, 255);
    add(K::CheckBox, "Showsplash", m)
        .caption("Show splash screen")
        .checked()
        .at(120, 720, 4215, 255)
        .tip("Show the splash screen when Fragdeck starts");
    add(K::CheckBox, "commandline", m)
        .caption("Write Commandline to file:")
        .at(120, 960, 2175, 195)
        .tip("Write the commandline with which Fragdeck starts the game to the following file");
    // Starts off to agree with the commandline box above, the only check box here that does not
    // start checked.
    add(K::TextBox, "commandfile", m).text("Commandline.txt").off().at(120, 1200, 2775, 315);
    add(K::Label, "Label4", m).caption("in the Fragdeck config-directory").at(120, 1560, 2535, 255);
    add(K::CommandButton, "Find")
        .caption("&Find")
        .at(120, 5640, 1335, 375)
        .tip("Look for installed engines and game folders in the usual places");
    add(K::CommandButton, "Command4").caption("&OK").at(1560, 5640, 1335, 375).defaultButton();
    add(K::CommandButton, "cancel").caption("&Cancel").at(3120, 5640, 1335, 375);
    // The closing button is cancel, not the default button Command4; in the dialogs with a single
    // button, OK has both roles.
    closeBy("cancel");
}

}  // namespace fd
