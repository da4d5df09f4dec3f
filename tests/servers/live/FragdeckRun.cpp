/*
 * Runs the program at FRAGDECK_RUN_PATH as a child process and collects its exit status and both
 * outputs, which LinesOf and FieldsOf then split for the tests. The outputs go to files in the
 * given home, not pipes, so the child cannot block on a full pipe while the parent waits.
 */
#include "FragdeckRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace fd::test {

namespace {

// A file that cannot be opened reads as empty text.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

// The home must be an existing directory that can be written to, as both output files are made
// there.
RunResult RunFragdeckRun(const std::vector<std::string>& arguments, const std::string& home,
                         int timeoutSeconds) {
    const std::string outPath = home + "/run.out";
    const std::string errPath = home + "/run.err";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Truncating drops the output of an earlier run in the same home.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> words = {FRAGDECK_RUN_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into words, which therefore must be complete by now and stay unchanged
    // until the child is started.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::string homeVariable = "HOME=" + home;
    std::string pathVariable = "PATH=/usr/bin:/bin";
    // The child sees these two variables only, so the tester's own settings do not reach it.
    char* env[] = {homeVariable.data(), pathVariable.data(), nullptr};
    pid_t pid = -1;
    const int started = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), env);
    posix_spawn_file_actions_destroy(&files);
    RunResult result;
    if (started != 0) {
        return result;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    // With WNOHANG, 0 means that the child still runs. Past the time limit it is killed and then
    // waited for, so that no zombie stays behind.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // An exit code of 3 gives 3; a timeout or a death by signal gives -1.
    result.status = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readWhole(outPath);
    result.err = readWhole(errPath);
    return result;
}

// A closing newline adds no empty line: two ended lines give two entries, and empty text gives
// none.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Empty fields are kept: two tabs in a row give an empty field between them, and an empty line
// gives one empty field.
std::vector<std::string> FieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    size_t at = 0;
    for (;;) {
        const size_t tab = line.find('\t', at);
        fields.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
        if (tab == std::string::npos) {
            return fields;
        }
        at = tab + 1;
    }
}

}  // namespace fd::test
