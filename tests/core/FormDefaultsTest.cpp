/*
 * Holds the state that a fresh Forms must have before anything is loaded: texts, values, flags,
 * tags, lists and, for the settings dialog, the layout. A table of expected defaults is compared
 * control by control, with shown() and valueOf() reducing the different kinds of control to one
 * string and one number. Separate tests check the dialog's geometry, the controls kept free for
 * plug-ins, the public variables and the paths handed in from outside. Each test builds its own
 * Forms, so none depends on another.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Forms.h"

namespace fd {
namespace {

using List = std::vector<std::string>;

// One design-time default: the text (or caption for non-text controls), the value of a check
// box (0/1) or option button (0 false, 1 true), enabled, visible, Tag and list items.
struct Default {
    // Form and control are looked up by these names at run time. A misspelt one throws
    // std::out_of_range and ends the test rather than skipping the row.
    const char* form;
    const char* name;
    const char* textOrCaption;
    int value;  // -1: not a value-bearing control
    // These are the control's own flags, not what a user would see: most controls in the table are
    // visible although their forms start hidden.
    bool enabled;
    bool visible;
    const char* tag;
    // Without a value the list is not compared at all. An empty List would be compared and would
    // demand an empty list, so the two must not be mixed up.
    std::optional<List> list;
};

// Picks the property in which a kind of control keeps its string: the text for text and combo
// boxes, the simple text for a status bar, and the caption for the rest, such as labels, frames,
// buttons and menu entries.
std::string shown(const ControlModel& c) {
    switch (c.kind()) {
        case ControlKind::TextBox:
        case ControlKind::ComboBox:
            return c.text();
        case ControlKind::StatusBar:
            return c.simpleText();
        default:
            return c.caption();
    }
}

// Brings both kinds of switch to the same scale: a check box gives its value, an option button 1
// or 0. The -1 for the rest lets the table state that a control has no value, so a row whose
// control changes its kind fails.
int valueOf(const ControlModel& c) {
    if (c.kind() == ControlKind::CheckBox) {
        return c.value();
    }
    if (c.kind() == ControlKind::OptionButton) {
        return c.chosen() ? 1 : 0;
    }
    return -1;
}

// The table is built at the first call and kept, so the reference stays valid after returning.
const std::vector<Default>& defaults() {
    // Value and enabled are independent: checkmulti and listen start chosen although they are
    // disabled until a multiplayer game is wanted. Controls without a row here are not checked by
    // this table, so a new control with a default needs a row of its own.
    static const std::vector<Default> rows = {
        {"Fragdeck", "mod", "None", -1, true, true, "", List{"None", "WBAND"}},
        {"Fragdeck", "level", "None", -1, true, true, "", List{"None"}},
        {"Fragdeck", "ram", "8", -1, true, true, "", List{"8", "12", "16", "20", "24", "28", "32"}},
        {"Fragdeck", "mpgame", "Multiplayer game", 0, true, true, "", std::nullopt},
        {"Fragdeck", "checkmulti", "Spawn server", 1, false, true, "", std::nullopt},
        {"Fragdeck", "option_connect", "Connect to server:", 0, false, true, "", std::nullopt},
        {"Fragdeck", "connect", "None", -1, false, true, "", List{"None"}},
        {"Fragdeck", "con_pass", "", -1, false, false, "", std::nullopt},
        {"Fragdeck", "listen", "Listen server", 1, false, true, "", std::nullopt},
        {"Fragdeck", "dedi", "Dedicated server", 0, false, true, "", std::nullopt},
        {"Fragdeck", "dedicatedq2", "Dedicated server", 0, false, false, "", std::nullopt},
        {"Fragdeck", "playernum", "4", -1, false, true, "", List{"4", "8", "12", "16"}},
        {"Fragdeck", "hostname", "None", -1, false, true, "", List{"None"}},
        {"Fragdeck", "timelimit", "None", -1, false, true, "",
         List{"None", "5", "10", "15", "20", "30", "60"}},
        {"Fragdeck", "fraglimit", "None", -1, false, true, "",
         List{"None", "10", "20", "50", "100"}},
        {"Fragdeck", "gametype", "deathmatch", -1, false, true, "", List{"deathmatch", "coop"}},
        {"Fragdeck", "dm", "1", -1, false, true, "", List{"1", "2"}},
        {"Fragdeck", "teamplay", "None", -1, false, true, "", List{"None", "1", "2"}},
        {"Fragdeck", "password", "", -1, false, false, "", std::nullopt},
        {"Fragdeck", "samelevel", "Samelevel", 0, false, true, "", std::nullopt},
        {"Fragdeck", "noexit", "Noexit", 0, false, true, "", std::nullopt},
        {"Fragdeck", "autoaim", "Disable auto-aiming", 1, false, true, "", std::nullopt},
        {"Fragdeck", "AddConfig", "None", -1, true, true, "", List{"None"}},
        {"Fragdeck", "skill", "1", -1, true, true, "", List{"0", "1", "2", "3"}},
        {"Fragdeck", "misc", "None", -1, true, true, "", List{"None", "-particles 40000"}},
        {"Fragdeck", "sameclass", "Classes can be chosen more than once", 0, true, true, "",
         std::nullopt},
        {"Fragdeck", "monster", "Super-strong monsters (for coop)", 0, true, true, "",
         std::nullopt},
        {"Fragdeck", "pulsar", "Play Pulsar", 0, true, true, "", std::nullopt},
        {"Fragdeck", "keystone", "Play Keystone", 0, true, true, "", std::nullopt},
        {"Fragdeck", "beacon", "Play Beacon", 0, true, true, "", std::nullopt},
        {"Fragdeck", "nolight", "No lights (not recommended for GL-Quake)", 0, false, true, "",
         std::nullopt},
        {"Fragdeck", "halfdamage", "Half-Damage mode", 0, false, true, "", std::nullopt},
        {"Fragdeck", "details", "High details (more lag)", 0, false, true, "", std::nullopt},
        {"Fragdeck", "changemode", "Change without requirements", 0, false, true, "", std::nullopt},
        {"Fragdeck", "nochange", "Disable \"change\" command to change classes", 0, false, true, "",
         std::nullopt},
        {"Fragdeck", "temp1var", "0", -1, true, true, "", std::nullopt},
        {"Fragdeck", "frm_Plugin", "Currently no plug-in loaded", -1, true, false, "",
         std::nullopt},
        {"Fragdeck", "Runquake", "Run &Quake", -1, true, true, "", std::nullopt},
        {"Fragdeck", "M_Quake", "&Quake", -1, false, true, "", std::nullopt},
        {"Fragdeck", "M_Quake2", "Quake&2", -1, true, true, "", std::nullopt},
        {"Fragdeck", "unloadplugin", "&Unload Plug-in", -1, false, false, "", std::nullopt},
        {"Fragdeck", "b_aboutplug", "About &Plug-in...", -1, false, false, "", std::nullopt},
        {"Settings", "QuakeDir", "C:\\Games\\Quake\\Quake", -1, true, true, "", std::nullopt},
        {"Settings", "Quake2dir", "C:\\Games\\Quake2\\Quake2", -1, true, true, "", std::nullopt},
        {"Settings", "fd_cfgs", "C:\\Games\\Quake\\Fragdeck", -1, true, true, "", std::nullopt},
        {"Settings", "save", "Save all settings on exit", 1, true, true, "", std::nullopt},
        {"Settings", "CloseFD", "Close Fragdeck when Quake is launched", 1, true, true, "",
         std::nullopt},
        {"Settings", "Showsplash", "Show splash screen", 1, true, true, "", std::nullopt},
        {"Settings", "commandline", "Write Commandline to file:", 0, true, true, "", std::nullopt},
        {"Settings", "commandfile", "Commandline.txt", -1, false, true, "", std::nullopt},
        {"Settings", "QuakeGameDir", "", -1, true, true, "", std::nullopt},
        {"Settings", "Quake2GameDir", "", -1, true, true, "", std::nullopt},
        {"Settings", "Label5", "Quake game folder (holding id1):", -1, true, true, "",
         std::nullopt},
        {"Settings", "Label6", "Quake II game folder (holding baseq2):", -1, true, true, "",
         std::nullopt},
        {"Settings", "Find", "&Find", -1, true, true, "", std::nullopt},
        {"Disable", "cd_nocd", "Disable CD music", 0, true, true, "", std::nullopt},
        {"Disable", "s_initsound", "Disable sound effects", 0, true, true, "", std::nullopt},
        {"Disable", "particles", "Disable particles", 0, true, true, "", std::nullopt},
        {"Disable", "alt_tab", "Disable ALT-TAB to exit to Windows", 0, true, false, "",
         std::nullopt},
        {"Disable", "autodown", "Disable any downloads", 0, true, false, "", std::nullopt},
        {"Disable", "Frm_autodown", "Disable auto-download", -1, true, false, "", std::nullopt},
        {"Disable", "ad_player", "Disable playermodel download", 0, true, true, "", std::nullopt},
        {"Disable", "ad_model", "Disable model download", 0, true, true, "", std::nullopt},
        {"Disable", "ad_sound", "Disable sound download", 0, true, true, "", std::nullopt},
        {"Disable", "ad_map", "Disable map download", 0, true, true, "", std::nullopt},
        {"Advanced", "gravity", "default(800)", -1, true, true, "",
         List{"default(800)", "200", "400", "600", "1000", "1400", "1800"}},
        {"Advanced", "accelerate", "default(10)", -1, true, true, "",
         List{"default(10)", "5", "15", "20", "25", "30"}},
        {"Advanced", "friction", "default(4)", -1, true, true, "",
         List{"default(4)", "1", "2", "3", "6", "8", "10"}},
        {"Advanced", "maxspeed", "default(320)", -1, true, true, "",
         List{"default(320)", "400", "500", "600", "700"}},
        {"dmflags", "dmflagsvar", "0", -1, true, true, "", std::nullopt},
        {"dmflags", "dmflag16384", "Quad drop", 0, true, true, "", std::nullopt},
        {"Aboutplug", "Textarea", "Plug-in has no information text...", -1, true, true, "",
         std::nullopt},
        {"Aboutplug", "Pic", "", -1, true, false, "", std::nullopt},
        {"choosedir", "cd_Dirtext", "C:\\Games\\Quake\\", -1, true, true, "", std::nullopt},
    };
    return rows;
}

TEST(FormDefaults, EveryValueBearingControlStartsAsDesigned) {
    Forms forms;
    for (const Default& d : defaults()) {
        // The loop runs the same checks for every row, so the trace names the control, as in
        // "Fragdeck.mod", when one of them fails.
        SCOPED_TRACE(std::string(d.form) + "." + d.name);
        const ControlModel& c = forms.form(d.form).control(d.name);
        EXPECT_EQ(shown(c), d.textOrCaption);
        EXPECT_EQ(valueOf(c), d.value);
        EXPECT_EQ(c.enabled(), d.enabled);
        EXPECT_EQ(c.visible(), d.visible);
        EXPECT_EQ(c.tag(), d.tag);
        // Rows with a list compare it item by item and in order, as the order is what the user
        // sees in the drop-down.
        if (d.list) {
            EXPECT_EQ(c.list(), *d.list);
        }
    }
}

// The Settings dialog grew by two rows of game folders: every control still lies inside its
// container, and the rows follow one another down the frame at the dialog's pitch, each label
// above its box and each Browse beside it.
TEST(FormDefaults, TheSettingsRowsFollowEachOtherInsideTheirFrames) {
    Forms forms;
    const SettingsForm& s = forms.Settings;
    for (const auto& c : s.controls()) {
        SCOPED_TRACE(c->name());
        // A container is given by name. When it is the form's own name the control lies directly
        // on the form; otherwise the name is that of another control, whose size sets the limit.
        const bool onForm = c->container() == s.name();
        // Positions count from the container's edge, so left plus width is the right edge within
        // it. A control at left 100 with width 200 needs a container at least 300 wide; touching
        // the edge is allowed.
        EXPECT_LE(c->left() + c->width(), onForm ? s.width() : s.control(c->container()).width());
        EXPECT_LE(c->top() + c->height(), onForm ? s.height() : s.control(c->container()).height());
    }
    // Listed from top to bottom as they appear in the dialog. The order matters, because each row
    // is measured against the one before it, and it does not follow the numbers in the control
    // names.
    const struct {
        const char* label;
        const char* box;
        const char* browse;
    } rows[] = {{"Label1", "QuakeDir", "Command1"},
                {"Label5", "QuakeGameDir", "Command5"},
                {"Label3", "Quake2dir", "Command3"},
                {"Label6", "Quake2GameDir", "Command6"},
                {"Label2", "fd_cfgs", "Command2"}};
    // Starting one pitch above zero lets the first row pass through the same check as the others:
    // its box just has to lie at 0 or below.
    int lastTop = -600;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.box);
        const ControlModel& box = s.control(row.box);
        // The pitch is a minimum. A box at 300 asks the next one to start at 900 or further down.
        EXPECT_GE(box.top(), lastTop + 600);
        // Label and Browse are tied exactly to their box, so moving a box means moving all three
        // together.
        EXPECT_EQ(s.control(row.label).top(), box.top() - 240);
        EXPECT_EQ(s.control(row.browse).top(), box.top());
        lastTop = box.top();
    }
    EXPECT_LE(s.control("frm_Directories").height(), s.control("Frame1").top());
    EXPECT_EQ(s.control("Find").top(), s.control("Command4").top());
    // Find ends before Command4 begins, so the two buttons share a line without overlapping.
    EXPECT_LE(s.control("Find").left() + s.control("Find").width(), s.control("Command4").left());
}

TEST(FormDefaults, ThePluginPoolStartsFreeAndHidden) {
    Forms forms;
    // The names are built from a prefix and a number starting at 1, such as Label1 or Check1. The
    // counts come from the same constants the program uses, apart from the two Com_fw controls.
    const struct {
        const char* prefix;
        int count;
    } pool[] = {{"Label", kPoolLabels},
                {"Check", kPoolChecks},
                {"Option", kPoolOptions},
                {"Combo", kPoolCombos},
                {"Com_fw", 2}};
    int members = 0;
    for (const auto& kind : pool) {
        for (int i = 1; i <= kind.count; ++i) {
            const std::string name = kind.prefix + std::to_string(i);
            SCOPED_TRACE(name);
            const ControlModel& c = forms.Fragdeck.control(name);
            // The tag marks a pool control as not yet taken. Together with being hidden inside
            // frm_Plugin, this is the state each one must have before a plug-in is loaded.
            EXPECT_EQ(c.tag(), "free");
            EXPECT_FALSE(c.visible());
            EXPECT_EQ(c.container(), "frm_Plugin");
            // A combo box has no caption to compare, so its text and list must be empty instead.
            // The other pool controls carry their own name as caption, except Com_fw, whose
            // caption is left unchecked.
            if (c.kind() == ControlKind::ComboBox) {
                EXPECT_EQ(c.text(), "");
                // Wrapping the literal in std::string makes this a comparison of the characters;
                // two plain char pointers would be compared by address.
                EXPECT_EQ(c.listCount(), 0);
            } else if (kind.prefix != std::string("Com_fw")) {
                EXPECT_EQ(c.caption(), name);
            }
            ++members;
        }
    }
    // The loops follow the constants, so a constant changed by mistake would pass unnoticed above.
    // The fixed total catches that: the four constants must add up to 62, and the two Com_fw
    // controls make it 64. Resizing the pool means changing this number too.
    EXPECT_EQ(members, 64);
    // Both windows must start free with a flag value of 0, as a leftover bit would appear as a
    // flag nobody has ticked.
    for (FlagWindowForm* window : {&forms.flagwindow1, &forms.flagwindow2}) {
        EXPECT_EQ(window->tag(), "free");
        EXPECT_EQ(window->flagvar, 0);
        // The boxes share the name Check1 and differ by index, which runs from 0 to kFlagBoxes -
        // 1, unlike the pool names above that count from 1.
        for (int16_t i = 0; i < kFlagBoxes; ++i) {
            const ControlModel& box = window->control("Check1", i);
            EXPECT_EQ(box.tag(), "free");
            EXPECT_FALSE(box.visible());
            EXPECT_EQ(box.value(), 0);
        }
    }
}

TEST(FormDefaults, PublicVariablesAndWindows) {
    Forms forms;
    EXPECT_EQ(forms.Fragdeck.Basedir, "");
    EXPECT_EQ(forms.Fragdeck.GAME, 0);
    EXPECT_EQ(forms.Fragdeck.gctemp, 0);
    EXPECT_EQ(forms.dmflags.dflags, 0);
    // Expects each entry to be empty, whatever their number, so the test need not change when the
    // dialog gains another field.
    for (const std::string& info : forms.Settings.cancelinfo) {
        EXPECT_EQ(info, "");
    }
    // A form added to Forms has to be counted here, and it must start hidden but enabled like the
    // others.
    EXPECT_EQ(forms.all().size(), 11u);
    for (FormModel* form : forms.all()) {
        EXPECT_FALSE(form->visible()) << form->name();
        EXPECT_TRUE(form->enabled()) << form->name();
    }
    // A frame keeps its own visible flag while its form is still hidden. Of the five frames
    // checked here, frm_general is the one that shows when the window opens.
    EXPECT_EQ(forms.Fragdeck.control("frm_general").visible(), true);
    for (const char* frame : {"frm_gametype", "frm_Misc", "frm_warbands", "frm_Plugin"}) {
        EXPECT_FALSE(forms.Fragdeck.control(frame).visible()) << frame;
    }
}

TEST(FormDefaults, PathsComeFromThePlatform) {
    // The four paths go, in this order, to the Quake program, the Quake II program, the data
    // folder and the folder where the directory dialog starts. Slashes and a home folder show that
    // they are taken over as given, without the Windows defaults getting in.
    Forms forms(DefaultPaths{"/q/quake", "/q2/quake2", "/home/p/.local/share/fragdeck", "/q/"});
    EXPECT_EQ(forms.Settings.control("QuakeDir").text(), "/q/quake");
    EXPECT_EQ(forms.Settings.control("Quake2dir").text(), "/q2/quake2");
    EXPECT_EQ(forms.Settings.control("fd_cfgs").text(), "/home/p/.local/share/fragdeck");
    EXPECT_EQ(forms.choosedir.control("cd_Dirtext").text(), "/q/");
}

}  // namespace
}  // namespace fd
