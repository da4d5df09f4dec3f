#pragma once

#include <functional>
#include <string>

namespace fd::test {

// Runs an action with an ordinary user's rights, where file modes bind, and hands back the text
// it returned. Not as root, that is this process. As root (CI runs so) a child process hands the
// folder the action works in to the unprivileged user 65534, becomes that user and runs the
// action there; assertions belong in the caller, after the action.
std::string AsOrdinaryUser(const std::string& folder, const std::function<std::string()>& action);

}  // namespace fd::test
