#pragma once

#include <string>

#include "core/Forms.h"
#include "core/services/Services.h"

namespace fd {

// The default configuration and the five history lists into a folder, as Set as default
// configuration and the end of a run write them. Whatever fails is told in one message, a line
// for each file that could not be saved. While a configuration or a plug-in is still loading the
// default is left as it is. True when everything asked was saved.
bool SaveDefaultAndLists(Forms& forms, Services& services, const std::string& folder);

}  // namespace fd
