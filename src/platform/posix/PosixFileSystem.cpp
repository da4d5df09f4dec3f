/*
 * Answers the launcher's file questions with POSIX calls: listing, testing, reading, writing and
 * deleting. A path holding a NUL byte is turned away first, since a C call would stop at the NUL
 * and act on a shorter path. Reading goes through openOrdinaryFile, so folders, pipes and devices
 * are refused alike, and writing is passed on to WriteFileSafely. Failures come back as values
 * such as an empty list, nullopt or a null pointer.
 */
#include "platform/posix/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "core/TextHelpers.h"
#include "platform/posix/SafeWrite.h"

namespace fd {

namespace {

// A path the system would read as another one names nothing.
bool usable(const std::string& path) {
    return !path.empty() && !HoldsNulByte(path);
}

bool statIs(const std::string& path, mode_t kind) {
    struct stat st {};
    // stat follows links, so a link whose target is gone is of no kind.
    return usable(path) && ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

// Symbolic links count as what they point to.
bool entryIs(const std::string& folder, const dirent& entry, mode_t kind) {
    // The entry's own type spares a stat for each name, but some file systems leave it unknown,
    // and a link's type says nothing of its target.
    if (entry.d_type == DT_UNKNOWN || entry.d_type == DT_LNK) {
        return statIs(JoinPath(folder, entry.d_name, '/'), kind);
    }
    return (entry.d_type == DT_REG && kind == S_IFREG) ||
           (entry.d_type == DT_DIR && kind == S_IFDIR);
}

// Names of one kind in the order the folder returns them.
std::vector<std::string> listEntries(const std::string& folder, mode_t kind,
                                     const std::function<bool(const char*)>& accept) {
    std::vector<std::string> names;
    if (HoldsNulByte(folder)) {
        return names;
    }
    // An empty folder means the current directory. The same text goes to entryIs, so that links
    // are looked up in the folder being listed.
    const std::string open = folder.empty() ? "." : folder;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(open.c_str()), ::closedir);
    if (!dir) {
        return names;
    }
    // readdir returns null at the end and on an error alike, so a failure midway gives the names
    // found until then.
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        // entryIs comes last because it may cost a stat; names the mask rejects never get that
        // far.
        if (name != "." && name != ".." && accept(entry->d_name) && entryIs(open, *entry, kind)) {
            names.push_back(name);
        }
    }
    return names;
}

// The launcher's patterns know * and ? only; brackets and backslashes are plain characters.
std::string wildcardToFnmatch(const std::string& mask) {
    std::string pattern;
    for (const char c : mask) {
        // fnmatch would read these as its own syntax: "a[1]*.cfg" becomes "a\[1\]*.cfg" and
        // matches the brackets as they stand.
        if (c == '[' || c == ']' || c == '\\') {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern;
}

// An ordinary file opened for reading; -1 for anything else, with the reason when asked.
// Non-blocking, so that a named pipe cannot hang the launcher.
int openOrdinaryFile(const std::string& path, std::string* reason = nullptr) {
    if (!usable(path)) {
        if (reason != nullptr) {
            *reason = path.empty() ? std::strerror(ENOENT) : kNulNameReason;
        }
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (reason != nullptr) {
            *reason = std::strerror(errno);
        }
        return -1;
    }
    struct stat st {};
    // Asked of the open descriptor and not of the path, so the answer holds for the very file that
    // will be read, even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (reason != nullptr) {
            *reason = kNotAFileReason;
        }
        ::close(fd);
        return -1;
    }
    return fd;
}

// An open file read with pread, so reads at any offset need no seeking and no reopening.
class DescriptorReader : public FileReader {
  public:
    // Takes over the descriptor, which the destructor closes; a copy would close it twice.
    explicit DescriptorReader(int fd) : fd_(fd) {}
    ~DescriptorReader() override { ::close(fd_); }
    DescriptorReader(const DescriptorReader&) = delete;
    DescriptorReader& operator=(const DescriptorReader&) = delete;

    FileStamp stamp() const override {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) {
            return {};
        }
        constexpr int64_t kNanoseconds = 1000000000;
        // Size and time of change in nanoseconds: 5 s and 7 ns give 5000000007. If fstat fails,
        // the stamp is a default one.
        return FileStamp{
            static_cast<uint64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec) * kNanoseconds + st.st_mtim.tv_nsec};
    }

    // Gives fewer bytes than asked where the file ends, and none from beyond its end; nullopt is
    // kept for a failed read.
    std::optional<std::string> read(uint64_t offset, size_t length) const override {
        constexpr auto kLargestOffset = static_cast<uint64_t>(std::numeric_limits<off_t>::max());
        std::string bytes;
        // Written as a subtraction because offset plus size could wrap. It keeps each position
        // within what off_t can hold; an offset already above that gives an empty result without a
        // read.
        while (bytes.size() < length && offset <= kLargestOffset - bytes.size()) {
            // Steps of at most 1 MiB, so a huge length from a damaged file does not reserve all
            // that memory at once: the buffer grows only while data arrives.
            const size_t want = std::min<size_t>(length - bytes.size(), 1 << 20);
            const size_t had = bytes.size();
            bytes.resize(had + want);
            const ssize_t n =
                ::pread(fd_, bytes.data() + had, want, static_cast<off_t>(offset + had));
            // Cut back to what arrived. After a failure that is the former size, so a retry after
            // EINTR goes on at the same offset.
            bytes.resize(had + static_cast<size_t>(std::max<ssize_t>(n, 0)));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                return std::nullopt;
            }
            if (n == 0) {
                break;
            }
        }
        return bytes;
    }

  private:
    int fd_;
};

}  // namespace

