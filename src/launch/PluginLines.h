#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Forms.h"

namespace fd {

// Appends to a script the commands of the claimed pool members of the main window, each as a
// line ending in CR LF, in pool order: checked check boxes, the chosen option button, then
// every combo box with its text filled in as one console word. Returns the refusal when a combo
// box's text cannot be passed as one word (the script is then not to be used); else empty.
std::string AddPluginLines(const MainForm& main, std::string& script);

// The sum of the numbers held by a flag window's claimed, checked boxes, summed exactly and
// then held at the 32-bit limits rather than wrapping, so no plug-in can turn a large sum
// negative.
int32_t FlagWindowSum(const FlagWindowForm& window);

}  // namespace fd
