#include "store/ConfigurationLayout.h"

#include "core/Forms.h"

namespace fd {

namespace {

using F = LineForm;
using M = WhenMissing;

// Box indexes in the flag windows start at 0, so -1 cannot be mistaken for one.
constexpr int16_t kNoIndex = -1;

std::vector<ConfigurationField> mainFields() {
    const Window main = Window::Main;
    const Window disable = Window::Disable;
    const Window advanced = Window::Advanced;
    return {
        {1, F::Game, main, "GAME", kNoIndex, M::Zero},
        {2, F::Text, main, "mod", kNoIndex, M::Empty},
        {3, F::Text, main, "level", kNoIndex, M::Empty},
        {4, F::Text, main, "ram", kNoIndex, M::Empty},
        {5, F::Flag, main, "mpgame", kNoIndex, M::Zero},
        {6, F::Bool, main, "checkmulti", kNoIndex, M::Kept},
        {7, F::Bool, main, "option_connect", kNoIndex, M::Zero},
        {8, F::Text, main, "connect", kNoIndex, M::Empty},
        {9, F::Secret, main, "con_pass", kNoIndex, M::Empty},
        {10, F::Bool, main, "listen", kNoIndex, M::Kept},
        {11, F::Bool, main, "dedi", kNoIndex, M::Kept},
        {12, F::Flag, main, "dedicatedq2", kNoIndex, M::Kept},
        {13, F::Text, main, "hostname", kNoIndex, M::Empty},
        {14, F::Text, main, "playernum", kNoIndex, M::Empty},
        {15, F::Text, main, "gametype", kNoIndex, M::Empty},
        {16, F::Text, main, "timelimit", kNoIndex, M::Empty},
        {17, F::Text, main, "fraglimit", kNoIndex, M::Empty},
        {18, F::Text, main, "dm", kNoIndex, M::Empty},
        {19, F::Text, main, "teamplay", kNoIndex, M::Empty},
        {20, F::Secret, main, "password", kNoIndex, M::Empty},
        {21, F::Flag, main, "samelevel", kNoIndex, M::Kept},
        {22, F::Flag, main, "noexit", kNoIndex, M::Kept},
        {23, F::Flag, main, "autoaim", kNoIndex, M::Zero},
        {24, F::Text, advanced, "accelerate", kNoIndex, M::Empty},
        {25, F::Text, advanced, "gravity", kNoIndex, M::Empty},
        {26, F::Text, advanced, "friction", kNoIndex, M::Empty},
        {27, F::Text, advanced, "maxspeed", kNoIndex, M::Empty},
        {28, F::Long, Window::Dmflags, "dflags", kNoIndex, M::Kept},
        {29, F::Text, main, "AddConfig", kNoIndex, M::Empty},
        {30, F::Text, main, "skill", kNoIndex, M::Empty},
        {31, F::Text, main, "misc", kNoIndex, M::Empty},
        {32, F::Flag, disable, "cd_nocd", kNoIndex, M::Zero},
        {33, F::Flag, disable, "s_initsound", kNoIndex, M::Zero},
        {34, F::Flag, disable, "particles", kNoIndex, M::Kept},
        {35, F::Flag, disable, "alt_tab", kNoIndex, M::Zero},
        {36, F::Flag, disable, "autodown", kNoIndex, M::Zero},
        {37, F::Flag, disable, "ad_player", kNoIndex, M::Zero},
        {38, F::Flag, disable, "ad_model", kNoIndex, M::Zero},
        {39, F::Flag, disable, "ad_sound", kNoIndex, M::Zero},
        {40, F::Flag, disable, "ad_map", kNoIndex, M::Zero},
        {41, F::Long, main, "gctemp", kNoIndex, M::Kept},
        {42, F::PluginName, main, "frm_Plugin", kNoIndex, M::Empty},
    };
}

// Numbers are handed out as fields are appended, so the order of the calls below fixes the file's
// lines: Check1 gets 43 and Option1 gets 43 + kPoolChecks. The pool must come to 78 lines, the
// flag boxes counted once per window, for the table to end at 120.
void addPoolFields(std::vector<ConfigurationField>& fields) {
    int line = kFirstPoolLine;
    const auto addMembers = [&](LineForm form, const char* prefix, int count) {
        for (int i = 1; i <= count; ++i) {
            fields.push_back({line++, form, Window::Main, prefix + std::to_string(i), kNoIndex,
                              form == F::Text ? M::Empty : M::Zero});
        }
    };
    addMembers(F::Flag, "Check", kPoolChecks);
    addMembers(F::Bool, "Option", kPoolOptions);
    addMembers(F::Text, "Combo", kPoolCombos);
    // Window, name and index together identify a box: both windows use "Check1", and the main
    // window's pool has a Check1 too.
    for (const Window window : {Window::FlagWindow1, Window::FlagWindow2}) {
        for (int16_t i = 0; i < kFlagBoxes; ++i) {
            fields.push_back({line++, F::Flag, window, "Check1", i, M::Zero});
        }
    }
}

}  // namespace

const std::vector<ConfigurationField>& ConfigurationFields() {
    // Never destroyed: a save at the process's very end (exit()) may come after the statics'
    // destructors.
    static const auto& fields = *new std::vector<ConfigurationField>([] {
        std::vector<ConfigurationField> all = mainFields();
        addPoolFields(all);
        return all;
    }());
    return fields;
}

// Holds line numbers, not table positions: line n is entry n - 1 of ConfigurationFields(). Each of
// 1 to 41 appears once.
const std::vector<int>& MainValuesOrder() {
    static const std::vector<int> order = {4,  2,  3,  14, 6,  10, 11, 31, 18, 16, 17, 19, 15, 30,
                                           29, 41, 1,  28, 21, 22, 12, 20, 32, 33, 23, 36, 37, 38,
                                           39, 40, 35, 24, 25, 26, 27, 5,  7,  8,  9,  34, 13};
    return order;
}

}  // namespace fd
