/*
 * Switches the interface between two games from one table that says under which game a control is
 * shown. ConnectGameMenu binds both menu items to SwitchGame, which records the game in GAME,
 * enables only the other game's menu item, walks the table and sets the captions.
 */
#include "ui/GameSwitch.h"

namespace fd {

namespace {

enum class Shown { Quake, Quake2 };

// One control that is visible under exactly one of the games; form and control are the names it is
// looked up by.
struct Visibility {
    const char* form;
    const char* control;
    Shown under;
};

// Controls that both games use have no row here and are never touched by the switch. A label needs
// its own row beside its field, or it would stay behind when the field is hidden.
const Visibility kVisibility[] = {
    {"Fragdeck", "Label_Winmem", Shown::Quake},
    {"Fragdeck", "ram", Shown::Quake},
    {"Fragdeck", "Label_teamplay", Shown::Quake},
    {"Fragdeck", "teamplay", Shown::Quake},
    {"Fragdeck", "com_dmflags", Shown::Quake2},
    {"Fragdeck", "listen", Shown::Quake},
    {"Fragdeck", "dedi", Shown::Quake},
    {"Fragdeck", "dedicatedq2", Shown::Quake2},
    {"Fragdeck", "Label_password", Shown::Quake2},
    {"Fragdeck", "password", Shown::Quake2},
    {"Fragdeck", "autoaim", Shown::Quake},
    {"Fragdeck", "con_pass", Shown::Quake2},
    {"Fragdeck", "label_con_pass", Shown::Quake2},
    {"Disable", "autodown", Shown::Quake2},
    {"Disable", "Frm_autodown", Shown::Quake2},
    {"Disable", "alt_tab", Shown::Quake2},
    {"Advanced", "label_accelerate", Shown::Quake},
    {"Advanced", "accelerate", Shown::Quake},
    {"Advanced", "Label_friction", Shown::Quake},
    {"Advanced", "friction", Shown::Quake},
    {"Advanced", "Label_maxspeed", Shown::Quake},
    {"Advanced", "maxspeed", Shown::Quake},
};

}  // namespace

void SwitchGame(Forms& forms, int16_t game) {
    if (game != 1 && game != 2) {
        return;
    }
    const bool quake = game == 1;
    MainForm& main = forms.Fragdeck;
    main.GAME = game;
    main.control("M_Quake").setEnabled(!quake);
    main.control("M_Quake2").setEnabled(quake);
    const Shown current = quake ? Shown::Quake : Shown::Quake2;
    // Each row is set to shown or hidden outright, not flipped, so switching to the game already
    // selected gives the same result.
    for (const Visibility& row : kVisibility) {
        forms.form(row.form).control(row.control).setVisible(row.under == current);
    }
    main.control("Runquake").setCaption(quake ? "Run &Quake" : "Run &Quake2");
    main.control("Label_Addpar")
        .setCaption(quake ? "Additional Quake parameters:" : "Additional Quake2 parameters:");
}

void ConnectGameMenu(Forms& forms) {
    for (int16_t game : {int16_t{1}, int16_t{2}}) {
        ControlModel& item = forms.Fragdeck.control(game == 1 ? "M_Quake" : "M_Quake2");
        // The game is captured by value because the loop variable ends with each pass; forms and
        // the item are held by reference and must outlive the handler.
        item.onClick([&forms, &item, game] {
            // The view delivers no click to a disabled item; this keeps code that calls
            // click() directly to the same rule.
            if (item.enabled()) {
                SwitchGame(forms, game);
            }
        });
    }
}

}  // namespace fd
