/*
 * Builds the names of temporary files and removes those whose writer has ended. Building and
 * parsing a name share one prefix and suffix, so a change to the format must be made on both
 * sides. An entry is removed only when its name fits, its process id no longer runs and it is this
 * user's regular file.
 */
#include "platform/posix/StaleTemporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <memory>

namespace fd {

namespace {

const char* const kSuffix = ".tmp";
constexpr size_t kSuffixSize = 4;

std::string prefixOf(const std::string& name) {
    // The cut counts bytes and leaves room for the dots, two numbers and the suffix within the
    // usual limit of 255.
    return "." + name.substr(0, 200) + ".";
}

bool allDigits(const std::string& text) {
    // Nine digits at most keep the number within a 32-bit pid_t and std::stol from throwing.
    if (text.empty() || text.size() > 9) {
        return false;
    }
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// The writer named in a temporary name of this file; 0 when the entry is no such name.
pid_t writerOf(const std::string& entry, const std::string& prefix) {
    if (entry.size() <= prefix.size() + kSuffixSize ||
        entry.compare(0, prefix.size(), prefix) != 0 ||
        entry.compare(entry.size() - kSuffixSize, kSuffixSize, kSuffix) != 0) {
        return 0;
    }
    // For the name "a.cfg" the entry ".a.cfg.812-3.tmp" leaves "812-3" here, so the writer is 812.
    const std::string middle =
        entry.substr(prefix.size(), entry.size() - prefix.size() - kSuffixSize);
    const size_t dash = middle.find('-');
    if (dash == std::string::npos || !allDigits(middle.substr(0, dash)) ||
        !allDigits(middle.substr(dash + 1))) {
        return 0;
    }
    return static_cast<pid_t>(std::stol(middle.substr(0, dash)));
}

bool stillRuns(pid_t writer) {
    // Signal 0 is only a probe. EPERM means the process exists under another user, so only ESRCH
    // counts as ended.
    return ::kill(writer, 0) == 0 || errno != ESRCH;
}

}  // namespace

std::string TemporaryName(const std::string& name, pid_t writer, unsigned number) {
    return prefixOf(name) + std::to_string(writer) + "-" + std::to_string(number) + kSuffix;
}

// Only the writer's own files go: in a folder others can write, a file of that name may be
// someone else's.
bool ownTemporary(int folder, const char* entry) {
    struct stat st {};
    return ::fstatat(folder, entry, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
           st.st_uid == ::geteuid();
}

void RemoveStaleTemporaries(int folder, const std::string& name) {
    // Opened anew because closedir closes the descriptor it was given, and the caller's folder
    // must stay open.
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        return;
    }
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(listing), ::closedir);
    if (!dir) {
        ::close(listing);
        return;
    }
    const std::string prefix = prefixOf(name);
    while (const dirent* entry = ::readdir(dir.get())) {
        const pid_t writer = writerOf(entry->d_name, prefix);
        // The test for 0 must come first: kill with process id 0 would address this process's own
        // group.
        if (writer > 0 && !stillRuns(writer) && ownTemporary(folder, entry->d_name)) {
            ::unlinkat(folder, entry->d_name, 0);
        }
    }
}

}  // namespace fd
