#pragma once

#include <string>

#include "core/Forms.h"
#include "core/services/Services.h"

namespace fd {

// The chooser's Tag: which field its OK fills.
inline constexpr const char* kChooseModification = "mod";
inline constexpr const char* kChooseConfigFolder = "cfgdir";
// The game folder of Quake or of Quake II, for the Settings dialog.
inline constexpr const char* kChooseQuakeGameFolder = "gamedir1";
inline constexpr const char* kChooseQuake2GameFolder = "gamedir2";

// The main window's Command2: the chooser opens in the game folder to pick a modification.
void OpenChooserForModification(Forms& forms, Services& services);

// The Settings dialog's Command2: the chooser opens on the current folder to pick the
// configuration folder.
void OpenChooserForConfigFolder(Forms& forms, Services& services);

// The Settings dialog's Browse beside a game folder: the chooser opens on that folder, else on
// the game's executable's folder, else on the current one, to pick the folder that holds id1
// (baseq2).
void OpenChooserForGameFolder(Forms& forms, Services& services, bool quake2);

// Opens a folder in the folder list; the text field follows. A folder that no longer exists
// opens the nearest one above it. Its sub-folders are read in the background.
void OpenFolder(FormModel& chooser, const std::string& folder, Services& services);

// The drive list's change: the folder list opens the chosen drive; a drive that cannot be
// read leaves both lists and the text field as they were.
void OpenChosenDrive(FormModel& chooser, Services& services);

// OK: a game folder is taken as chosen. For the other modes the selected game's folder must
// hold files (id1 or baseq2 when a game folder is set); then mod or the configuration folder
// takes the choice; a modification must pass to the game as one word. The chooser stays open
// after a refusal.
void ConfirmChooser(Forms& forms, Services& services);

// Cancel: back to the window that opened the chooser; nothing else changes.
void CancelChooser(Forms& forms);

// The main window's Command2 and the chooser's own events. The Settings dialog binds its
// Browse buttons (Command2, Command5, Command6) itself.
void ConnectFolderChooser(Forms& forms, Services& services);

}  // namespace fd
