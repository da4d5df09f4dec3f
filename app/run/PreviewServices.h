/*
 * Declares two services that take the place of real ones behind the same interfaces, so code that
 * uses them needs no preview case of its own. The file system wraps another one and forwards to
 * it, except that writes are kept and deletions are not carried out; the process service wraps
 * nothing. Both collect their records for as long as they live, and nothing here clears them.
 */
#pragma once

#include <string>
#include <vector>

#include "core/services/FileSystem.h"
#include "core/services/Processes.h"

namespace fd {

// The real file system for reading and moving about; what would be written is kept instead.
class PreviewFileSystem : public FileSystem {
  public:
    // One write as asked for. The path is kept as given, and written() compares it as exact text.
    struct Write {
        std::string path;
        std::string bytes;
    };

    explicit PreviewFileSystem(FileSystem& real) : real_(real) {}

    char separator() const override { return real_.separator(); }
    std::string currentDirectory() const override { return real_.currentDirectory(); }
    bool setCurrentDirectory(const std::string& path) override;
    bool setCurrentDrive(const std::string& path) override;
    std::vector<std::string> drives() const override { return real_.drives(); }
    std::vector<std::string> listFiles(const std::string& pattern) const override;
    std::vector<std::string> listDirectories(const std::string& folder) const override;
    bool directoryExists(const std::string& path) const override;
    bool fileExists(const std::string& path) const override;
    // Reads the real disk, so text given to writeText does not show up here.
    std::optional<std::vector<std::string>> readLines(const std::string& path) const override;
    std::optional<std::string> readBytes(const std::string& path) const override;
    std::string readFailure(const std::string& path) const override;
    std::unique_ptr<FileReader> openForReading(const std::string& path) const override;
    WriteResult writeText(const std::string& path, const std::string& bytes,
                          const WriteOptions& options) override;
    DeleteResult deleteFile(const std::string& path) override;
    bool canCreateFilesIn(const std::string& folder) const override {
        return real_.canCreateFilesIn(folder);
    }
    bool isProgram(const std::string& path) const override { return real_.isProgram(path); }

    // The bytes the last write to a path would have written; nothing when none was asked for.
    std::optional<std::string> written(const std::string& path) const;

  private:
    // Not owned: the wrapped file system must outlive this object.
    FileSystem& real_;
    // In the order asked for; a path written twice has two entries.
    std::vector<Write> writes_;
};

// Keeps the start it is asked for and starts nothing.
class PreviewProcesses : public Processes {
  public:
    struct Start {
        std::string executable;
        std::vector<std::string> leadingArguments;
        std::string commandLine;
        std::string workingDirectory;
    };

    using Processes::start;
    // The window state is part of the interface but is not recorded.
    StartResult start(const std::string& executable,
                      const std::vector<std::string>& leadingArguments,
                      const std::string& commandLine, const std::string& workingDirectory,
                      WindowState state) override;
    StartResult restartSelf(const std::string& workingDirectory) override;

    // Refers to the list inside this object; a later start adds to it and may move its elements.
    const std::vector<Start>& starts() const { return starts_; }

  private:
    std::vector<Start> starts_;
};

}  // namespace fd
