#pragma once

#include <initializer_list>
#include <string>

#include "core/Forms.h"
#include "core/services/FileSystem.h"

namespace fd {

// The executable path of the selected game, from the Settings dialog.
std::string SelectedGamePath(Forms& forms);

// The game folder of an executable path: everything up to and including its last separator.
std::string GameFolder(const std::string& gamePath, const FileSystem& files);

// Whether a folder holds at least one file; a folder that cannot be reached holds none.
bool HoldsFiles(const std::string& folder, const FileSystem& files);

// Folders named one after another, each followed by the separator: "id1\maps\".
std::string SubFolder(const FileSystem& files, std::initializer_list<const char*> names);

// A chosen file's name for the combo boxes: without its last four characters (the extension),
// or whole when it is shorter than that.
std::string WithoutExtension(const std::string& name);

}  // namespace fd
