#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/services/FileSystem.h"

namespace fd::test {

// An in-memory tree with Windows path style (drives, backslashes, case-insensitive names),
// so paths such as C:\Games\Quake\id1\FD.cfg are tested as the player would see them.
// Files list in the order they were first created.
class MemoryFileSystem : public FileSystem {
  public:
    MemoryFileSystem();

    // Set-up: folders are created with their parents; a file creates its folder.
    void addFolder(const std::string& path);
    void addFile(const std::string& path, const std::string& bytes = "");
    // A file or a folder: writing fails; deleting takes the folder's permission, as on POSIX.
    void setReadOnly(const std::string& path);
    void setUnreadable(const std::string& path);  // readLines/readBytes fail
    void removeFolder(const std::string& path);
    // Every later write stops after this many bytes with a full disk; as with the safe write,
    // the old file stays whole.
    void failWritesAfter(size_t bytes) { failAfter_ = bytes; }

    // Inspection.
    std::string contents(const std::string& path) const;  // "" when missing
    std::vector<std::string> allFiles() const;
    int writeCount() const { return writes_; }
    bool ownerOnly(const std::string& path) const;  // written readable by its owner only
    bool durable(const std::string& path) const;    // its last write waited for the disk

    char separator() const override { return '\\'; }
    std::string currentDirectory() const override { return current_; }
    bool setCurrentDirectory(const std::string& path) override;
    bool setCurrentDrive(const std::string& path) override;
    std::vector<std::string> drives() const override;
    std::vector<std::string> listFiles(const std::string& pattern) const override;
    std::vector<std::string> listDirectories(const std::string& folder) const override;
    bool directoryExists(const std::string& path) const override;
    bool fileExists(const std::string& path) const override;
    std::optional<std::vector<std::string>> readLines(const std::string& path) const override;
    std::optional<std::string> readBytes(const std::string& path) const override;
    std::string readFailure(const std::string& path) const override;
    std::unique_ptr<FileReader> openForReading(const std::string& path) const override;
    WriteResult writeText(const std::string& path, const std::string& bytes,
                          const WriteOptions& options = {}) override;
    DeleteResult deleteFile(const std::string& path) override;
    bool canCreateFilesIn(const std::string& folder) const override;
    // A file named like a Windows program: ".exe" at its end, in any case.
    bool isProgram(const std::string& path) const override;

  private:
    struct File {
        std::string path;  // absolute, as created
        std::string bytes;
        bool readOnly = false;
        bool unreadable = false;
        bool ownerOnly = false;
        bool durable = true;
        int64_t modified = 0;
    };

    std::string absolute(const std::string& path) const;
    File* findFile(const std::string& path);
    const File* findFile(const std::string& path) const;
    bool folderReadOnly(const std::string& folder) const;

    std::vector<File> files_;
    std::vector<std::string> folders_;  // absolute, without trailing backslash except roots
    std::set<std::string> readOnlyFolders_;
    std::string current_ = "C:\\";
    int writes_ = 0;
    // Every change of a file takes the next tick, so no two versions share a stamp.
    int64_t clock_ = 0;
    std::optional<size_t> failAfter_;
};

// True when a name matches a pattern with * and ?, letter case ignored.
bool WildcardMatch(const std::string& pattern, const std::string& name);

}  // namespace fd::test
