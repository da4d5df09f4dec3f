#pragma once

#include <string>

#include "core/Forms.h"
#include "core/services/Services.h"

namespace fd {

inline constexpr const char* kDefaultConfigurationName = "FD.DEF";
inline constexpr int kConfigurationLines = 120;

// Begins a password line that holds the protected form; any other line is the password itself.
inline constexpr const char* kProtectedMarker = "fdsecret:";

// Writes the 120 lines of the launcher's state, replacing the file. A file that cannot be
// written is reported as "Could not save <path>: <reason>."; the old file stays whole. A
// password that cannot be protected is saved as an empty line, with one message for the save.
WriteResult SaveConfiguration(Forms& forms, Services& services, const std::string& path);

// Reads a configuration and puts its values back in their fixed order, the multiplayer panel
// and the plug-in pool following them. A line that does not convert leaves its value; a short
// file counts its missing lines as empty, zero, false or kept, line by line.
void LoadConfiguration(Forms& forms, Services& services, const std::string& path);

// The default configuration inside a folder.
std::string DefaultConfigurationPath(const std::string& folder, const FileSystem& files);

// "Could not save <path>: <reason>." for a failed write.
void TellSaveFailure(Dialogs& dialogs, const std::string& path, const WriteResult& result);

}  // namespace fd
