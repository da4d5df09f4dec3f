#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Forms.h"

namespace fd {

// A text the launch gives a control of the main window.
struct TextChange {
    std::string control;
    std::string text;
};

// What building a launch changes in the launcher state. The builders only collect it, so a
// launch refused over one field leaves every other field as the player left it.
struct LaunchChanges {
    std::vector<TextChange> texts;
    // The recomputed sums of flagwindow1 and flagwindow2; nothing for a free window.
    std::array<std::optional<int32_t>, 2> flagvar;
};

void ApplyLaunchChanges(Forms& forms, const LaunchChanges& changes);

bool IsQuake2(const MainForm& main);
bool IsChecked(const ControlModel& box);
// Multiplayer game with "Spawn server" chosen.
bool SpawnsServer(const MainForm& main);
// Multiplayer game with "Connect to server:" chosen.
bool ConnectsToServer(const MainForm& main);

// The message that refuses a launch over a field that reads as no number.
std::string NotANumberMessage(const std::string& field, const std::string& text);

}  // namespace fd
