/*
 * Finds what to execute to start this program again, by reading the link to its file and testing
 * whether the path found still leads there.
 */
#include "platform/posix/OwnProgram.h"

#include <errno.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/TextHelpers.h"

namespace fd {

namespace {

// One device and inode number mean one file, whatever the paths say; a failed stat counts as
// different.
bool SameFile(const std::string& one, const std::string& other) {
    struct stat first {};
    struct stat second {};
    return ::stat(one.c_str(), &first) == 0 && ::stat(other.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

OwnProgram OwnProgramBehind(const std::string& link, const std::string& startedAs) {
    char buffer[PATH_MAX];
    // readlink writes no NUL, so the string is built from the returned length.
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
    const std::string path = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : link;
    if (path != link && SameFile(path, link)) {
        return {path, FilePart(path, '/'), path};
    }
    return {link, startedAs.empty() ? std::string("fragdeck") : startedAs, path};
}

OwnProgram ThisProgram() {
    return OwnProgramBehind("/proc/self/exe", program_invocation_name);
}

}  // namespace fd
