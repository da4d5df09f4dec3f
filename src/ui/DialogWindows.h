#pragma once

#include "core/Forms.h"

namespace fd {

// A dialog is shown without blocking; the main window stays disabled until its OK.
void OpenOverMainWindow(MainForm& main, FormModel& dialog);
void CloseToMainWindow(MainForm& main, FormModel& dialog);

// Binds the button that opens a dialog and the dialog's OK.
void ConnectDialogButtons(MainForm& main, ControlModel& opener, FormModel& dialog,
                          ControlModel& ok);

// The autodown click: flips the download frame and gives its four boxes the frame's state, so
// the frame is enabled exactly while autodown is unchecked.
void ToggleDownloadBoxes(FormModel& disable);

// Disable, Advanced and About with the buttons that open them.
void ConnectSmallDialogs(Forms& forms);

}  // namespace fd
