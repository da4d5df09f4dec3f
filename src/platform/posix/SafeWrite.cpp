#include "platform/posix/SafeWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "core/TextHelpers.h"
#include "platform/posix/DescriptorIo.h"
#include "platform/posix/StaleTemporaries.h"
#include "platform/posix/WritePlace.h"

namespace fd {

namespace {

// The process's file mode mask, read without changing it: umask() would set a mask for every
// thread while it is asked.
mode_t fileModeMask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 6, "Umask:") == 0) {
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8)) & 0777;
        }
    }
    return 022;
}

// A hidden name beside the target that no other writer uses at the same time, readable by
// the writer alone from its first moment on.
int createTemporary(const WritePlace& place, std::string& tempName) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = TemporaryName(place.name, ::getpid(), ++counter);
        const int fd = ::openat(place.folder.get(), tempName.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// A file the user could not write in place is not replaced either. Root passes the access test
// for every file, so for it the mode's write bits decide.
bool mayReplace(const WritePlace& place) {
    if (::faccessat(place.folder.get(), place.name.c_str(), W_OK,
                    AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    const struct stat& old = *place.existing;
    const mode_t writeBits = old.st_uid == ::geteuid() ? S_IWUSR : S_IWUSR | S_IWGRP | S_IWOTH;
    if ((old.st_mode & writeBits) == 0) {
        errno = EACCES;
        return false;
    }
    return true;
}

// The mode the file ends with: an old file's own, the usual one for a new file, either of them
// tightened to the owner's part when asked.
mode_t finalMode(const struct stat* old, const WriteOptions& options) {
    const mode_t mode = old != nullptr ? old->st_mode & 07777 : 0666 & ~fileModeMask();
    return options.ownerOnly ? mode & 0700 : mode;
}

bool fillAndClose(int fd, mode_t mode, const std::string& bytes, const WriteOptions& options) {
    const bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fchmod(fd, mode) == 0 &&
                    (!options.durable || ::fsync(fd) == 0);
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
bool putInPlace(const WritePlace& place, const std::string& tempName, bool replacesFile) {
    const int folder = place.folder.get();
    if (replacesFile &&
        ::renameat2(folder, tempName.c_str(), folder, place.name.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlinkat(folder, tempName.c_str(), 0);
        return true;
    }
    return ::renameat(folder, tempName.c_str(), folder, place.name.c_str()) == 0;
}

// Makes the rename itself survive a crash; a folder that cannot be synced costs nothing more.
void syncFolder(const WritePlace& place) {
    const int fd = ::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

WriteResult WriteFileSafely(const std::string& path, const std::string& bytes,
                            const WriteOptions& options) {
    if (FilePart(path, '/').empty()) {
        return WriteResult{false, "no file name"};
    }
    bool foreignLink = false;
    const std::optional<WritePlace> place = ResolveWritePlace(path, foreignLink);
    if (foreignLink) {
        return WriteResult{false, kForeignLinkReason};
    }
    if (!place) {
        return failure();
    }
    if (place->existing && !mayReplace(*place)) {
        return failure();
    }
    RemoveStaleTemporaries(place->folder.get(), place->name);
    std::string tempName;
    const int fd = createTemporary(*place, tempName);
    if (fd < 0) {
        return failure();
    }
    const bool replacesFile = place->existing && S_ISREG(place->existing->st_mode);
    const mode_t mode = finalMode(replacesFile ? &*place->existing : nullptr, options);
    if (!fillAndClose(fd, mode, bytes, options) || !putInPlace(*place, tempName, replacesFile)) {
        const WriteResult result = failure();
        ::unlinkat(place->folder.get(), tempName.c_str(), 0);
        return result;
    }
    if (options.durable) {
        syncFolder(*place);
    }
    return WriteResult{true, {}};
}

}  // namespace fd
