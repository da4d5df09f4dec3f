#pragma once

#include <cstdint>
#include <string>

#include "core/Forms.h"
#include "core/services/Services.h"

namespace fd {

// The folder the load button offers: the configuration folder joined with "plugins" by one
// separator, ending with a separator ("C:\" gives "C:\plugins\").
std::string PluginsDirectory(const std::string& configDir, char separator);

// Gives every pool member back at once and shows that no plug-in is loaded. Captions, places,
// tool tips and values stay until the next claim overwrites them.
void ResetPluginPool(Forms& forms);

// A plug-in file larger than this is not read: no plug-in the pool can hold comes near it.
inline constexpr uint64_t kLargestPluginFile = uint64_t{16} << 20;

// Reads a plug-in file into the pool under the busy pointer. A file that cannot be read, or one
// too large, is reported by name as not found and leaves no plug-in loaded.
void LoadPluginFile(Forms& forms, Services& services, const std::string& path);

// "Plug-in: <file name> not found."
std::string PluginNotFoundMessage(const std::string& path, char separator);

// Shows the plug-in named relative to the plug-ins folder as loaded and reads it into the
// pool; the caller has reset the pool.
void LoadNamedPlugin(Forms& forms, Services& services, const std::string& folder,
                     const std::string& relative);

// The load button: choose a file in the plug-ins folder, reset the pool and load it.
void ChoosePlugin(Forms& forms, Services& services);
// The unload button.
void UnloadPlugin(Forms& forms);
// The About Plug-in window, opened over a disabled main window and closed by its OK.
void ShowPluginAbout(Forms& forms);
void ClosePluginAbout(Forms& forms);

}  // namespace fd
