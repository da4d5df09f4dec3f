#pragma once

#include <sys/types.h>

#include <vector>

namespace fd {

// The games the launcher started stay its children until they end. It keeps their ids only to
// reap them, without ever waiting for one that still runs.
class ChildReaper {
  public:
    void keep(pid_t child);
    // Collects every kept child that has ended; returns whether any still runs.
    bool reapEnded();

  private:
    std::vector<pid_t> children_;
};

}  // namespace fd
