#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/Forms.h"
#include "plugins/PluginLoad.h"

namespace fd {

// Where a claimed member sits in its container, in twips.
struct PluginPlace {
    int16_t left = 0;
    int16_t top = 0;
    int16_t width = 0;
    int16_t height = 0;
};

constexpr int kComboListSlots = 10;
// A combo box's entries in file order; an empty entry is no entry.
using PluginList = std::array<std::string_view, kComboListSlots>;

// Claims on the fixed control pool, in the order a plug-in's objects finish. Each takes the
// first free member of its kind; a full kind reports its limit through the load where it has
// one, and a refused size leaves the member free and hidden. The texts are views into the
// file, copied only into what they change.
void AddPluginLabel(PluginLoad& load, std::string_view name, const PluginPlace& place);
void AddPluginCheckBox(PluginLoad& load, std::string_view name, const PluginPlace& place,
                       std::string_view command, std::string_view help, int16_t checked);
// The option's Tag is its command, a colon and its link.
void AddPluginOption(PluginLoad& load, std::string_view name, const PluginPlace& place,
                     std::string_view command, std::string_view help, std::string_view link,
                     bool selected);
// The height is taken and not used: a combo box keeps its fixed height.
void AddPluginCombo(PluginLoad& load, std::string_view name, const PluginPlace& place,
                    std::string_view command, std::string_view help, const PluginList& list);
void AddPluginButton(PluginLoad& load, std::string_view name, const PluginPlace& place,
                     std::string_view help);
void AddPluginFlagWindow(PluginLoad& load, std::string_view name, std::string_view help,
                         std::string_view command);
void AddPluginFlagBox(PluginLoad& load, std::string_view name, const PluginPlace& place,
                      int32_t flag, std::string_view help, int16_t checked);

void SetPluginTitle(Forms& forms, std::string_view name);
void SetPluginInfoTitle(Forms& forms, std::string_view name);

}  // namespace fd