std::string PosixFileSystem::currentDirectory() const {
    std::string buffer(256, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        // ERANGE means the buffer was too small, so it doubles from 256 to 512 and on; other
        // errors, such as a deleted folder, give an empty path.
        if (errno != ERANGE) {
            return std::string();
        }
        buffer.resize(buffer.size() * 2);
    }
    // getcwd ends the path with a NUL, and the rest of the buffer has to go.
    buffer.resize(buffer.find('\0'));
    return buffer;
}

bool PosixFileSystem::setCurrentDirectory(const std::string& path) {
    return usable(path) && ::chdir(path.c_str()) == 0;
}

// There are no drive letters here, so a change of drive succeeds without doing anything.
bool PosixFileSystem::setCurrentDrive(const std::string&) {
    return true;
}

std::vector<std::string> PosixFileSystem::drives() const {
    return {"/"};
}

std::vector<std::string> PosixFileSystem::listFiles(const std::string& pattern) const {
    if (!usable(pattern)) {
        return {};
    }
    const std::string mask = FilePart(pattern, '/');
    const std::string fnPattern = wildcardToFnmatch(mask);
    return listEntries(DirPart(pattern, '/'), S_IFREG, [&](const char* name) {
        // An empty mask takes each file. Without flags fnmatch minds upper and lower case, and *
        // also matches a leading dot.
        return mask.empty() || ::fnmatch(fnPattern.c_str(), name, 0) == 0;
    });
}

std::vector<std::string> PosixFileSystem::listDirectories(const std::string& folder) const {
    return listEntries(folder, S_IFDIR, [](const char*) { return true; });
}

bool PosixFileSystem::directoryExists(const std::string& path) const {
    return statIs(path, S_IFDIR);
}

bool PosixFileSystem::fileExists(const std::string& path) const {
    return statIs(path, S_IFREG);
}

std::optional<std::vector<std::string>> PosixFileSystem::readLines(const std::string& path) const {
    const auto bytes = readBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    return SplitLines(*bytes);
}

std::optional<std::string> PosixFileSystem::readBytes(const std::string& path) const {
    const int fd = openOrdinaryFile(path);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string bytes;
    char chunk[65536];
    // Reads until read returns 0 instead of asking for the size first, so a file that grows
    // meanwhile is not cut at its old length.
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // An error midway drops what was read, so the caller never takes a part for the whole.
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        bytes.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// Empty when the file can be opened. It opens the file afresh, so it tells the state now and not
// that of an earlier attempt.
std::string PosixFileSystem::readFailure(const std::string& path) const {
    std::string reason;
    const int fd = openOrdinaryFile(path, &reason);
    if (fd >= 0) {
        ::close(fd);
    }
    return reason;
}

std::unique_ptr<FileReader> PosixFileSystem::openForReading(const std::string& path) const {
    const int fd = openOrdinaryFile(path);
    if (fd < 0) {
        return nullptr;
    }
    return std::make_unique<DescriptorReader>(fd);
}

WriteResult PosixFileSystem::writeText(const std::string& path, const std::string& bytes,
                                       const WriteOptions& options) {
    if (HoldsNulByte(path)) {
        return WriteResult{false, kNulNameReason};
    }
    return WriteFileSafely(path, bytes, options);
}

// unlink removes a link itself and leaves its target alone.
DeleteResult PosixFileSystem::deleteFile(const std::string& path) {
    if (HoldsNulByte(path)) {
        return DeleteResult::Failed;
    }
    if (::unlink(path.c_str()) == 0) {
        return DeleteResult::Deleted;
    }
    // ENOTDIR means that a part of the path is no folder, so the file cannot exist and counts as
    // missing.
    return errno == ENOENT || errno == ENOTDIR ? DeleteResult::Missing : DeleteResult::Failed;
}

// A new entry needs both write and search permission on the folder.
bool PosixFileSystem::canCreateFilesIn(const std::string& folder) const {
    // With the rights this process has, which are what a write would use.
    return statIs(folder, S_IFDIR) &&
           ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Folders carry the execute bit too, so the path must be an ordinary file first.
bool PosixFileSystem::isProgram(const std::string& path) const {
    return statIs(path, S_IFREG) && ::faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) == 0;
}

}  // namespace fd
