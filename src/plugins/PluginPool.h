#pragma once

#include <array>
#include <cstdint>
#include <string>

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
using PluginList = std::array<std::string, kComboListSlots>;

// Claims on the fixed control pool, in the order a plug-in's objects finish. Each takes the
// first free member of its kind; a full kind reports its limit through the load where it has
// one, and a refused size leaves the member free and hidden.
void AddPluginLabel(PluginLoad& load, std::string name, const PluginPlace& place);
void AddPluginCheckBox(PluginLoad& load, std::string name, const PluginPlace& place,
                       std::string command, std::string help, int16_t checked);
void AddPluginOption(PluginLoad& load, std::string name, const PluginPlace& place,
                     std::string command, std::string help, std::string link, bool selected);
// The height is taken and not used: a combo box keeps its fixed height.
void AddPluginCombo(PluginLoad& load, std::string name, const PluginPlace& place,
                    std::string command, std::string help, PluginList list);
void AddPluginButton(PluginLoad& load, std::string name, const PluginPlace& place,
                     std::string help);
void AddPluginFlagWindow(PluginLoad& load, std::string name, std::string help, std::string command);
void AddPluginFlagBox(PluginLoad& load, std::string name, const PluginPlace& place, int32_t flag,
                      std::string help, int16_t checked);

void SetPluginTitle(Forms& forms, std::string name);
void SetPluginInfoTitle(Forms& forms, std::string name);

}  // namespace fd
