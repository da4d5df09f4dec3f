/*
 * Builds the main window's controls with their design-time texts, places and states. The MainForm
 * constructor runs one function per area, and each adds its controls under the name of a frame or
 * menu that was added before. Most values go through ControlInit, which raises no events, so
 * related defaults have to agree with each other as written here. The plug-in pool is also kept as
 * pointers by kind, which member() reads without a look-up by name.
 */
#include <string>

#include "core/Forms.h"

namespace fd {

namespace {

using K = ControlKind;

void addTabsAndButtons(FormModel& f) {
    // The five tabs stand in the same order as the five frames below. The frames are not held by
    // the strip but by the form, so their places are measured from the form.
    f.add(K::TabStrip, "Tab")
        .at(0, 0, 6015, 4575)
        .tabs({{"General", "Tab_General", "General"},
               {"Game Type", "Tab_GameType", "Game Type"},
               {"Miscellanous", "Tab_Miscellanous", "Miscellanous"},
               {"Warbands", "Tab_Warbands", "Warbands options"},
               {"Plug-in", "Tab_Plugin", "Plug-in"}});
    // All five frames share one place, and only this one starts visible, which matches the strip's
    // initial selected tab 0. A further frame here must start hidden too, or two pages would
    // overlap.
    f.add(K::Frame, "frm_general").caption("General Settings:").at(120, 360, 5775, 4095);
    f.add(K::Frame, "frm_gametype").caption("Type of game:").at(120, 360, 5775, 4095).hidden();
    f.add(K::Frame, "frm_Misc").caption("Miscellanous Settings:").at(120, 360, 5775, 4095).hidden();
    f.add(K::Frame, "frm_warbands").caption("Warbands options:").at(120, 360, 5775, 4095).hidden();
    // This frame is shorter than the others to leave room for the plug-in buttons: it ends at 360
    // + 3615 = 3975, and they begin at 4080.
    f.add(K::Frame, "frm_Plugin").caption(kNoPluginCaption).at(120, 360, 5775, 3615).hidden();
    // The three plug-in buttons belong to the form and not to frm_Plugin, so each is hidden by
    // itself and has to be shown and hidden along with that frame. The other two also start
    // disabled, as no plug-in is loaded yet.
    f.add(K::CommandButton, "LoadPlug")
        .caption("&Load Plug-in...")
        .tip("Load a Fragdeck Plug-in")
        .at(120, 4080, 1215, 375)
        .hidden();
    f.add(K::CommandButton, "unloadplugin")
        .caption("&Unload Plug-in")
        .tip("Unload the currently loaded plug-in")
        .at(1440, 4080, 1215, 375)
        .hidden()
        .off();
    f.add(K::CommandButton, "b_aboutplug")
        .caption("About &Plug-in...")
        .tip("Extra information about the plug-in")
        .at(4560, 4080, 1335, 375)
        .hidden()
        .off();
    f.add(K::CommandButton, "Runquake")
        .caption("Run &Quake")
        .tip("Start Quake with the defined settings")
        .at(0, 4680, 6015, 495)
        .defaultButton();
    f.add(K::FileDialog, "CommonDialog1").hidden();
}

// A menu entry names its menu as the container, and a top-level menu has none, so the form becomes
// its container. The order of the calls is the order of the entries in controls(). Names are
// look-up keys exactly as spelled here, and control() throws for any other spelling.
void addMenus(FormModel& f) {
    f.add(K::MenuItem, "M_File").caption("&File");
    f.add(K::MenuItem, "M_Save", "M_File").caption("&Save configuration as...").shortcut("F2");
    f.add(K::MenuItem, "M_Load", "M_File").caption("&Load configuration...").shortcut("F3");
    f.add(K::MenuItem, "M_Seperator", "M_File").caption("-").separator();
    f.add(K::MenuItem, "M_Default", "M_File")
        .caption("Set as default &configuration")
        .shortcut("Ctrl+D");
    f.add(K::MenuItem, "M_Delete", "M_File").caption("&Delete default configuration");
    f.add(K::MenuItem, "M_Settings", "M_File").caption("Se&ttings...").shortcut("Ctrl+S");
    f.add(K::MenuItem, "M_Seperator3", "M_File").caption("-").separator();
    f.add(K::MenuItem, "M_Exit", "M_File").caption("E&xit").shortcut("Ctrl+X");
    f.add(K::MenuItem, "M_Game").caption("&Game");
    f.add(K::MenuItem, "M_Quake", "M_Game").caption("&Quake").shortcut("Ctrl+F1").off();
    f.add(K::MenuItem, "M_Quake2", "M_Game").caption("Quake&2").shortcut("Ctrl+F2");
    // Additions the view opens as windows of its own.
    f.add(K::MenuItem, "M_GameSeparator", "M_Game").caption("-").separator();
    f.add(K::MenuItem, "M_ChooseMap", "M_Game").caption("Choose &map...").shortcut("Ctrl+M");
    f.add(K::MenuItem, "M_ShowCommandLine", "M_Game")
        .caption("Show command &line...")
        .shortcut("Ctrl+L");
    f.add(K::MenuItem, "M_FindServers", "M_Game").caption("Find &servers...").shortcut("Ctrl+F");
    f.add(K::MenuItem, "M_About").caption("&About");
}

void addGeneral(FormModel& f) {
    // add() does not check that the container exists, so this text must match the frame's name in
    // addTabsAndButtons() exactly.
    const std::string c = "frm_general";
    f.add(K::Label, "customgame", c).caption("Modification:").at(120, 240, 2535, 255);
    // A combo box's text and list are set separately, and nothing here ties one to the other. Each
    // default text in this function is also an entry of its list, so a change to one needs a look
    // at the other.
    f.add(K::ComboBox, "mod", c)
        .text(kNone)
        .list({kNone, "WBAND"})
        .at(120, 480, 2535, 315)
        .tip("The modification you want to play");
    f.add(K::CommandButton, "Command2", c)
        .caption("Browse...")
        .at(2880, 480, 1095, 375)
        .tip("Search for a modification");
    f.add(K::Label, "label_map", c).caption("Start with map:").at(120, 840, 1455, 255);
    f.add(K::ComboBox, "level", c)
        .text(kNone)
        .list({kNone})
        .at(120, 1080, 2535, 315)
        .tip("The Quake map you want to start with");
    f.add(K::CommandButton, "BrowseMap", c)
        .caption("Browse...")
        .at(2880, 1080, 1095, 375)
        .tip("Search for a map to start with");
    f.add(K::CommandButton, "randommap", c).caption("Random map").at(4200, 1080, 1095, 375);
    f.add(K::Label, "Label_Winmem", c)
        .caption("How much memory to allocate (in MB):")
        .at(120, 1440, 3735, 255);
    f.add(K::ComboBox, "ram", c)
        .text("8")
        .list({"8", "12", "16", "20", "24", "28", "32"})
        .at(120, 1680, 1575, 315)
        .tip("Set how much memory you want to use for quake");
}

void addMisc(FormModel& f) {
    const std::string c = "frm_Misc";
    f.add(K::Label, "addcfg", c)
        .caption("Additional .cfg file to execute:")
        .at(120, 240, 3735, 255);
    f.add(K::ComboBox, "AddConfig", c).text(kNone).list({kNone}).at(120, 480, 1575, 315);
    f.add(K::CommandButton, "Command1", c)
        .caption("Browse...")
        .at(1800, 480, 1095, 375)
        .tip("Search for a .cfg file");
    f.add(K::Label, "Label_skill", c).caption("Difficulty:").at(120, 840, 3495, 255);
    // The default "1" is an entry of the list and stands for normal, as the tip explains.
    f.add(K::ComboBox, "skill", c)
        .text("1")
        .list({"0", "1", "2", "3"})
        .at(120, 1080, 1575, 315)
        .tip("0 = easy;1 = normal;2 = hard; 3 = nightmare");
    f.add(K::Label, "Label_Addpar", c)
        .caption("Additional Quake parameters:")
        .at(120, 3360, 3735, 255);
    f.add(K::ComboBox, "misc", c)
        .text(kNone)
        .list({kNone, "-particles 40000"})
        .at(120, 3600, 3735, 315)
        .tip("Any other Quake parameters");
    f.add(K::CommandButton, "Com_disable", c).caption("Disable...").at(4560, 3600, 1095, 375);
}

// The multiplayer box starts unchecked, so what depends on it starts disabled: both option
// buttons, the server address, the password and the frame of server settings. Changing the default
// of mpgame alone would leave them disabled, because no click is raised at design time.
void addGameType(FormModel& f) {
    const std::string c = "frm_gametype";
    f.add(K::CheckBox, "mpgame", c)
        .caption("Multiplayer game")
        .at(120, 240, 2895, 195)
        .tip("Play a multiplayer game");
    // Only one option button of a container may be marked chosen here. ControlInit does not go
    // through clearOtherOptions(), so a second mark would stay beside the first.
    f.add(K::OptionButton, "checkmulti", c)
        .caption("Spawn server")
        .chosen()
        .off()
        .at(120, 480, 1335, 255);
    f.add(K::OptionButton, "option_connect", c)
        .caption("Connect to server:")
        .off()
        .at(1440, 480, 1695, 255);
    f.add(K::ComboBox, "connect", c)
        .text(kNone)
        .list({kNone})
        .off()
        .at(3240, 480, 2415, 315)
        .tip("Hostname or address of a server to connect to");
    f.add(K::Label, "label_con_pass", c)
        .caption(" with password:")
        .off()
        .hidden()
        .at(1680, 840, 1335, 255);
    f.add(K::TextBox, "con_pass", c)
        .masked()
        .off()
        .hidden()
        .at(3240, 840, 2415, 285)
        .tip("Password to use if server requires one");
    // This frame lies inside frm_gametype and is itself the container of the controls that
    // addServerSettings() adds, so it has to be added before them.
    f.add(K::Frame, "ServerSettings", c)
        .caption("Settings for spawned server:")
        .off()
        .at(120, 1080, 5535, 2895);
}

// Each control here is disabled by its own off(), besides the frame that holds them, and a new one
// needs the same to fit the unchecked multiplayer box. Some places are used twice, with one of the
// two controls hidden, so showing the hidden one means hiding its counterpart.
void addServerSettings(FormModel& f) {
    const std::string c = "ServerSettings";
    // This pair is a group of its own: its container is ServerSettings, so choosing here does not
    // clear checkmulti or option_connect, whose container is frm_gametype.
    f.add(K::OptionButton, "listen", c)
        .caption("Listen server")
        .chosen()
        .off()
        .at(120, 240, 1695, 195)
        .tip("If you want to play on your server ");
    f.add(K::OptionButton, "dedi", c)
        .caption("Dedicated server")
        .off()
        .at(1920, 240, 1575, 255)
        .tip("You cannot play yourself on a dedicated server");
    // Takes the same place as the "listen" button, at 120, 240, and is a check box with its own
    // value rather than a part of the option group.
    f.add(K::CheckBox, "dedicatedq2", c)
        .caption("Dedicated server")
        .off()
        .hidden()
        .at(120, 240, 1695, 255)
        .tip("You cannot play yourself on a dedicated server");
    f.add(K::Label, "label_hostname", c).caption("Hostname:").off().at(120, 480, 1695, 255);
    f.add(K::ComboBox, "hostname", c).text(kNone).list({kNone}).off().at(120, 720, 1695, 315);
    f.add(K::Label, "label_player_num", c)
        .caption("Max. number of Players:")
        .off()
        .at(1920, 480, 1695, 255);
    f.add(K::ComboBox, "playernum", c)
        .text("4")
        .list({"4", "8", "12", "16"})
        .off()
        .at(1920, 720, 1695, 315)
        .tip("Set the maximum number of players allowed on your server");
    f.add(K::CommandButton, "com_advanced", c)
        .caption("A&dvanced...")
        .off()
        .at(3720, 720, 1095, 375)
        .tip("Advanced server settings...");
    f.add(K::Label, "Label_timelimit", c)
        .caption("Timelimit (min.):")
        .off()
        .at(120, 1080, 1695, 255);
    f.add(K::ComboBox, "timelimit", c)
        .text(kNone)
        .list({kNone, "5", "10", "15", "20", "30", "60"})
        .off()
        .at(120, 1320, 1695, 315)
        .tip("Game ends timelimit's value is reached");
    f.add(K::Label, "Label_fraglimit", c).caption("Fraglimit:").off().at(1920, 1080, 1575, 255);
    f.add(K::ComboBox, "fraglimit", c)
        .text(kNone)
        .list({kNone, "10", "20", "50", "100"})
        .off()
        .at(1920, 1320, 1695, 315)
        .tip("Game ends if anybody reaches the with fraglimit defined frags");
    f.add(K::CommandButton, "com_dmflags", c)
        .caption("&DM flags...")
        .off()
        .hidden()
        .at(3720, 1320, 1095, 375)
        .tip("Deathmatch flags");
    f.add(K::Label, "Label_Gametype", c).caption("Gametype:").off().at(120, 1680, 1695, 255);
    f.add(K::ComboBox, "gametype", c)
        .text("deathmatch")
        .list({"deathmatch", "coop"})
        .off()
        .at(120, 1920, 1695, 315)
        .tip("deathmatch = player against player; coop = players against monsters");
    f.add(K::Label, "Label_dm", c).caption("Gametype value:").off().at(1920, 1680, 1695, 255);
    f.add(K::ComboBox, "dm", c)
        .text("1")
        .list({"1", "2"})
        .off()
        .at(1920, 1920, 1695, 315)
        .tip("Deathmatch: 1 = Normal; 2 = Weapons stay; Coop: normally 1");
    f.add(K::CheckBox, "samelevel", c)
        .caption("Samelevel")
        .off()
        .at(3720, 1800, 1215, 195)
        .tip("Stay in the same level after time- or fraglimit was hit");
    f.add(K::CheckBox, "noexit", c)
        .caption("Noexit")
        .off()
        .at(3720, 2040, 1215, 195)
        .tip("Players will be unable to exit the level");
    // Checked means that auto-aiming is disabled, so the default here turns it off.
    f.add(K::CheckBox, "autoaim", c)
        .caption("Disable auto-aiming")
        .checked()
        .off()
        .at(3720, 2280, 1695, 195)
        .tip("Disable vertical auto-aiming");
    f.add(K::Label, "Label_teamplay", c).caption("Teamplay value:").off().at(120, 2280, 1695, 255);
    f.add(K::ComboBox, "teamplay", c)
        .text(kNone)
        .list({kNone, "1", "2"})
        .off()
        .at(120, 2520, 1695, 315)
        .tip("1 = No friendly fire; 2 = friendly fire");
    // The password label and box lie over the teamplay label and box, at tops 2280 and 2520. The
    // teamplay pair is the one visible at the start.
    f.add(K::Label, "Label_password", c)
        .caption("Password:")
        .off()
        .hidden()
        .at(120, 2280, 1575, 255);
    f.add(K::TextBox, "password", c)
        .masked()
        .off()
        .hidden()
        .at(120, 2520, 1695, 285)
        .tip("Password needed to join server");
}

// One row of the Warbands page. The left edge of 120 and the height of 255 are the same for each
// row, so only the top and the width are given, in the frame's coordinates.
struct WarbandsBox {
    const char* name;
    const char* caption;
    int16_t top;
    int16_t width;
    const char* tip;
    bool enabled;
};

void addWarbands(FormModel& f) {
    const std::string c = "frm_warbands";
    f.add(K::Label, "label_wband_general", c).caption("General:").at(120, 240, 4095, 255);
    const WarbandsBox general[] = {
        {"sameclass", "Classes can be chosen more than once", 480, 4095, "", true},
        {"monster", "Super-strong monsters (for coop)", 720, 4095,
         "Monsters have two times the normal health", true},
        {"nolight", "No lights (not recommended for GL-Quake)", 960, 4095,
         "Turns off the light (Not playable in GL-Quake)", false},
        {"halfdamage", "Half-Damage mode", 1200, 4095, "All damage will be divided by 2", false},
        {"details", "High details (more lag)", 1440, 4095, "Turns less important details on",
         false},
        {"changemode", "Change without requirements", 1680, 4095,
         "Turns on changing of classes without any requirements", false},
        {"nochange", "Disable \"change\" command to change classes", 1920, 4095,
         "Turns off the \"change\" command", false},
    };
    const char* subgameTip = "Check out the Warbands readme for further information";
    // These rows are narrower than the general ones because the temp1 label and value stand beside
    // them from 3000 on. The widest ends at 120 + 2415 = 2535, while a width of 4095 would run
    // under them.
    const WarbandsBox subgames[] = {
        {"pulsar", "Play Pulsar", 2640, 2415, subgameTip, true},
        {"keystone", "Play Keystone", 2880, 2295, subgameTip, true},
        {"beacon", "Play Beacon", 3120, 2295, subgameTip, true},
    };
    auto addBox = [&](const WarbandsBox& b) {
        // The ControlInit only refers to the control, which the form owns, so it can be kept for
        // the later off() and dropped at the end.
        ControlInit box = f.add(K::CheckBox, b.name, c);
        box.caption(b.caption).at(120, b.top, b.width, 255).tip(b.tip);
        if (!b.enabled) {
            box.off();
        }
    };
    for (const auto& b : general) {
        addBox(b);
    }
    // Start and end share the height 2280, which makes a level line between the last general row,
    // ending at 1920 + 255 = 2175, and the heading at 2400.
    f.add(K::Line, "Line1", c).at(0, 2280).lineTo(5760, 2280);
    f.add(K::Label, "label_wband_subgames", c).caption("Subgames:").at(120, 2400, 4095, 255);
    for (const auto& b : subgames) {
        addBox(b);
    }
    f.add(K::Label, "label_wband_temp1var", c).caption("Temp1 var:").at(3000, 2880, 1215, 255);
    f.add(K::StatusBar, "temp1var", c).simpleText("0").at(3000, 3120, 1215, 255);
}

// Adds the pool's members and returns them by kind, in number order.
std::array<std::vector<ControlModel*>, 4> addPluginPool(FormModel& f) {
    const std::string c = "frm_Plugin";
    std::array<std::vector<ControlModel*>, 4> pool;
    // Members are numbered from 1 but stored from 0, so "Label1" is entry 0 of its vector. Each
    // starts hidden and tagged as free, and no place is set here. Combo boxes get no caption,
    // while the other kinds show their own name until it is replaced.
    auto addMembers = [&](Pool kind, K control, const std::string& prefix, int count) {
        for (int i = 1; i <= count; ++i) {
            const std::string name = prefix + std::to_string(i);
            ControlInit member = f.add(control, name, c);
            member.hidden().tag(kFree).poolMember();
            if (control != K::ComboBox) {
                member.caption(name);
            }
            // The pointer stays valid as more controls are added, because the form holds each
            // control in a unique_ptr.
            pool[static_cast<size_t>(kind)].push_back(&f.control(name));
        }
    };
    addMembers(Pool::Label, K::Label, "Label", kPoolLabels);
    addMembers(Pool::Check, K::CheckBox, "Check", kPoolChecks);
    addMembers(Pool::Option, K::OptionButton, "Option", kPoolOptions);
    addMembers(Pool::Combo, K::ComboBox, "Combo", kPoolCombos);
    // These two buttons are marked as pool members but are not in the returned vectors, so they
    // can be reached by name only and not through member().
    for (const char* name : {"Com_fw1", "Com_fw2"}) {
        f.add(K::CommandButton, name, c)
            .caption("...")
            .at(0, 0, 255, 255)
            .hidden()
            .tag(kFree)
            .poolMember();
    }
    return pool;
}

}  // namespace

// The order of the calls matters: the frames come first, then what they hold, and addGameType()
// adds the frame that addServerSettings() fills. controls() lists them in this order, containers
// before their contents.
MainForm::MainForm() : FormModel("Fragdeck") {
    setCaption("Fragdeck");
    design(6030, 5175, BorderStyle::Main);
    addTabsAndButtons(*this);
    addMenus(*this);
    addGeneral(*this);
    addGameType(*this);
    addServerSettings(*this);
    addMisc(*this);
    addWarbands(*this);
    pool_ = addPluginPool(*this);
    for (const char* box : {"con_pass", "password"}) {
        // Once the text of a password box changes, the stored line no longer stands for it and is
        // dropped. Setting the text it already has raises no change and keeps the line. Code that
        // loads a box and then records an unreadable line must do so in that order, or the change
        // of text would erase the new entry.
        control(box).onChange([this, box](Property changed) {
            if (changed == Property::Text) {
                unreadablePasswords.erase(box);
            }
        });
    }
}

ControlModel& MainForm::member(Pool pool, int number) {
    // Number 1 is entry 0, so member(Pool::Combo, 8) reads entry 7, the last of 8. Number 0 wraps
    // to a huge index, and at() throws std::out_of_range for it as for a number above the pool's
    // size.
    return *pool_[static_cast<size_t>(pool)].at(static_cast<size_t>(number - 1));
}

const ControlModel& MainForm::member(Pool pool, int number) const {
    return const_cast<MainForm*>(this)->member(pool, number);
}

}  // namespace fd
