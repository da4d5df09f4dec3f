#pragma once

#include "core/Forms.h"

namespace fd {

// Records cancelinfo1..10 from the dialog's controls, check box values as "0" or "1".
void TakeSettingsSnapshot(SettingsForm& settings);

// Puts cancelinfo1..10 back. Setting commandline runs its click, so commandfile's enabled
// state follows. Without a snapshot nothing changes; a check box whose snapshot is no 0 or 1
// is left alone.
void RestoreSettingsSnapshot(SettingsForm& settings);

}  // namespace fd
