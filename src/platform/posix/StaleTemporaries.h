#pragma once

#include <sys/types.h>

#include <string>

namespace fd {

// The hidden name of a safe write's temporary file beside the file it replaces: the file's
// name, shortened so that the temporary one stays within the system's name limit, the writer's
// process id and a number of that process's own.
std::string TemporaryName(const std::string& name, pid_t writer, unsigned number);

// Removes the temporary files of this file in its open folder that a write killed midway left
// behind: this user's own, whose writer no longer runs.
void RemoveStaleTemporaries(int folder, const std::string& name);

}  // namespace fd
