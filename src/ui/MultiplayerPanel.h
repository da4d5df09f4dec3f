#pragma once

#include <string>
#include <vector>

#include "core/Forms.h"

namespace fd {

// The controls inside the server frame, in the order they receive its state.
const std::vector<std::string>& ServerSettingsControls();

// Brings the server frame in line with the panel: it is enabled exactly while Multiplayer
// game is checked and Spawn server chosen, and its 24 controls, hidden ones included, take
// its state. Following the values rather than flipping the frame means no order of restored
// values can leave the server settings in force for a single-player game.
void ToggleServerSettings(MainForm& main);

void OnMultiplayerClick(MainForm& main);
void OnSpawnServerClick(MainForm& main);
void OnConnectClick(MainForm& main);

void ConnectMultiplayerPanel(MainForm& main);

}  // namespace fd
