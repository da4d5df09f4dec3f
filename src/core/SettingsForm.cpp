#include "core/Forms.h"

namespace fd {

using K = ControlKind;

SettingsForm::SettingsForm() : FormModel("Settings") {
    setCaption("Fragdeck Settings");
    design(4455, 4815, BorderStyle::FixedSingle, false, true);
    add(K::Frame, "frm_Directories").caption("Directories:").at(0, 0, 4455, 2295);
    const std::string d = "frm_Directories";
    add(K::Label, "Label1", d).caption("Quake Directory and .exe file:").at(120, 240, 3135, 255);
    add(K::TextBox, "QuakeDir", d).at(120, 480, 2775, 315).tip("Path to your Quake.exe");
    add(K::CommandButton, "Command1", d)
        .caption("Browse...")
        .at(3240, 480, 1095, 375)
        .tip("Search for your Quake.exe");
    add(K::Label, "Label3", d).caption("Quake2 Directory and .exe file:").at(120, 840, 3135, 255);
    add(K::TextBox, "Quake2dir", d).at(120, 1080, 2775, 315).tip("Path to your Quake2.exe");
    add(K::CommandButton, "Command3", d)
        .caption("Browse...")
        .at(3240, 1080, 1095, 375)
        .tip("Search for your Quake2.exe");
    add(K::Label, "Label2", d)
        .caption("Directory where your Fragdeck is:")
        .at(120, 1560, 2775, 255);
    add(K::TextBox, "fd_cfgs", d)
        .at(120, 1800, 2775, 315)
        .tip("The directory where you want to save your Fragdeck configurations");
    add(K::CommandButton, "Command2", d)
        .caption("Browse...")
        .at(3240, 1800, 1095, 375)
        .tip("Search for the directory where you want to save your Fragdeck configurations");
    add(K::Frame, "Frame1").caption("Miscellanous:").at(0, 2400, 4455, 1935);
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
    add(K::TextBox, "commandfile", m).text("Commandline.txt").off().at(120, 1200, 2775, 315);
    add(K::Label, "Label4", m).caption("in the Fragdeck config-directory").at(120, 1560, 2535, 255);
    add(K::CommandButton, "Command4").caption("&OK").at(1560, 4440, 1335, 375).defaultButton();
    add(K::CommandButton, "cancel").caption("&Cancel").at(3120, 4440, 1335, 375);
    closeBy("cancel");
}

}  // namespace fd
