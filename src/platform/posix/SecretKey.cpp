#include "platform/posix/SecretKey.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/TextHelpers.h"
#include "platform/posix/DescriptorIo.h"
#include "platform/posix/UserFolders.h"

namespace fd {

namespace {

bool readExactly(int fd, unsigned char* bytes, size_t size) {
    unsigned char extra = 0;
    return ReadExactly(fd, bytes, size) && ::read(fd, &extra, 1) == 0;
}

// Writes the whole key under a private temporary name first, then links it into place: link
// never replaces an existing file, so two launchers starting at once agree on one key, and
// neither can read a half-written one.
bool publish(const std::string& keyFile, const unsigned char* key, size_t size) {
    // The name is this process's own, so a leftover can only be from a dead namesake.
    const std::string temp = keyFile + "." + std::to_string(::getpid()) + ".new";
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return false;
    }
    bool ok = WriteAll(fd, key, size) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && (::link(temp.c_str(), keyFile.c_str()) == 0 || errno == EEXIST);
    ::unlink(temp.c_str());
    return ok;
}

// Only a regular file of this user's own is a key; one that others may read is made private
// again, as it was created.
bool usableKey(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        return false;
    }
    return (st.st_mode & 077) == 0 || ::fchmod(fd, 0600) == 0;
}

}  // namespace

bool SecretKey::load(const std::string& keyFile) {
    // Neither a link nor a named pipe at the key's place can lead the launcher elsewhere or
    // hang it.
    const int fd = ::open(keyFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    const bool ok = usableKey(fd) && readExactly(fd, bytes_, sizeof bytes_);
    ::close(fd);
    return ok;
}

bool SecretKey::loadOrCreate(const std::string& keyFile) {
    struct stat st {};
    if (::lstat(keyFile.c_str(), &st) == 0) {
        return load(keyFile);
    }
    if (keyFile.empty() || !CreateFolders(DirPart(keyFile, '/'))) {
        return false;
    }
    unsigned char fresh[crypto_secretbox_KEYBYTES];
    crypto_secretbox_keygen(fresh);
    const bool published = publish(keyFile, fresh, sizeof fresh);
    sodium_memzero(fresh, sizeof fresh);
    return published && load(keyFile);
}

}  // namespace fd
