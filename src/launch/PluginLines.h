#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Forms.h"

namespace fd {

// The commands of the claimed pool members of the main window, in pool order: checked check
// boxes, the chosen option button, then every combo box with its text filled in.
std::vector<std::string> PluginLines(const MainForm& main);

// The sum of the numbers held by a flag window's claimed, checked boxes, summed exactly and
// then held at the 32-bit limits rather than wrapping, so no plug-in can turn a large sum
// negative.
int32_t FlagWindowSum(const FlagWindowForm& window);

}  // namespace fd
