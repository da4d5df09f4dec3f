/*
 * Ends the splash on a click or key and hands over to the next window, which is shown before the
 * splash is hidden.
 */
#include "ui/Splash.h"

namespace fd {

void CloseSplash(Forms& forms, Timers& timers) {
    if (!forms.Splash.visible()) {
        return;
    }
    if (forms.Fragdeck.enabled()) {
        forms.Fragdeck.show();
    } else {
        forms.Settings.show();
    }
    forms.Splash.hide();
    timers.stop();
}

void ConnectSplash(Forms& forms, Timers& timers) {
    FormModel& splash = forms.Splash;
    auto close = [&forms, &timers] { CloseSplash(forms, timers); };
    splash.onClick(close);
    // Any key closes it; close is captured by copy because the local ends when this function
    // returns.
    splash.onKeyPress([close](int) { close(); });
    for (const char* name : {"Frame1", "Image1", "Label1", "Label2", "Label3", "Label4"}) {
        splash.control(name).onClick(close);
    }
}

}  // namespace fd
