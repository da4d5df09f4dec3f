#pragma once

#include <string>

#include "core/Forms.h"

namespace fd {

// Records cancelinfo1..10 from the dialog's controls, check box values as "0" or "1".
void TakeSettingsSnapshot(SettingsForm& settings);

// Puts cancelinfo1..10 back. Setting commandline runs its click, so commandfile's enabled
// state follows. Without a snapshot nothing changes; a check box whose snapshot is no 0 or 1
// is left alone.
void RestoreSettingsSnapshot(SettingsForm& settings);

// A setting as last confirmed, as the snapshot records it ("0" or "1" for a check box): while
// the dialog is open its edits are not the settings yet, so the snapshot taken when it opened
// holds them.
std::string SettingInEffect(const SettingsForm& settings, const std::string& control);

}  // namespace fd
