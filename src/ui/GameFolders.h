#pragma once

#include <initializer_list>
#include <string>

#include "core/Forms.h"
#include "core/GameLocation.h"
#include "core/services/FileSystem.h"

namespace fd {

// The selected game's place from the Settings dialog.
GameLocation SelectedGame(const Forms& forms, const FileSystem& files);
// Quake's, whichever game is selected: scripts run from there.
GameLocation QuakeGame(const Forms& forms, const FileSystem& files);

// Makes the drive of the game's folder current (its executable's when no game folder is set);
// nothing on POSIX.
void EnterGameDrive(const GameLocation& game, FileSystem& files);

// Why the game's folder cannot be browsed, or nothing when it can. Without a game folder set it
// must hold at least one file, as it always had to; with one, it must hold id1 (baseq2).
std::string GameFolderRefusal(const GameLocation& game, bool quake2, const FileSystem& files);

// Whether a folder holds at least one file; a folder that cannot be reached holds none.
bool HoldsFiles(const std::string& folder, const FileSystem& files);

// Folders named one after another, each followed by the separator: "id1\maps\".
std::string SubFolder(const FileSystem& files, std::initializer_list<const char*> names);

// A chosen file's name for the combo boxes: without its last four characters (the extension),
// or whole when it is shorter than that.
std::string WithoutExtension(const std::string& name);

}  // namespace fd
