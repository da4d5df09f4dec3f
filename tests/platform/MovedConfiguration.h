#pragma once

#include <string>

#include "core/Forms.h"
#include "core/services/Services.h"
#include "plugins/PluginHandlers.h"
#include "ui/WindowHandlers.h"

namespace fd::test {

// A configuration that moves between systems: saved on Linux into
// data/saved-on-linux.fdc, loaded on Windows. Texts with blanks and Windows-1252 letters,
// flags, option buttons, both bit sums and both passwords.
inline void SetMovedConfiguration(Forms& forms) {
    const auto main = [&forms](const char* name) -> ControlModel& {
        return forms.Fragdeck.control(name);
    };
    forms.Fragdeck.GAME = 1;
    main("mod").setText("rogue");
    main("level").setText("r1m1");
    main("ram").setText("32");
    main("mpgame").setValue(1);
    main("checkmulti").setChosen(true);
    main("listen").setChosen(true);
    main("con_pass").setText("letmein");
    main("hostname").setText("Caf\xe9 \xc4rger's frags");
    main("playernum").setText("12");
    main("gametype").setText("deathmatch");
    main("timelimit").setText("15");
    main("fraglimit").setText("40");
    main("dm").setText("2");
    main("password").setText("open sesame");
    main("noexit").setValue(1);
    main("autoaim").setValue(1);
    main("AddConfig").setText("my server.cfg");
    main("skill").setText("2");
    main("misc").setText(" +set  sv_gravity 600 ");
    forms.Advanced.control("gravity").setText("600");
    forms.Disable.control("cd_nocd").setValue(1);
    forms.Disable.control("ad_map").setValue(1);
    forms.dmflags.dflags = 20;
    forms.Fragdeck.gctemp = 5;
}

// The lines of the two passwords, counted from one: con_pass and password.
inline bool IsPasswordLine(size_t index) {
    return index + 1 == 9 || index + 1 == 20;
}

// The handlers a loaded configuration sets off.
inline void ConnectConfigurationHandlers(Forms& forms, Services& services) {
    ConnectWindowHandlers(forms, services);
    ConnectPluginHandlers(forms, services);
}

}  // namespace fd::test
