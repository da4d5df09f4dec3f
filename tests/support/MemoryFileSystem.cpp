/*
 * Keeps files and folders in two flat lists and finds them by comparing normalised paths. A path
 * is first made absolute against the current directory, then upper-cased for a file or turned into
 * a folder key for a folder, while the stored spelling stays as created for listings. What lies in
 * which folder is worked out from the path text alone. Writes, reads and file stamps share one
 * tick counter, which moves on with each change of a file's bytes.
 */
#include "support/MemoryFileSystem.h"

#include <algorithm>
#include <cctype>

#include "core/TextHelpers.h"

namespace fd::test {

namespace {

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// bytes above 127 can be as plain char.
std::string upper(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

// A folder path without its trailing backslash, except a drive root keeps it.
std::string folderKey(std::string path) {
    // Every spelling of a folder ends in one key: "c:\games\" gives "C:\GAMES", and both "c:" and
    // "C:\" give "C:\". Folder comparisons depend on both sides having gone through here.
    while (path.size() > 3 && path.back() == '\\') {
        path.pop_back();
    }
    if (path.size() == 2 && path[1] == ':') {
        path += '\\';
    }
    return upper(path);
}

std::string parentOf(const std::string& path) {
    const std::string dir = DirPart(path, '\\');
    return folderKey(dir);
}

// Matches from position i of the pattern and j of the name. A star tries every length it could
// cover, from nothing to the whole rest: "*.c" on "a.c" fails with the star empty and succeeds
// once it covers "a".
bool matchFrom(const std::string& p, size_t i, const std::string& n, size_t j) {
    while (i < p.size()) {
        if (p[i] == '*') {
            for (size_t k = j; k <= n.size(); ++k) {
                if (matchFrom(p, i + 1, n, k)) {
                    return true;
                }
            }
            return false;
        }
        // The name has run out but the pattern still wants a character, and "?" wants one too. A
        // star is handled above, so a trailing one still matches nothing.
        if (j >= n.size()) {
            return false;
        }
        if (p[i] != '?' && std::toupper(static_cast<unsigned char>(p[i])) !=
                               std::toupper(static_cast<unsigned char>(n[j]))) {
            return false;
        }
        ++i;
        ++j;
    }
    // Leftover name means no match: "*.bs" does not match "a.bsp".
    return j == n.size();
}

// Keeps the bytes as they were when opened, as an open file does when it is replaced.
class CopyReader : public FileReader {
  public:
    CopyReader(std::string bytes, FileStamp stamp) : bytes_(std::move(bytes)), stamp_(stamp) {}

    FileStamp stamp() const override { return stamp_; }
    std::optional<std::string> read(uint64_t offset, size_t length) const override {
        // Reading at or past the end gives an empty string, not a failure. The check also keeps
        // substr from throwing and comes before the offset is narrowed to size_t.
        if (offset >= bytes_.size()) {
            return std::string();
        }
        // substr stops at the end, so asking for 10 bytes at offset 3 of 5 returns 2.
        return bytes_.substr(static_cast<size_t>(offset), length);
    }

  private:
    std::string bytes_;
    FileStamp stamp_;
};

}  // namespace

bool WildcardMatch(const std::string& pattern, const std::string& name) {
    return matchFrom(pattern, 0, name, 0);
}

MemoryFileSystem::MemoryFileSystem() {
    // The current directory starts at this root, so it has to exist from the beginning.
    folders_.push_back("C:\\");
}

std::string MemoryFileSystem::absolute(const std::string& path) const {
    if (path.size() >= 2 && path[1] == ':') {
        return path;
    }
    if (!path.empty() && path[0] == '\\') {
        // A path from the root takes the current drive: in D:\Games, "\Quake" becomes "D:\Quake".
        return current_.substr(0, 2) + path;
    }
    return JoinPath(current_, path, '\\');
}

void MemoryFileSystem::addFolder(const std::string& path) {
    const std::string abs = absolute(path);
    std::string partial;
    // Each backslash ends one parent, and the turn at abs.size() adds the folder itself.
    // "C:\Games\Quake" yields "C:\" at 2, "C:\Games" at 8 and the full path at 14. At 2 the
    // backslash is kept, since roots are stored with it.
    for (size_t i = 0; i <= abs.size(); ++i) {
        if (i == abs.size() || abs[i] == '\\') {
            std::string candidate = i == 2 ? abs.substr(0, 3) : abs.substr(0, i);
            if (!candidate.empty() && !directoryExists(candidate)) {
                folders_.push_back(candidate);
            }
        }
    }
}

void MemoryFileSystem::addFile(const std::string& path, const std::string& bytes) {
    const std::string abs = absolute(path);
    addFolder(DirPart(abs, '\\'));
    // Adding an existing file replaces its bytes and stamp only. Its place in the order, its
    // spelling and its read-only or unreadable marks stay.
    if (File* f = findFile(abs)) {
        f->bytes = bytes;
        f->modified = ++clock_;
        return;
    }
    files_.push_back(File{abs, bytes});
    files_.back().modified = ++clock_;
}

void MemoryFileSystem::setReadOnly(const std::string& path) {
    // Whatever is not a file at this moment is taken for a folder, so a file must be added before
    // it is marked.
    if (File* f = findFile(path)) {
        f->readOnly = true;
    } else {
        readOnlyFolders_.insert(folderKey(absolute(path)));
    }
}

void MemoryFileSystem::setUnreadable(const std::string& path) {
    if (File* f = findFile(path)) {
        f->unreadable = true;
    }
}

void MemoryFileSystem::removeFolder(const std::string& path) {
    const std::string key = folderKey(absolute(path));
    folders_.erase(std::remove_if(folders_.begin(), folders_.end(),
                                  [&](const std::string& f) {
                                      const std::string k = folderKey(f);
                                      // The added backslash limits the prefix to whole names:
                                      // removing C:\Games leaves C:\Games2 alone.
                                      return k == key || k.rfind(key + "\\", 0) == 0;
                                  }),
                   folders_.end());
    files_.erase(
        std::remove_if(files_.begin(), files_.end(),
                       [&](const File& f) { return upper(f.path).rfind(key + "\\", 0) == 0; }),
        files_.end());
}

// The pointer leads into files_, so it holds only until a file is added or removed.
MemoryFileSystem::File* MemoryFileSystem::findFile(const std::string& path) {
    if (HoldsNulByte(path)) {
        return nullptr;
    }
    const std::string key = upper(absolute(path));
    for (File& f : files_) {
        if (upper(f.path) == key) {
            return &f;
        }
    }
    return nullptr;
}

const MemoryFileSystem::File* MemoryFileSystem::findFile(const std::string& path) const {
    // Dropping const is sound because the other overload changes nothing.
    return const_cast<MemoryFileSystem*>(this)->findFile(path);
}

// Looks at this one folder only; a read-only parent does not pass its mark down. The path must
// already be absolute.
bool MemoryFileSystem::folderReadOnly(const std::string& folder) const {
    return readOnlyFolders_.count(folderKey(folder)) > 0;
}

// Ignores the unreadable mark, so a test can still inspect such a file.
std::string MemoryFileSystem::contents(const std::string& path) const {
    const File* f = findFile(path);
    return f ? f->bytes : std::string();
}

std::vector<std::string> MemoryFileSystem::allFiles() const {
    std::vector<std::string> paths;
    for (const File& f : files_) {
        paths.push_back(f.path);
    }
    return paths;
}

bool MemoryFileSystem::setCurrentDirectory(const std::string& path) {
    if (HoldsNulByte(path)) {
        return false;
    }
    const std::string abs = absolute(path);
    if (!directoryExists(abs)) {
        return false;
    }
    std::string clean = abs;
    // Trimmed by hand rather than with folderKey, which would upper-case the directory that
    // currentDirectory() returns.
    while (clean.size() > 3 && clean.back() == '\\') {
        clean.pop_back();
    }
    current_ = clean;
    return true;
}

bool MemoryFileSystem::setCurrentDrive(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    // Staying on the same drive keeps the current folder; changing to another starts at its root.
    if (std::toupper(static_cast<unsigned char>(current_[0])) == drive) {
        return true;
    }
    const std::string root = std::string(1, drive) + ":\\";
    if (!directoryExists(root)) {
        return false;
    }
    current_ = root;
    return true;
}

std::vector<std::string> MemoryFileSystem::drives() const {
    std::vector<std::string> roots;
    for (const std::string& f : folders_) {
        // Drives come from the first three characters of the known folders, each listed once in
        // order of first appearance.
        const std::string root = upper(f.substr(0, 3));
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) {
            roots.push_back(root);
        }
    }
    return roots;
}

std::vector<std::string> MemoryFileSystem::listFiles(const std::string& pattern) const {
    std::vector<std::string> names;
    if (pattern.empty() || HoldsNulByte(pattern)) {
        return names;
    }
    const std::string abs = absolute(pattern);
    // The mask covers the last part of the path only; a wildcard in the folder part is compared as
    // plain text.
    const std::string folder = parentOf(abs);
    std::string mask = FilePart(abs, '\\');
    if (mask.empty()) {
        mask = "*";
    }
    for (const File& f : files_) {
        if (parentOf(f.path) == folder && WildcardMatch(mask, FilePart(f.path, '\\'))) {
            names.push_back(FilePart(f.path, '\\'));
        }
    }
    return names;
}

std::vector<std::string> MemoryFileSystem::listDirectories(const std::string& folder) const {
    std::vector<std::string> names;
    if (HoldsNulByte(folder)) {
        return names;
    }
    const std::string key = folderKey(absolute(folder));
    for (const std::string& f : folders_) {
        // Longer than 3 leaves out the drive roots, which are no folder's children.
        if (f.size() > 3 && parentOf(f) == key) {
            names.push_back(FilePart(f, '\\'));
        }
    }
    return names;
}

bool MemoryFileSystem::directoryExists(const std::string& path) const {
    if (path.empty() || HoldsNulByte(path)) {
        return false;
    }
    const std::string key = folderKey(absolute(path));
    return std::any_of(folders_.begin(), folders_.end(),
                       [&](const std::string& f) { return folderKey(f) == key; });
}

bool MemoryFileSystem::fileExists(const std::string& path) const {
    return !path.empty() && findFile(path) != nullptr;
}

std::optional<std::vector<std::string>> MemoryFileSystem::readLines(const std::string& path) const {
    const auto bytes = readBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    return SplitLines(*bytes);
}

std::optional<std::string> MemoryFileSystem::readBytes(const std::string& path) const {
    const File* f = findFile(path);
    if (f == nullptr || f->unreadable) {
        return std::nullopt;
    }
    return f->bytes;
}

// The first reason that applies wins, and an empty string means the file can be read.
std::string MemoryFileSystem::readFailure(const std::string& path) const {
    if (HoldsNulByte(path)) {
        return kNulNameReason;
    }
    if (directoryExists(path)) {
        return kNotAFileReason;
    }
    const File* f = findFile(path);
    if (f == nullptr) {
        return "No such file or directory";
    }
    return f->unreadable ? "Permission denied" : "";
}

std::unique_ptr<FileReader> MemoryFileSystem::openForReading(const std::string& path) const {
    const File* f = findFile(path);
    if (f == nullptr || f->unreadable) {
        return nullptr;
    }
    // The reader gets its own copy, so later writes or a deletion do not reach it.
    return std::make_unique<CopyReader>(f->bytes, FileStamp{f->bytes.size(), f->modified});
}

WriteResult MemoryFileSystem::writeText(const std::string& path, const std::string& bytes,
                                        const WriteOptions& options) {
    if (HoldsNulByte(path)) {
        return WriteResult{false, kNulNameReason};
    }
    const std::string abs = absolute(path);
    const std::string folder = DirPart(abs, '\\');
    if (FilePart(abs, '\\').empty() || !directoryExists(folder)) {
        return WriteResult{false, "No such file or directory"};
    }
    File* f = findFile(abs);
    if (folderReadOnly(folder) || (f != nullptr && f->readOnly)) {
        return WriteResult{false, "Permission denied"};
    }
    // Counts attempts that passed the checks above, including those that then fail on a full disk.
    ++writes_;
    // Exactly the limit still fits. Failing before the entry is created or changed is what leaves
    // an old file whole and no new one behind.
    if (failAfter_ && bytes.size() > *failAfter_) {
        return WriteResult{false, "No space left on device"};
    }
    if (f == nullptr) {
        files_.push_back(File{abs, bytes});
        // Taken after push_back, which may move the elements.
        f = &files_.back();
    }
    f->bytes = bytes;
    f->modified = ++clock_;
    // Once owner-only, a file stays so through later writes, whereas durable reflects just the
    // last one.
    f->ownerOnly = f->ownerOnly || options.ownerOnly;
    f->durable = options.durable;
    return WriteResult{true, {}};
}

bool MemoryFileSystem::ownerOnly(const std::string& path) const {
    const File* f = findFile(path);
    return f != nullptr && f->ownerOnly;
}

bool MemoryFileSystem::durable(const std::string& path) const {
    const File* f = findFile(path);
    return f != nullptr && f->durable;
}

DeleteResult MemoryFileSystem::deleteFile(const std::string& path) {
    if (HoldsNulByte(path)) {
        return DeleteResult::Failed;
    }
    File* f = findFile(path);
    if (f == nullptr) {
        return DeleteResult::Missing;
    }
    // Only the folder's mark counts here, so a read-only file in a writable folder is deleted.
    if (folderReadOnly(DirPart(f->path, '\\'))) {
        return DeleteResult::Failed;
    }
    files_.erase(files_.begin() + (f - files_.data()));
    return DeleteResult::Deleted;
}

bool MemoryFileSystem::canCreateFilesIn(const std::string& folder) const {
    return directoryExists(folder) && !folderReadOnly(absolute(folder));
}

bool MemoryFileSystem::isProgram(const std::string& path) const {
    constexpr size_t kSuffix = 4;
    // The length check comes first so that the subtraction cannot wrap below zero.
    return fileExists(path) && path.size() > kSuffix &&
           EqualsIgnoreCase(path.substr(path.size() - kSuffix), ".exe");
}

}  // namespace fd::test
