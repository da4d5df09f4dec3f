#pragma once

#include "core/services/BackgroundWork.h"
#include "core/services/Dialogs.h"
#include "core/services/FileSystem.h"
#include "core/services/Pictures.h"
#include "core/services/Processes.h"
#include "core/services/Random.h"
#include "core/services/Secrets.h"
#include "core/services/Timers.h"

namespace fd {

// The outside world as the behaviour reaches it. The owner keeps the implementations alive.
struct Services {
    FileSystem& files;
    Processes& processes;
    Secrets& secrets;
    Random& random;
    Dialogs& dialogs;
    Timers& timers;
    Quit& quit;
    Pictures& pictures;
    BackgroundWork& work;
};

}  // namespace fd
