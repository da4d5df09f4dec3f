#pragma once

#include <string>
#include <string_view>

namespace fd {

// The field that names the modification's folder.
inline constexpr const char* kModificationField = "Modification";

// The game's command line is split at blanks, and a game reads the words after a switch as
// its value: why a modification cannot be passed as its folder's name, or "" when it can. Any
// blank counts, also one at an end, which the split would drop from the name. Quake II turns
// its command line back into console text, so there the name must be a plain console word.
std::string ModificationRefusal(std::string_view mod, bool quake2);

// Why a value cannot follow its switch as one word, or "" when it can: a blank between two
// words splits it, and blanks alone leave the switch without a value. Blanks at its ends only
// fall away.
std::string CommandLineWordRefusal(std::string_view field, std::string_view value);

}  // namespace fd
