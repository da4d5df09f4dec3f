#include "platform/posix/StaleTemporaries.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <memory>

namespace fd {

namespace {

const char* const kSuffix = ".tmp";
constexpr size_t kSuffixSize = 4;

std::string prefixOf(const std::string& name) {
    return "." + name.substr(0, 200) + ".";
}

bool allDigits(const std::string& text) {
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
    return ::kill(writer, 0) == 0 || errno != ESRCH;
}

}  // namespace

std::string TemporaryName(const std::string& name, pid_t writer, unsigned number) {
    return prefixOf(name) + std::to_string(writer) + "-" + std::to_string(number) + kSuffix;
}

void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
    const std::string open = folder.empty() ? "." : folder;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(open.c_str()), ::closedir);
    if (!dir) {
        return;
    }
    const std::string prefix = prefixOf(name);
    while (const dirent* entry = ::readdir(dir.get())) {
        const pid_t writer = writerOf(entry->d_name, prefix);
        if (writer > 0 && !stillRuns(writer)) {
            ::unlink((folder + entry->d_name).c_str());
        }
    }
}

}  // namespace fd
