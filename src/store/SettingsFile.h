#pragma once

#include <string>

#include "core/Forms.h"
#include "core/services/Services.h"

namespace fd {

inline constexpr const char* kSettingsFileName = "SETTINGS.DEF";

// The settings file inside a folder; a folder that ends with the separator (a drive root)
// gets none added.
std::string SettingsPath(const std::string& folder, const FileSystem& files);

// Writes the eight settings lines, replacing the file. A file that cannot be written is left
// as it was and a message says why; the values stay in the dialog. Returns whether it was
// written.
bool SaveSettings(Forms& forms, Services& services, const std::string& path);

// Reads the settings file into the dialog's controls. A file that cannot be read changes
// nothing: a message says why and the result is false. Missing lines clear their control; a
// present check box line that is no 0 or 1 leaves its box as it was.
bool LoadSettings(Forms& forms, Services& services, const std::string& path);

}  // namespace fd
