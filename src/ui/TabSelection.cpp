/*
 * Shows the controls of the selected tab and hides those of the others. ShowSelectedTab starts by
 * hiding everything, then picks a branch by the tab's caption; some branches also refill empty
 * fields or refresh which controls are enabled. ConnectTabStrip runs it on each click of the
 * strip.
 */
#include "ui/TabSelection.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "ui/WarbandsOptions.h"

namespace fd {

namespace {

using Refill = std::pair<const char*, const char*>;

// Only a field with no text at all gets its default; whatever the player typed stays.
void refillEmpty(MainForm& main, std::initializer_list<Refill> defaults) {
    for (const Refill& field : defaults) {
        ControlModel& control = main.control(field.first);
        if (control.text().empty()) {
            control.setText(field.second);
        }
    }
}

std::string selectedCaption(const ControlModel& tabs) {
    const int i = tabs.selectedTab();
    // An index outside the tabs, such as -1, gives an empty caption, which matches no branch, so
    // all the frames stay hidden.
    if (i < 0 || i >= static_cast<int>(tabs.tabs().size())) {
        return "";
    }
    return tabs.tabs()[static_cast<size_t>(i)].caption;
}

}  // namespace

void ShowSelectedTab(MainForm& main) {
    for (const char* name : {"frm_Misc", "frm_general", "frm_gametype", "frm_warbands",
                             "frm_Plugin", "unloadplugin", "LoadPlug", "b_aboutplug"}) {
        main.control(name).setVisible(false);
    }
    // The captions are compared letter for letter, so the texts below must be spelled exactly as
    // on the strip; a tab renamed in one place only would show nothing.
    const std::string caption = selectedCaption(main.control("Tab"));
    if (caption == "General") {
        main.control("frm_general").setVisible(true);
    } else if (caption == "Game Type") {
        main.control("frm_gametype").setVisible(true);
        refillEmpty(main, {{"con_pass", kNone},
                           {"teamplay", kNone},
                           {"dm", "1"},
                           {"timelimit", kNone},
                           {"fraglimit", kNone},
                           {"gametype", "deathmatch"}});
    } else if (caption == "Miscellanous") {
        main.control("frm_Misc").setVisible(true);
        refillEmpty(main, {{"misc", kNone}, {"skill", "1"}, {"AddConfig", kNone}});
    } else if (caption == "Warbands") {
        main.control("frm_warbands").setVisible(true);
        // Done on each showing because it depends on the modification and the game, which can
        // change while another tab is open.
        ApplyWarbandsEnabling(main);
    } else if (caption == "Plug-in") {
        for (const char* name : {"frm_Plugin", "unloadplugin", "LoadPlug", "b_aboutplug"}) {
            main.control(name).setVisible(true);
        }
    }
}

void ConnectTabStrip(MainForm& main) {
    main.control("Tab").onClick([&main] { ShowSelectedTab(main); });
}

}  // namespace fd
