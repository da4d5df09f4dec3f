#pragma once

#include <string>

namespace fd {

// A desktop entry that starts a configuration with fragdeck-run: the program's path and, unless
// it is empty (the default configuration alone), the configuration as the player named it.
std::string DesktopEntryFor(const std::string& program, const std::string& configuration);

}  // namespace fd
