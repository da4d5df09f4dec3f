#pragma once

#include "core/services/FileSystem.h"

namespace fd {

// The real file system with the system's own paths: drives, backslashes, a current drive.
// Names compare without their case and wildcards are the system's own, as FindFirstFileW sees
// them. A read-only file is one the user could not write.
class WindowsFileSystem : public FileSystem {
  public:
    char separator() const override { return '\\'; }

    std::string currentDirectory() const override;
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
    // A file whose name ends with ".exe", as the system starts it.
    bool isProgram(const std::string& path) const override;
};

}  // namespace fd
