#pragma once

#include <functional>

#include "core/Forms.h"
#include "core/services/Services.h"

namespace fd {

// Save configuration as...: asks for a name in the configuration folder and saves there.
void SaveConfigurationAs(Forms& forms, Services& services);
// Load configuration...: asks for a configuration in the configuration folder and loads it.
void LoadChosenConfiguration(Forms& forms, Services& services);
// Set as default configuration: FD.DEF and the history lists into the configuration folder.
void SetAsDefaultConfiguration(Forms& forms, Services& services);
// Delete default configuration: deletes the program folder's FD.DEF, starts this program
// again there and ends this run without saving.
void DeleteDefaultConfiguration(Forms& forms, Services& services,
                                const std::function<void()>& shutDown);

// Binds the four commands of the File menu; shutDown ends the program.
void ConnectConfigurationCommands(Forms& forms, Services& services, std::function<void()> shutDown);

}  // namespace fd
