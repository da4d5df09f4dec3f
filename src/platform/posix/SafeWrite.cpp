#include "platform/posix/SafeWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/TextHelpers.h"
#include "platform/posix/DescriptorIo.h"

namespace fd {

namespace {

// A hidden name beside the target that no other writer uses at the same time; the target's
// name is shortened so that the temporary one stays within the system's name limit.
int createTemporary(const std::string& folder, const std::string& name, std::string& tempPath) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "." + name.substr(0, 200) + "." + std::to_string(::getpid()) + "-" +
                   std::to_string(++counter) + ".tmp";
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

bool fillAndClose(int fd, const std::string& path, const std::string& bytes,
                  const WriteOptions& options) {
    struct stat old {};
    bool ok = true;
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        const mode_t mode = old.st_mode & 07777;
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
    const std::string folder = DirPart(path, '/');
    const std::string name = FilePart(path, '/');
    if (name.empty()) {
        return WriteResult{false, "no file name"};
    }
    std::string tempPath;
    const int fd = createTemporary(folder, name, tempPath);
    if (fd < 0) {
        return failure();
    }
    if (!fillAndClose(fd, path, bytes, options) || ::rename(tempPath.c_str(), path.c_str()) != 0) {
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
