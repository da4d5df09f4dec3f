#pragma once

#include "core/services/FileSystem.h"

namespace fd {

// The real file system with '/' paths. Wildcards are * and ? only, as on the classic system
// the launcher's patterns come from; names compare with their case, as POSIX does.
class PosixFileSystem : public FileSystem {
  public:
    char separator() const override { return '/'; }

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
    bool isProgram(const std::string& path) const override;
};

}  // namespace fd
