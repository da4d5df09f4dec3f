#include "platform/posix/SafeWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

bool fillAndClose(int fd, const std::string& path, const std::string& bytes) {
    struct stat old {};
    bool ok = true;
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    }
    ok = ok && WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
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

bool WriteFileSafely(const std::string& path, const std::string& bytes) {
    const std::string folder = DirPart(path, '/');
    const std::string name = FilePart(path, '/');
    if (name.empty()) {
        return false;
    }
    std::string tempPath;
    const int fd = createTemporary(folder, name, tempPath);
    if (fd < 0) {
        return false;
    }
    if (!fillAndClose(fd, path, bytes) || ::rename(tempPath.c_str(), path.c_str()) != 0) {
        ::unlink(tempPath.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

}  // namespace fd
