/*
 * Makes dialogs hold back the main window without a blocking loop: opening one disables that
 * window and returns at once, and the dialog's OK enables it again. The handlers capture
 * references, so the forms have to outlive them.
 */
#include "ui/DialogWindows.h"

namespace fd {

void OpenOverMainWindow(MainForm& main, FormModel& dialog) {
    dialog.show();
    main.disable();
}

void CloseToMainWindow(MainForm& main, FormModel& dialog) {
    // Enabled before the dialog goes, so that a window is ready to take the input.
    main.enable();
    dialog.hide();
}

void ConnectDialogButtons(MainForm& main, ControlModel& opener, FormModel& dialog,
                          ControlModel& ok) {
    opener.onClick([&main, &dialog] { OpenOverMainWindow(main, dialog); });
    ok.onClick([&main, &dialog] { CloseToMainWindow(main, dialog); });
}

void ToggleDownloadBoxes(FormModel& disable) {
    ControlModel& frame = disable.control("Frm_autodown");
    // The state is flipped without looking at autodown, so the two must start out opposite and
    // each change of autodown must run this once.
    frame.setEnabled(!frame.enabled());
    for (const char* name : {"ad_player", "ad_model", "ad_sound", "ad_map"}) {
        disable.control(name).setEnabled(frame.enabled());
    }
}

void ConnectSmallDialogs(Forms& forms) {
    MainForm& main = forms.Fragdeck;
    ConnectDialogButtons(main, main.control("Com_disable"), forms.Disable,
                         forms.Disable.control("Ok"));
    ConnectDialogButtons(main, main.control("com_advanced"), forms.Advanced,
                         forms.Advanced.control("Command4"));
    ConnectDialogButtons(main, main.control("M_About"), forms.About, forms.About.control("cmdOK"));
    FormModel& disable = forms.Disable;
    disable.control("autodown").onClick([&disable] { ToggleDownloadBoxes(disable); });
}

}  // namespace fd
