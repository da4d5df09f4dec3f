#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "core/services/Processes.h"

namespace fd {

// Executes a program directly (no shell, no PATH search) in its own session, in the working
// directory, with the given arguments (argv[0] included), and returns once it runs or failed to;
// a failure's message is the program, a colon, a blank and the reason.
// The new process is the caller's child: `child` gets its id, for reaping it once it has ended.
StartResult StartDetached(const std::string& program, const std::vector<std::string>& argv,
                          const std::string& workingDirectory, pid_t& child);

}  // namespace fd
