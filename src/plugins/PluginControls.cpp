/*
 * Makes buttons of the same group exclude each other, and opens and closes flag windows, with the
 * main window disabled while one is shown.
 */
#include "plugins/PluginControls.h"

#include <string>

#include "core/TextHelpers.h"

namespace fd {

namespace {

ControlModel& option(Forms& forms, int number) {
    return forms.Fragdeck.control("Option" + std::to_string(number));
}

// A free button's whole Tag, "free", is its group.
std::string linkGroup(const ControlModel& option) {
    return ValuePart(option.tag());
}

}  // namespace

void ApplyOptionLink(Forms& forms, int number) {
    const std::string group = linkGroup(option(forms, number));
    // Pool buttons count from 1. The button named by number is left as it is; only others in its
    // group are turned off.
    for (int other = 1; other <= kPoolOptions; ++other) {
        if (other != number && linkGroup(option(forms, other)) == group) {
            option(forms, other).setChosen(false);
        }
    }
}

void OpenFlagWindow(Forms& forms, int number) {
    forms.flagWindow(number).show();
    forms.Fragdeck.disable();
}

void CloseFlagWindow(Forms& forms, int number) {
    forms.Fragdeck.enable();
    forms.flagWindow(number).hide();
}

}  // namespace fd
