#pragma once

#include <sys/types.h>

#include <vector>

namespace fd::test {

// The processes whose parent is this one, ended or running, as /proc lists them: a test that
// starts a program through the launcher, which keeps no id, finds it here to stop it.
std::vector<pid_t> ChildrenOfThisProcess();

}  // namespace fd::test
