#include "platform/posix/DetachedStart.h"

#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace fd {

namespace {

// One posix_spawn does it all, so the launcher is never forked whole: the new session, the
// working directory, and nothing of the launcher's signals or descriptors.
class SpawnPlan {
  public:
    explicit SpawnPlan(const std::string& workingDirectory) {
        posix_spawnattr_init(&attributes_);
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        // The game must not inherit the launcher's blocked or ignored signals.
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setflags(
            &attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        posix_spawn_file_actions_init(&fileActions_);
        posix_spawn_file_actions_addchdir_np(&fileActions_, workingDirectory.c_str());
        // Nor any descriptor of ours, even one a library opened without close-on-exec.
        posix_spawn_file_actions_addclosefrom_np(&fileActions_, STDERR_FILENO + 1);
    }
    ~SpawnPlan() {
        posix_spawn_file_actions_destroy(&fileActions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnPlan(const SpawnPlan&) = delete;
    SpawnPlan& operator=(const SpawnPlan&) = delete;

    // Returns an errno value, from the spawn or from the new process before its exec.
    int spawn(const std::string& program, char* const argv[], pid_t& child) const {
        return posix_spawn(&child, program.c_str(), &fileActions_, &attributes_, argv, environ);
    }

  private:
    posix_spawnattr_t attributes_;
    posix_spawn_file_actions_t fileActions_;
};

}  // namespace

StartResult StartDetached(const std::string& program, const std::vector<std::string>& argv,
                          const std::string& workingDirectory, pid_t& child) {
    std::vector<std::string> arguments(argv);
    std::vector<char*> pointers;
    for (std::string& argument : arguments) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    child = 0;
    const int error = SpawnPlan(workingDirectory).spawn(program, pointers.data(), child);
    if (error != 0) {
        child = 0;
        return {false, program + ": " + std::strerror(error)};
    }
    // Where the game shares this processor it goes first: what the launcher does after a launch
    // (the history lists, closing its windows) can wait, the game's start is what the player sees.
    sched_yield();
    return {true, std::string()};
}

}  // namespace fd
