#pragma once

#include <string>

namespace fd {

// A desktop entry that starts a configuration with fragdeck-run: the program's path and, unless
// it is empty (the default configuration alone), "--" and the configuration as the player named
// it, so a name that looks like an option is still a name.
std::string DesktopEntryFor(const std::string& program, const std::string& configuration);

// Why no desktop entry can start a configuration of that name (a tab or another control
// character, which an entry's Exec cannot hold); empty when one can.
std::string DesktopEntryRefusal(const std::string& configuration);

}  // namespace fd
