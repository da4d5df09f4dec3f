/*
 * Applies the changes that the launch builders collected to the forms, and answers the questions
 * about the main window that several launch steps share.
 */
#include "launch/LaunchState.h"

namespace fd {

void ApplyLaunchChanges(Forms& forms, const LaunchChanges& changes) {
    for (const TextChange& change : changes.texts) {
        forms.Fragdeck.control(change.control).setText(change.text);
    }
    // Index 0 belongs to flagWindow(1). A window without a new sum keeps the flagvar it had.
    for (int i = 0; i < 2; ++i) {
        if (changes.flagvar[i]) {
            forms.flagWindow(i + 1).flagvar = *changes.flagvar[i];
        }
    }
}

bool IsQuake2(const MainForm& main) {
    return main.GAME == 2;
}

bool IsChecked(const ControlModel& box) {
    return box.value() == 1;
}

// A choice left standing counts for nothing while mpgame is unchecked.
bool SpawnsServer(const MainForm& main) {
    return IsChecked(main.control("mpgame")) && main.control("checkmulti").chosen();
}

bool ConnectsToServer(const MainForm& main) {
    return IsChecked(main.control("mpgame")) && main.control("option_connect").chosen();
}

std::string NotANumberMessage(const std::string& field, const std::string& text) {
    return "The value of " + field + " is not a number between -32768 and 32767: \"" + text + "\"";
}

}  // namespace fd
