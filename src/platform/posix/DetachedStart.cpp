#include "platform/posix/DetachedStart.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/DescriptorIo.h"

extern char** environ;

namespace fd {

namespace {

// Everything the child needs, made before fork: a child of a threaded program must not
// allocate.
class SpawnPlan {
  public:
    SpawnPlan(const std::string& program, const std::vector<std::string>& argv,
              const std::string& workingDirectory)
        : program_(program), arguments_(argv), workingDirectory_(workingDirectory) {
        for (std::string& argument : arguments_) {
            pointers_.push_back(argument.data());
        }
        pointers_.push_back(nullptr);
        posix_spawnattr_init(&attributes_);
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        // The game must not inherit the launcher's blocked or ignored signals.
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        // Nor any descriptor of ours, even one a library opened without close-on-exec.
        posix_spawn_file_actions_init(&fileActions_);
        posix_spawn_file_actions_addclosefrom_np(&fileActions_, STDERR_FILENO + 1);
    }
    ~SpawnPlan() {
        posix_spawn_file_actions_destroy(&fileActions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnPlan(const SpawnPlan&) = delete;
    SpawnPlan& operator=(const SpawnPlan&) = delete;

    // Runs in the intermediate child: only async-signal-safe calls. Returns an errno value.
    int spawn() const {
        if (::setsid() < 0 || ::chdir(workingDirectory_.c_str()) != 0) {
            return errno;
        }
        pid_t game = 0;
        return posix_spawn(&game, program_.c_str(), &fileActions_, &attributes_, pointers_.data(),
                           environ);
    }

  private:
    std::string program_;
    std::vector<std::string> arguments_;
    std::string workingDirectory_;
    std::vector<char*> pointers_;
    posix_spawnattr_t attributes_;
    posix_spawn_file_actions_t fileActions_;
};

void reap(pid_t child) {
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// The errno the intermediate child reported; EIO when it died without a word.
int readReport(int fd) {
    int report = 0;
    return ReadExactly(fd, &report, sizeof report) ? report : EIO;
}

StartResult failure(const std::string& program, int error) {
    return {false, program + ": " + std::strerror(error)};
}

}  // namespace

StartResult StartDetached(const std::string& program, const std::vector<std::string>& argv,
                          const std::string& workingDirectory) {
    const SpawnPlan plan(program, argv, workingDirectory);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return failure(program, errno);
    }
    // The intermediate child exits at once, so the game becomes the init process's child and
    // no zombie of ours remains.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        const int result = plan.spawn();
        while (::write(report[1], &result, sizeof result) < 0 && errno == EINTR) {
        }
        ::_exit(0);
    }
    const int forkError = errno;
    ::close(report[1]);
    if (child < 0) {
        ::close(report[0]);
        return failure(program, forkError);
    }
    const int result = readReport(report[0]);
    ::close(report[0]);
    reap(child);
    if (result != 0) {
        return failure(program, result);
    }
    return {true, std::string()};
}

}  // namespace fd
