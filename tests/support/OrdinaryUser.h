#pragma once

#include <functional>
#include <string>

namespace fd::test {

// Runs an action with an ordinary user's rights, where file modes bind, and hands back the text
// it returned. Not as root, that is this process. As root (CI runs so) a child process hands the
// folder the action works in to the unprivileged user 65534, becomes that user and runs the
// action there; assertions belong in the caller, after the action.
std::string AsOrdinaryUser(const std::string& folder, const std::function<std::string()>& action);

// Whether this process can act as a second user beside the player: only as root.
bool CanActAsAnotherUser();

// Runs an action as a second unprivileged user (65533), who owns nothing of the test's files
// unless the test hands them over; only as root. Hands back the text it returned.
std::string AsAnotherUser(const std::function<std::string()>& action);

// The second user repeating a step in a process of its own until the object goes, which kills
// the process by its id and waits for it; only as root.
class AnotherUsersLoop {
  public:
    explicit AnotherUsersLoop(const std::function<void()>& step);
    ~AnotherUsersLoop();
    AnotherUsersLoop(const AnotherUsersLoop&) = delete;
    AnotherUsersLoop& operator=(const AnotherUsersLoop&) = delete;

  private:
    int process_ = -1;
};

}  // namespace fd::test
