#pragma once

#include <string>

namespace fd::gui {

// The program's filter "Quake maps (*.bsp)|*.bsp|" as a Qt name filter "Quake maps (*.bsp)";
// pairs beyond the first become further filters separated by ";;".
std::string QtNameFilter(const std::string& filter);

// The default extension as the program writes it ("*.bsp") without its pattern ("bsp").
std::string DefaultSuffix(const std::string& defaultExtension);

// The chosen path with the suffix appended when its file name has no extension.
std::string WithDefaultSuffix(const std::string& path, const std::string& suffix);

}  // namespace fd::gui
