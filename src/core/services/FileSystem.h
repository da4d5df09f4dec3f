#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fd {

enum class DeleteResult { Deleted, Missing, Failed };

// How a file is written.
struct WriteOptions {
    // Files that hold the player's data reach the disk before they replace the old one; files
    // that only feed one launch skip that wait.
    bool durable = true;
    // Readable and writable by its owner only, whatever mode an old file had (a start-up
    // script that holds a password).
    bool ownerOnly = false;
};

// What tells one version of a file from another without reading it: a file whose stamp is
// unchanged is taken to hold the same bytes.
struct FileStamp {
    uint64_t size = 0;
    int64_t modified = 0;  // nanoseconds on the system's clock
    bool operator==(const FileStamp& other) const {
        return size == other.size && modified == other.modified;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// An ordinary file open for reading parts of it, so a large file is read only where asked.
class FileReader {
  public:
    virtual ~FileReader() = default;
    // The file as it was when opened.
    virtual FileStamp stamp() const = 0;
    // At most length bytes from offset: fewer where the file ends, none from beyond its end.
    // Nothing on a read error.
    virtual std::optional<std::string> read(uint64_t offset, size_t length) const = 0;
};

// Why a write was refused, as the message after "Could not save <path>: " says it.
inline constexpr const char* kForeignLinkReason = "it is a link that belongs to another user";
inline constexpr const char* kNulNameReason = "the name holds a NUL byte";
// Why a folder, a device or a pipe cannot be read as a file.
inline constexpr const char* kNotAFileReason = "it is no ordinary file";

struct WriteResult {
    bool ok = false;
    std::string error;  // why not, in the player's words; empty when ok
    explicit operator bool() const { return ok; }
};

// The file system as the program sees it. Paths are in the system's own style; text files are
// bytes, read and written unchanged.
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // The separator of the path style: '\\' on Windows, '/' on POSIX.
    virtual char separator() const = 0;
    // Whether names that differ only in letter case name the same file: so in the Windows
    // path style, not on POSIX.
    virtual bool ignoresCase() const { return separator() == '\\'; }

    virtual std::string currentDirectory() const = 0;
    virtual bool setCurrentDirectory(const std::string& path) = 0;
    // Makes the drive named by the path's first character current; nothing on POSIX.
    virtual bool setCurrentDrive(const std::string& path) = 0;
    // The roots the system has: drives on Windows, "/" on POSIX.
    virtual std::vector<std::string> drives() const = 0;

    // Names (without folder) of the ordinary files matching a pattern such as
    // "C:\\maps\\*.bsp", in the order the file system returns them. A pattern without
    // wildcards tests one file's existence.
    virtual std::vector<std::string> listFiles(const std::string& pattern) const = 0;
    // Names of the sub-folders of a folder.
    virtual std::vector<std::string> listDirectories(const std::string& folder) const = 0;
    virtual bool directoryExists(const std::string& path) const = 0;
    virtual bool fileExists(const std::string& path) const = 0;

    // The lines of a text file; a line ends at CR LF, a lone CR or a lone LF. Nothing when the
    // file cannot be read.
    virtual std::optional<std::vector<std::string>> readLines(const std::string& path) const = 0;
    // The whole file as bytes.
    virtual std::optional<std::string> readBytes(const std::string& path) const = 0;
    // Why a file cannot be read, in the player's words ("Permission denied"); empty when it
    // can.
    virtual std::string readFailure(const std::string& path) const = 0;
    // An ordinary file opened for reading parts of it; nothing when it cannot be read.
    virtual std::unique_ptr<FileReader> openForReading(const std::string& path) const = 0;
    // Replaces the file safely: the old file stays whole when the write fails. A file the user
    // could not write is not replaced; a symbolic link is written through to its target when
    // the player (or the administrator) owns the link, and refused with kForeignLinkReason
    // otherwise; an old file's mode is kept unless the options tighten it, and no other user
    // can read the bytes before the file has its final mode.
    virtual WriteResult writeText(const std::string& path, const std::string& bytes,
                                  const WriteOptions& options = {}) = 0;
    virtual DeleteResult deleteFile(const std::string& path) = 0;

    // Whether the user may create files in a folder: it exists and its permissions let them.
    virtual bool canCreateFilesIn(const std::string& folder) const = 0;
    // Whether a file is a program the user may start.
    virtual bool isProgram(const std::string& path) const = 0;
};

// Splits text into lines the way the program's readers do: CR LF, a lone CR or a lone LF ends a
// line, so a file saved by any editor reads as its lines. A final line without an end counts.
std::vector<std::string> SplitLines(const std::string& bytes);

// The first lines of a text file, read as far as they go and no further, split as SplitLines
// does. Nothing when the file cannot be read.
std::optional<std::vector<std::string>> ReadFirstLines(const FileSystem& files,
                                                       const std::string& path, size_t count);

// Whether a path begins with a folder's path, names compared as the file system compares them.
bool StartsWithPath(const FileSystem& files, std::string_view path, std::string_view prefix);

// Whether a path holds a NUL byte: the system would read it only up to that byte, so it names
// another file than the text says, and every service refuses it.
bool HoldsNulByte(std::string_view path);

// The whole of an ordinary file of at most limit bytes; nothing for a larger one, which is not
// read at all, for one that grew while it was read, or one that cannot be read.
std::optional<std::string> ReadAtMost(const FileSystem& files, const std::string& path,
                                      uint64_t limit);

// A path as a message shows it: a NUL byte as a blank.
std::string ShownPath(std::string path);

// "Could not save <path>: <reason>.", the path as shown.
std::string SaveFailureMessage(const std::string& path, const std::string& reason);

}  // namespace fd
