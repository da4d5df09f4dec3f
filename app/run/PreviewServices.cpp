/*
 * Answers reads from the real file system and records writes and program starts in memory, so a
 * run can go its way without changing a file or starting a game. The caller looks at the records
 * afterwards, through written() and starts(). Changing the current directory or drive is no
 * pretence: it is passed on to the real file system.
 */
#include "run/PreviewServices.h"

namespace fd {

bool PreviewFileSystem::setCurrentDirectory(const std::string& path) {
    return real_.setCurrentDirectory(path);
}

bool PreviewFileSystem::setCurrentDrive(const std::string& path) {
    return real_.setCurrentDrive(path);
}

std::vector<std::string> PreviewFileSystem::listFiles(const std::string& pattern) const {
    return real_.listFiles(pattern);
}

std::vector<std::string> PreviewFileSystem::listDirectories(const std::string& folder) const {
    return real_.listDirectories(folder);
}

bool PreviewFileSystem::directoryExists(const std::string& path) const {
    return real_.directoryExists(path);
}

bool PreviewFileSystem::fileExists(const std::string& path) const {
    return real_.fileExists(path);
}

std::optional<std::vector<std::string>> PreviewFileSystem::readLines(
    const std::string& path) const {
    return real_.readLines(path);
}

std::optional<std::string> PreviewFileSystem::readBytes(const std::string& path) const {
    return real_.readBytes(path);
}

std::string PreviewFileSystem::readFailure(const std::string& path) const {
    return real_.readFailure(path);
}

std::unique_ptr<FileReader> PreviewFileSystem::openForReading(const std::string& path) const {
    return real_.openForReading(path);
}

WriteResult PreviewFileSystem::writeText(const std::string& path, const std::string& bytes,
                                         const WriteOptions&) {
    // A preview makes no real write that could turn such a name down, so the check is made here.
    if (HoldsNulByte(path)) {
        return {false, kNulNameReason};
    }
    writes_.push_back({path, bytes});
    return {true, ""};
}

DeleteResult PreviewFileSystem::deleteFile(const std::string& path) {
    // Tells what a deletion would find on the real disk; the file stays where it is.
    return real_.fileExists(path) ? DeleteResult::Deleted : DeleteResult::Missing;
}

std::optional<std::string> PreviewFileSystem::written(const std::string& path) const {
    // Searched from the newest, so after writes of "a" and then "b" to one path the answer is "b".
    for (auto write = writes_.rbegin(); write != writes_.rend(); ++write) {
        if (write->path == path) {
            return write->bytes;
        }
    }
    return std::nullopt;
}

StartResult PreviewProcesses::start(const std::string& executable,
                                    const std::vector<std::string>& leadingArguments,
                                    const std::string& commandLine,
                                    const std::string& workingDirectory, WindowState) {
    // Success is reported, so the caller carries on as after a real start.
    starts_.push_back({executable, leadingArguments, commandLine, workingDirectory});
    return {true, ""};
}

StartResult PreviewProcesses::restartSelf(const std::string&) {
    return {false, "A preview starts nothing."};
}

}  // namespace fd
