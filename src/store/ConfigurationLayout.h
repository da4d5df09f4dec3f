#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fd {

// How a configuration line holds its value.
enum class LineForm { Text, Flag, Bool, Long, Game, Secret, PluginName };

// The windows whose values a configuration holds.
enum class Window { Main, Disable, Advanced, Dmflags, FlagWindow1, FlagWindow2 };

// What a line's value becomes when the file ends before it.
enum class WhenMissing { Empty, Zero, Kept };

// One of the 120 lines: the form and control (or variable) it stores. Flag-window boxes carry
// their index; other controls have none.
struct ConfigurationField {
    int line;
    LineForm form;
    Window window;
    std::string name;
    int16_t index;
    WhenMissing missing;
};

// The 120 lines in file order.
const std::vector<ConfigurationField>& ConfigurationFields();

// The lines 1-41 in the order their values are put back; the game, the Warbands value and the
// deathmatch sum among them are plain variables.
const std::vector<int>& MainValuesOrder();

// The first line of the plug-in pool's values; they run to the end of the file.
inline constexpr int kFirstPoolLine = 43;
inline constexpr int kPluginLine = 42;

}  // namespace fd
