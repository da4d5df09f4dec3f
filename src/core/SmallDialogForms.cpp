/*
 * Defines the smaller dialogs and ties the program's windows together in Forms. The Disable,
 * Advanced, Aboutplug, choosedir, Splash and About models are filled by local functions that the
 * Forms constructor calls, while DmflagsForm and FlagWindowForm build themselves in their own
 * constructors. Code elsewhere reaches a window through a member of Forms or by its name through
 * form(), which searches the list that all() returns. Control names serve as lookup keys, so they
 * matter more than the captions.
 */
#include <stdexcept>

#include "core/Forms.h"

namespace fd {

using K = ControlKind;

namespace {

// Builds the dialog of things to switch off. The alt_tab box and the auto-download group start
// hidden, so at first only the three upper boxes and OK show.
void defineDisable(FormModel& f) {
    f.setCaption("Disable");
    f.design(3150, 3165, BorderStyle::FixedSingle);
    f.add(K::Frame, "frm_disable").caption("Disable:").at(0, 0, 3135, 2655);
    const std::string c = "frm_disable";
    f.add(K::CheckBox, "cd_nocd", c)
        .caption("Disable CD music")
        .at(120, 240, 2295, 195)
        .tip("Disable CD music");
    f.add(K::CheckBox, "s_initsound", c)
        .caption("Disable sound effects")
        .at(120, 480, 2415, 195)
        .tip("Disable sound effects");
    f.add(K::CheckBox, "particles", c)
        .caption("Disable particles")
        .at(120, 720, 2415, 195)
        .tip("Disable particles (ie. rocket trails, blood, etc.)");
    f.add(K::CheckBox, "alt_tab", c)
        .caption("Disable ALT-TAB to exit to Windows")
        .hidden()
        .at(120, 960, 2895, 195);
    // The frame and the autodown box are siblings under frm_disable, both with their top at 1200.
    // Because the box is not a child of this frame, it needs its own hidden() call, and code that
    // shows the group has to show both.
    f.add(K::Frame, "Frm_autodown", c)
        .caption("Disable auto-download")
        .hidden()
        .at(120, 1200, 2895, 1335);
    // Drawn over the frame's caption, so it is defined after the frame.
    f.add(K::CheckBox, "autodown", c)
        .caption("Disable any downloads")
        .hidden()
        .at(240, 1200, 1935, 195)
        .tip("Disable auto-download for maps, etc. that you don't have");
    const std::string a = "Frm_autodown";
    // The four ad_ boxes are children of the hidden frame and have no hidden() of their own. Their
    // tops count from the frame: 240 here is 1200 + 240 = 1440 within frm_disable.
    f.add(K::CheckBox, "ad_player", a)
        .caption("Disable playermodel download")
        .at(120, 240, 2535, 195);
    f.add(K::CheckBox, "ad_model", a).caption("Disable model download").at(120, 480, 2655, 195);
    f.add(K::CheckBox, "ad_sound", a).caption("Disable sound download").at(120, 720, 2295, 195);
    f.add(K::CheckBox, "ad_map", a).caption("Disable map download").at(120, 960, 2175, 195);
    f.add(K::CommandButton, "Ok").caption("&OK").at(0, 2760, 1335, 375).defaultButton();
    f.closeBy("Ok");
}

// Lays out four pairs of label and combo box in two columns, at 0 and 2040. Each is 1695 wide, so
// the right column ends at 3735, just inside the form's 3750.
void defineAdvanced(FormModel& f) {
    f.setCaption("Advanced server settings");
    f.design(3750, 1695, BorderStyle::FixedSingle);
    f.add(K::Label, "Label_gravity").caption("Gravity:").at(0, 120, 1695, 255);
    // In these combo boxes the starting text repeats the first list entry letter for letter, so a
    // changed default has to be edited in both places.
    f.add(K::ComboBox, "gravity")
        .text("default(800)")
        .list({"default(800)", "200", "400", "600", "1000", "1400", "1800"})
        .at(0, 360, 1695, 315);
    f.add(K::Label, "Label_friction").caption("Friction:").at(2040, 120, 1695, 255);
    f.add(K::ComboBox, "friction")
        .text("default(4)")
        .list({"default(4)", "1", "2", "3", "6", "8", "10"})
        .at(2040, 360, 1695, 315);
    f.add(K::Label, "label_accelerate").caption("Acceleration:").at(0, 720, 1695, 255);
    f.add(K::ComboBox, "accelerate")
        .text("default(10)")
        .list({"default(10)", "5", "15", "20", "25", "30"})
        .at(0, 960, 1695, 315)
        .tip("acceleration of all objects");
    f.add(K::Label, "Label_maxspeed").caption("Player speed:").at(2040, 720, 1695, 255);
    f.add(K::ComboBox, "maxspeed")
        .text("default(320)")
        .list({"default(320)", "400", "500", "600", "700"})
        .at(2040, 960, 1695, 315)
        .tip("Maximum speed at which the players will move");
    f.add(K::CommandButton, "Command4").caption("&OK").at(1200, 1320, 1335, 375).defaultButton();
    f.closeBy("Command4");
}

// Builds the plug-in information window in its state without a plug-in: the title label has no
// caption, the picture is hidden and the text area holds kNoPluginText.
void defineAboutPlugin(FormModel& f) {
    f.setCaption("About Plug-in");
    f.design(4680, 3105, BorderStyle::FixedSingle);
    f.add(K::Label, "Label1")
        .at(120, 120)
        .font("MS Sans Serif", 13.5)
        .colours(SystemColour::DarkShadow);
    f.add(K::PictureBox, "Pic").at(120, 480, 1335, 1335).hidden();
    f.add(K::TextBox, "Textarea")
        .text(std::string(kNoPluginText))
        .multiLine()
        .scrollBars()
        .readOnly()
        .colours(SystemColour::Default, SystemColour::ActiveBorder)
        .at(1560, 480, 3015, 2535);
    // The name, not the caption, identifies this button to closeBy and to other lookups; the
    // player sees it as OK.
    f.add(K::CommandButton, "unloadplugin").caption("&OK").at(120, 2640, 1335, 375).defaultButton();
    f.closeBy("unloadplugin");
}

// Builds the folder chooser. The start folder goes into both the text box and the directory list,
// so the two agree before the player picks anything; the drive list gets no starting value here.
void defineChooser(FormModel& f, const std::string& start) {
    f.setCaption("Choose Directory");
    f.design(3375, 3750, BorderStyle::FixedSingle);
    f.add(K::TextBox, "cd_Dirtext")
        .text(start)
        .at(120, 120, 3135, 285)
        .tip("The currently chosen directory");
    f.add(K::DirectoryList, "cd_dirlist").text(start).at(120, 480, 1815, 2790);
    f.add(K::DriveList, "cd_drivelist").at(120, 3360, 1815, 315);
    f.add(K::CommandButton, "cd_OK").caption("&OK").at(2160, 480, 1095, 375);
    f.add(K::CommandButton, "cd_cancel").caption("&Cancel").at(2160, 960, 1095, 375);
    // Only cancel is named as the closing button; cd_OK is not, so what it does has to be attached
    // elsewhere.
    f.closeBy("cd_cancel");
}

// Builds the splash window, which has no border, no caption and no button. No closeBy call is
// made, so closing it is left to other code; Timer1 is defined without an interval.
void defineSplash(FormModel& f) {
    f.design(4365, 1890, BorderStyle::None, false);
    f.placeAt(Placement::CenterScreen);
    f.add(K::Timer, "Timer1").hidden();
    f.add(K::Frame, "Frame1").at(120, 60, 2235, 1665);
    f.add(K::Image, "Image1", "Frame1").picture(":/fragdeck/logo").at(120, 240, 1980, 1290);
    f.add(K::Label, "Label1")
        .caption("Fragdeck")
        .font("MS Sans Serif", 13.5)
        .colours(SystemColour::WindowFrame)
        .at(2400, 120, 1965, 375);
    f.add(K::Label, "Label2").caption("Version 1.9").at(2400, 480, 1215, 255);
    f.add(K::Label, "Label4").caption("by").at(2400, 1200, 615, 255);
    f.add(K::Label, "Label3").caption("the Fragdeck project").at(2400, 1440, 1935, 255);
}

// Builds the about window from fixed texts. The version text appears here and again in
// defineSplash, so the two have to be changed together.
void defineAbout(FormModel& f) {
    f.setCaption("About Fragdeck");
    f.design(4680, 3855, BorderStyle::FixedDialog, false);
    f.placeAt(Placement::Fixed, 2850, 1830);
    const char* credit = "Graphic by the Fragdeck project";
    f.add(K::Label, "About_Title")
        .caption("Fragdeck")
        .font("MS Sans Serif", 13.5, true)
        .at(120, 120, 2235, 465);
    f.add(K::Label, "About_Version").caption("Version 1.9").at(120, 600, 2205, 225);
    f.add(K::Label, "Label5").caption("Released December 2026").at(120, 840, 2295, 255);
    f.add(K::Label, "About_Description")
        .caption("Author: the Fragdeck project")
        .at(120, 1080, 2355, 210);
    // The project keeps no mailbox: questions and faults go to its home page.
    f.add(K::Label, "Label1").caption("Email: none, see the home page").at(120, 1320, 2055, 255);
    f.add(K::Image, "Picture1").picture(":/fragdeck/logo").tip(credit).at(2640, 75, 1980, 1290);
    f.add(K::Label, "Label2").caption("Check out my Quake1 Deathmatch TC").at(480, 1680, 3735, 255);
    f.add(K::Image, "Picture2").picture(":/fragdeck/banner").tip(credit).at(480, 1920, 4110, 585);
    f.add(K::Label, "Label3").caption("and get").at(480, 2520, 615, 255);
    f.add(K::Label, "Label7").caption("- the latest version of Fragdeck").at(1080, 2520, 3015, 255);
    f.add(K::Label, "Label6").caption("- info on Warbands ][").at(1080, 2760, 2895, 255);
    f.add(K::Label, "Label8").caption("- other useful stuff").at(1080, 3000, 3015, 255);
    f.add(K::Label, "Label4")
        .caption("at https://github.com/fragdeck/fragdeck")
        .at(480, 3240, 3735, 255);
    // The only button takes both the default and the cancel role, so either way of answering the
    // dialog ends at cmdOK.
    f.add(K::CommandButton, "cmdOK")
        .caption("&OK")
        .at(1800, 3480, 1260, 345)
        .defaultButton()
        .cancelButton();
    f.closeBy("cmdOK");
}

}  // namespace

// Builds the deathmatch flags window from a table with one row per flag. The bit value becomes
// part of the control's name, so 2048 gives dmflag2048, and code that knows a bit can find its box
// without a second table.
DmflagsForm::DmflagsForm() : FormModel("dmflags") {
    struct Box {
        // An int, since the largest flag, 32768, is one more than an int16_t can hold.
        int bit;
        int16_t left, top, width;
        const char* caption;
        const char* tip;
    };
    // Rows stand in screen order, not in order of bits: 2 comes before 1, and 2048 is third. Tops
    // go up in steps of 240, and the last two rows start a second column at 2880. No row uses the
    // value 32.
    static const Box boxes[] = {
        {2, 120, 240, 2295, "No items", "Disable all items in levels"},
        {1, 120, 480, 2535, "No health", "Disable health in levels"},
        {2048, 120, 720, 2655, "No armor", "Disable armor in levels"},
        {4, 120, 960, 4095, "Weapons stay", "Weapons stay when picked up, like in coop mode"},
        {8, 120, 1200, 4095, "No falling damage", "Disable falling damage"},
        {16, 120, 1440, 4095, "Instant use of powerups",
         "Powerups are used when they are picked up"},
        {64, 120, 1680, 2175, "Teams by player skin", "Players with the same skin form a team"},
        {128, 120, 1920, 2055, "Teams by playermodel", "Players with the same model form a team"},
        {256, 120, 2160, 2415, "No friendly fire", "Disable friendly fire"},
        {512, 120, 2400, 2295, "Spawn farthest",
         "Respawn as far away to other players as possible "},
        {1024, 120, 2640, 2295, "Force respawn", "Respawn even if no buttons are hit"},
        {4096, 120, 2880, 2295, "Allow exit", "Allow players to exit the levels"},
        {8192, 120, 3120, 2295, "Infinite ammo", "Unlimited ammo for all weapons"},
        {16384, 2880, 240, 2295, "Quad drop",
         "If a player has Quad damage and dies he drops the quad damage like a backpack"},
        {32768, 2880, 480, 2295, "Fixed FOV", "Fixed FOV(No Zoom)"},
    };
    setCaption("Deathmatch flags");
    design(5310, 4035, BorderStyle::FixedSingle, false);
    add(K::Frame, "frm_dmflags").caption("Quake2 Deathmatch flags:").at(0, 0, 5295, 3495);
    for (const Box& b : boxes) {
        // The number in the name must stay the plain decimal bit value; the position in the table
        // plays no part, so rows can be reordered freely.
        add(K::CheckBox, "dmflag" + std::to_string(b.bit), "frm_dmflags")
            .caption(b.caption)
            .at(b.left, b.top, b.width, 195)
            .tip(b.tip);
    }
    add(K::Label, "Label8", "frm_dmflags").caption("Dmflags var:").at(2880, 2880, 1215, 255);
    // The text "0" fits the starting state, in which none of the boxes is checked.
    add(K::StatusBar, "dmflagsvar", "frm_dmflags").simpleText("0").at(2880, 3120, 1215, 255);
    add(K::CommandButton, "Command4").caption("&OK").at(120, 3600, 1335, 375).defaultButton();
    closeBy("Command4");
}

// Builds one numbered flag window with a pool of blank check boxes. The number goes into both the
// form's name and the frame's: 2 gives flagwindow2 and frm_fw2.
FlagWindowForm::FlagWindowForm(int number) : FormModel("flagwindow" + std::to_string(number)) {
    const std::string frame = "frm_fw" + std::to_string(number);
    setCaption(name());
    // The form and its boxes start with the same kFree tag, marking them as not yet taken.
    setTag(kFree);
    if (number == 1) {
        design(4710, 3315, BorderStyle::FixedSingle, false);
    } else {
        design(4680, 3285, BorderStyle::FixedSingle, true);
    }
    add(K::Frame, frame).at(0, 0, 4695, 2775);
    // The boxes share the name Check1 and differ only by index, from 0 to kFlagBoxes - 1. They
    // start hidden and without a position, so whoever takes one from the pool has to place,
    // caption and show it.
    for (int16_t i = 0; i < kFlagBoxes; ++i) {
        add(K::CheckBox, "Check1", frame, i).caption("Check1").hidden().tag(kFree).poolMember();
        // Pushed in index order, so boxes_[i] is the box Check1 with index i. These are plain
        // pointers to controls of this form: they hold only while the controls stay where they are
        // in memory, even when more are added, as happens just below.
        boxes_.push_back(&control("Check1", i));
    }
    add(K::CommandButton, "ok").caption("&OK").at(120, 2880, 1215, 375).defaultButton();
    closeBy("ok");
}

// The members are already constructed when this body runs, so Settings has its controls and the
// lookups by name can find them. The other forms handled here get their controls from the define
// functions, each of which must run once only, since it adds controls.
Forms::Forms(const DefaultPaths& paths) {
    Settings.control("QuakeDir").setText(paths.quake);
    Settings.control("Quake2dir").setText(paths.quake2);
    Settings.control("fd_cfgs").setText(paths.configDir);
    defineDisable(Disable);
    defineAdvanced(Advanced);
    defineAboutPlugin(Aboutplug);
    defineChooser(choosedir, paths.chooserStart);
    defineSplash(Splash);
    defineAbout(About);
}

// The values are matched by position, so their order has to follow DefaultPaths: Quake, Quake II,
// the configuration folder, then the chooser's start. The first two name the program itself within
// its folder, not the folder alone.
DefaultPaths WindowsDefaultPaths() {
    return {"C:\\Games\\Quake\\Quake", "C:\\Games\\Quake2\\Quake2", "C:\\Games\\Quake\\Fragdeck",
            "C:\\Games\\Quake\\"};
}

// Gives pointers to the members, not copies, so they are valid only as long as this Forms object.
// A new window has to be listed here, or form() will not find it.
std::vector<FormModel*> Forms::all() {
    return {&Fragdeck,    &Settings,  &Disable,   &Advanced, &dmflags, &flagwindow1,
            &flagwindow2, &Aboutplug, &choosedir, &Splash,   &About};
}

FormModel& Forms::form(const std::string& name) {
    for (FormModel* f : all()) {
        if (f->name() == name) {
            return *f;
        }
    }
    throw std::out_of_range("no form " + name);
}

}  // namespace fd
