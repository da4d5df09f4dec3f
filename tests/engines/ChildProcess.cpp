/*
 * Starts a program with fork and execve, feeds its standard input through a pipe and collects its
 * exit status. The constructor learns of a failed start through a second pipe, so it either throws
 * or leaves a child that is running its program. Later calls go through reap, which stores the
 * status once the child has been waited for. stop, which the destructor calls too, ends the child
 * if it still runs.
 */
#include "engines/ChildProcess.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace fd::test {

namespace {

constexpr auto kGraceBeforeKill = std::chrono::seconds(1);

// The pointers lead into the strings, so texts must stay alive and unchanged until execve has used
// them. The null at the end marks the end of the list for execve.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Only async-signal-safe calls: the test process may have other threads.
[[noreturn]] void becomeChild(const ChildSetup& setup, pid_t parent, int input, int output,
                              int report, char** argv, char** environment) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal will come; the changed parent
    // id shows it.
    if (::getppid() != parent) {
        ::_exit(127);
    }
    ::dup2(input, STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(output, STDERR_FILENO);
    // Ignored signals stay ignored across execve, so each is put back to its default. The calls
    // for SIGKILL and SIGSTOP fail, which does not matter.
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
        ::sigaction(signal, &defaults, nullptr);
    }
    // The set of blocked signals is inherited too.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (::chdir(setup.workingFolder.c_str()) == 0) {
        ::execve(setup.program.c_str(), argv, environment);
    }
    // Reached only when chdir or execve failed; errno tells the parent why.
    const int error = errno;
    ::write(report, &error, sizeof error);
    ::_exit(127);
}

std::string environmentPath() {
    const char* path = ::getenv("PATH");
    return std::string("PATH=") + (path != nullptr ? path : "/usr/bin:/bin");
}

}  // namespace

ChildProcess::ChildProcess(const ChildSetup& setup) {
    std::vector<std::string> argvTexts = {setup.program};
    argvTexts.insert(argvTexts.end(), setup.arguments.begin(), setup.arguments.end());
    std::vector<std::string> environmentTexts = {"HOME=" + setup.home, environmentPath()};
    // The lists are built before the fork, because the child may not allocate memory.
    std::vector<char*> argv = pointersTo(argvTexts);
    std::vector<char*> environment = pointersTo(environmentTexts);

    int inputPipe[2];
    int reportPipe[2];
    // Close-on-exec makes the report pipe work: a successful execve closes the child's writing end
    // and the parent reads end of file. The dup2 copies in the child do not have the flag and stay
    // open.
    if (::pipe2(inputPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe: " + std::string(std::strerror(errno)));
    }
    if (::pipe2(reportPipe, O_CLOEXEC) != 0) {
        ::close(inputPipe[0]);
        ::close(inputPipe[1]);
        throw std::runtime_error("cannot make a pipe: " + std::string(std::strerror(errno)));
    }
    const int output =
        ::open(setup.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t parent = ::getpid();
    pid_ = output < 0 ? -1 : ::fork();
    if (pid_ == 0) {
        becomeChild(setup, parent, inputPipe[0], output, reportPipe[1], argv.data(),
                    environment.data());
    }
    // Saved at once, since the close calls below may overwrite errno. It holds the error of open
    // or of fork, whichever failed.
    const int forkError = errno;
    ::close(inputPipe[0]);
    ::close(reportPipe[1]);
    if (output >= 0) {
        ::close(output);
    }
    input_ = inputPipe[1];
    int execError = 0;
    ssize_t reported = 0;
    // Waits until the child has started its program (0 bytes) or has sent its errno (a whole int).
    do {
        reported = pid_ > 0 ? ::read(reportPipe[0], &execError, sizeof execError) : 0;
    } while (reported < 0 && errno == EINTR);
    const bool failedExec = reported == sizeof execError;
    ::close(reportPipe[0]);
    if (output < 0 || pid_ < 0 || failedExec) {
        const int error = output < 0 || pid_ < 0 ? forkError : execError;
        if (pid_ > 0) {
            // The destructor does not run when a constructor throws, so the ended child is
            // collected here.
            reap(0);
        }
        ::close(input_);
        throw std::runtime_error("cannot start " + setup.program + ": " + std::strerror(error));
    }
}

ChildProcess::~ChildProcess() {
    stop();
    ::close(input_);
}

// With WNOHANG this only looks; with 0 it blocks until the child ends. A child can be waited for
// only once, so the stored status answers later calls.
bool ChildProcess::reap(int options) {
    if (status_) {
        return true;
    }
    int status = 0;
    pid_t got = 0;
    do {
        got = ::waitpid(pid_, &status, options);
    } while (got < 0 && errno == EINTR);
    if (got != pid_) {
        return false;
    }
    // A child ended by SIGKILL, signal 9, gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

bool ChildProcess::running() {
    return !reap(WNOHANG);
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!reap(WNOHANG)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status_;
}

bool ChildProcess::writeInput(const std::string& bytes) {
    // A child that stopped reading must not end the test with SIGPIPE.
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(input_, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        written += static_cast<size_t>(n);
    }
    // The failed write left a SIGPIPE pending for this thread. It is taken with a zero timeout
    // before the old mask returns, or it would be delivered then.
    if (written < bytes.size() && errno == EPIPE) {
        const timespec now{};
        ::sigtimedwait(&pipeSignal, nullptr, &now);
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written == bytes.size();
}

void ChildProcess::stop() {
    // Once the child is collected its process id may belong to another process, so signals go out
    // only before that.
    if (reap(WNOHANG)) {
        return;
    }
    ::kill(pid_, SIGTERM);
    if (!waitForExit(kGraceBeforeKill)) {
        ::kill(pid_, SIGKILL);
        // SIGKILL cannot be caught or ignored, so this wait needs no timeout.
        reap(0);
    }
}

}  // namespace fd::test
