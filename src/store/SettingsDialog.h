#pragma once

#include "core/Forms.h"
#include "core/services/Services.h"

namespace fd {

// Menu Settings...: snapshot, main window disabled, dialog shown.
void OpenSettingsDialog(Forms& forms);
// OK: back to the main window, then the settings and game folder files into the
// configuration folder.
void ConfirmSettingsDialog(Forms& forms, Services& services);
// Cancel: the snapshot put back, back to the main window; nothing is written.
void CancelSettingsDialog(Forms& forms);
// commandfile is enabled exactly while commandline is checked.
void FollowCommandlineChoice(SettingsForm& settings);

// Binds the dialog's handlers and the main window's Settings... command. The folder chooser
// that Command2, Command5 and Command6 open has its own handlers (ConnectFolderChooser); Find
// is bound with the places to look in (ConnectFindButton).
void ConnectSettingsDialog(Forms& forms, Services& services);

}  // namespace fd
