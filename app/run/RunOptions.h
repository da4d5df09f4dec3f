#pragma once

#include <QStringList>
#include <optional>
#include <ostream>

#include "core/services/Dialogs.h"
#include "run/ShortcutRun.h"

namespace fd {

// The command line read, or the exit status when it was answered already (--help, --version)
// or refused (told through the dialogs).
struct RunOptions {
    std::optional<RunRequest> request;
    int exitStatus = kLaunched;
};

// Reads fragdeck-run's arguments. A configuration given with a folder is made absolute here,
// before the program moves into its data folder.
RunOptions ReadRunOptions(const QStringList& arguments, std::ostream& out, Dialogs& dialogs);

}  // namespace fd
