/*
 * Keeps the multiplayer controls in step with three choices: multiplayer on or off, spawn a
 * server, or connect to one. Each click handler first updates the options and the connect fields,
 * then calls ToggleServerSettings, which works out the server frame's state afresh from the
 * current values.
 */
#include "ui/MultiplayerPanel.h"

namespace fd {

namespace {

void enableConnectFields(MainForm& main, bool enabled) {
    for (const char* name : {"connect", "con_pass", "label_con_pass"}) {
        main.control(name).setEnabled(enabled);
    }
}

}  // namespace

const std::vector<std::string>& ServerSettingsControls() {
    static const std::vector<std::string> names = {
        "listen",          "dedi",           "label_player_num", "playernum",
        "Label_teamplay",  "teamplay",       "Label_dm",         "dm",
        "Label_timelimit", "timelimit",      "Label_fraglimit",  "fraglimit",
        "Label_Gametype",  "gametype",       "samelevel",        "noexit",
        "com_dmflags",     "dedicatedq2",    "Label_password",   "password",
        "com_advanced",    "label_hostname", "hostname",         "autoaim",
    };
    return names;
}

void ToggleServerSettings(MainForm& main) {
    const bool inForce = main.control("mpgame").value() != 0 && main.control("checkmulti").chosen();
    ControlModel& frame = main.control("ServerSettings");
    frame.setEnabled(inForce);
    for (const std::string& name : ServerSettingsControls()) {
        // The state is passed on control by control, so a control added to the frame must also be
        // named in ServerSettingsControls to follow it.
        main.control(name).setEnabled(frame.enabled());
    }
}

void OnMultiplayerClick(MainForm& main) {
    const bool multiplayer = main.control("mpgame").value() != 0;
    // Turning multiplayer off disables the two options but keeps which one was chosen, so turning
    // it on again brings the server settings back if Spawn server was chosen.
    main.control("checkmulti").setEnabled(multiplayer);
    main.control("option_connect").setEnabled(multiplayer);
    ToggleServerSettings(main);
}

void OnSpawnServerClick(MainForm& main) {
    // The two options exclude each other by hand: each handler clears the other one.
    main.control("option_connect").setChosen(false);
    enableConnectFields(main, false);
    ToggleServerSettings(main);
}

void OnConnectClick(MainForm& main) {
    // This must come before ToggleServerSettings, which reads checkmulti; in the other order the
    // server frame would stay enabled while connecting.
    main.control("checkmulti").setChosen(false);
    enableConnectFields(main, true);
    ToggleServerSettings(main);
}

void ConnectMultiplayerPanel(MainForm& main) {
    main.control("mpgame").onClick([&main] { OnMultiplayerClick(main); });
    main.control("checkmulti").onClick([&main] { OnSpawnServerClick(main); });
    main.control("option_connect").onClick([&main] { OnConnectClick(main); });
}

}  // namespace fd
