#include "platform/posix/SafeWrite.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/TextHelpers.h"
#include "platform/posix/DescriptorIo.h"
#include "platform/posix/StaleTemporaries.h"

namespace fd {

namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;

// A hidden name beside the target that no other writer uses at the same time.
int createTemporary(const std::string& folder, const std::string& name, std::string& tempPath) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + TemporaryName(name, ::getpid(), ++counter);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Follows symbolic links to the file they finally name, which may not exist yet, so that the
// new file replaces the target and a player's link stays a link. False with errno set.
bool followLinks(std::string& path) {
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return true;
        }
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        if (n < 0) {
            return false;
        }
        if (static_cast<size_t>(n) == sizeof target) {
            errno = ENAMETOOLONG;
            return false;
        }
        const std::string next(target, static_cast<size_t>(n));
        path = next.front() == '/' ? next : DirPart(path, '/') + next;
    }
    errno = ELOOP;
    return false;
}

// A file the user could not write in place is not replaced either. Root passes the access test
// for every file, so for it the mode's write bits decide.
bool mayReplace(const std::string& path, const struct stat& old) {
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        return false;
    }
    const mode_t writeBits = old.st_uid == ::geteuid() ? S_IWUSR : S_IWUSR | S_IWGRP | S_IWOTH;
    if ((old.st_mode & writeBits) == 0) {
        errno = EACCES;
        return false;
    }
    return true;
}

bool fillAndClose(int fd, const struct stat* old, const std::string& bytes,
                  const WriteOptions& options) {
    bool ok = true;
    if (old != nullptr) {
        const mode_t mode = old->st_mode & 07777;
        ok = ::fchmod(fd, options.ownerOnly ? mode & 0700 : mode) == 0;
    } else if (options.ownerOnly) {
        ok = ::fchmod(fd, 0600) == 0;
    }
    ok = ok && WriteAll(fd, bytes.data(), bytes.size()) && (!options.durable || ::fsync(fd) == 0);
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!ok) {
        errno = savedErrno;
    }
    return closed && ok;
}

WriteResult failure() {
    return WriteResult{false, std::strerror(errno)};
}

// Swapping the new file with the old one and removing the old one after spares ext4 the flush
// of the new file's data that a rename over an existing file starts: 0.4 ms of every launch.
// Readers still see the old file or the new one. Where the system cannot swap, a rename.
bool putInPlace(const std::string& tempPath, const std::string& target, bool replacesFile) {
    if (replacesFile &&
        ::renameat2(AT_FDCWD, tempPath.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlink(tempPath.c_str());
        return true;
    }
    return ::rename(tempPath.c_str(), target.c_str()) == 0;
}

// Makes the rename itself survive a crash; a folder that cannot be synced costs nothing more.
void syncFolder(const std::string& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

WriteResult WriteFileSafely(const std::string& path, const std::string& bytes,
                            const WriteOptions& options) {
    std::string target = path;
    if (!followLinks(target)) {
        return failure();
    }
    const std::string folder = DirPart(target, '/');
    const std::string name = FilePart(target, '/');
    if (name.empty()) {
        return WriteResult{false, "no file name"};
    }
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !mayReplace(target, old)) {
        return failure();
    }
    RemoveStaleTemporaries(folder, name);
    std::string tempPath;
    const int fd = createTemporary(folder, name, tempPath);
    if (fd < 0) {
        return failure();
    }
    const struct stat* keptMode = exists && S_ISREG(old.st_mode) ? &old : nullptr;
    if (!fillAndClose(fd, keptMode, bytes, options) ||
        !putInPlace(tempPath, target, keptMode != nullptr)) {
        const WriteResult result = failure();
        ::unlink(tempPath.c_str());
        return result;
    }
    if (options.durable) {
        syncFolder(folder);
    }
    return WriteResult{true, {}};
}

}  // namespace fd
