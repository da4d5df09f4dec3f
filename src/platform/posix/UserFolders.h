#pragma once

#include <string>

namespace fd {

// The user's home: $HOME, else the password database's entry; empty when neither is known.
std::string HomeFolder();
// $XDG_DATA_HOME, else ~/.local/share. A relative value is ignored, as the XDG rules ask.
std::string UserDataHome();
// $XDG_CONFIG_HOME, else ~/.config.
std::string UserConfigHome();

// Creates a folder and its missing parents; new ones are private to the user (0700).
// True when the folder exists afterwards; else errno tells why.
bool CreateFolders(const std::string& path);

}  // namespace fd
