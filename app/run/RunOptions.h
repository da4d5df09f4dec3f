#pragma once

#include <QStringList>
#include <optional>
#include <ostream>

#include "core/services/Dialogs.h"
#include "run/ServerCommands.h"
#include "run/ShortcutRun.h"

namespace fd {

// --servers or --query: they need no settings and load no configuration.
struct ServerCommand {
    bool query = false;
    ServerRequest request;
};

// The command line read, or the exit status when it was answered already (--help, --version)
// or refused (told through the dialogs).
struct RunOptions {
    std::optional<RunRequest> request;
    int exitStatus = kLaunched;
    std::optional<ServerCommand> servers;
};

// Reads fragdeck-run's arguments. A configuration given with a folder is made absolute here,
// before the program moves into its data folder.
RunOptions ReadRunOptions(const QStringList& arguments, std::ostream& out, Dialogs& dialogs);

}  // namespace fd
