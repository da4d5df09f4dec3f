/*
 * Implements the program's file operations on the Windows API. Paths come in as code page bytes
 * and go through WideFromAnsi to the W functions, and names found go back through AnsiFromWide.
 * Both listings share findNames and differ in the entries they accept, the existence tests rest on
 * attributesOf, and readLines rests on readBytes. Opening for parts, writing and the access check
 * are passed on to their own helpers.
 */
#include "platform/windows/WindowsFileSystem.h"

#include <windows.h>

#include <cctype>
#include <functional>

#include "core/TextHelpers.h"
#include "platform/windows/AnsiText.h"
#include "platform/windows/FolderAccess.h"
#include "platform/windows/WindowsFileReader.h"
#include "platform/windows/WindowsSafeWrite.h"

namespace fd {

namespace {

// A path the system would read as another one names nothing.
bool usable(const std::string& path) {
    // The W functions stop at the first NUL, so "a.txt", a NUL and "b" would name "a.txt".
    return !path.empty() && !HoldsNulByte(path);
}

DWORD attributesOf(const std::string& path) {
    return !usable(path) ? INVALID_FILE_ATTRIBUTES
                         : ::GetFileAttributesW(WideFromAnsi(path).c_str());
}

bool isFolder(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Names the search returns, in its order, that the code page can write.
std::vector<std::string> findNames(const std::string& pattern,
                                   const std::function<bool(const WIN32_FIND_DATAW&)>& accept) {
    std::vector<std::string> names;
    if (HoldsNulByte(pattern)) {
        return names;
    }
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW(WideFromAnsi(pattern).c_str(), &entry);
    // No match and a folder that cannot be searched look the same to the caller: an empty list.
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::wstring name = entry.cFileName;
        if (name == L"." || name == L".." || !accept(entry)) {
            // In a do-while loop this goes on to the condition, so FindNextFileW still moves to
            // the next entry.
            continue;
        }
        if (const auto ansi = AnsiFromWide(name)) {
            names.push_back(*ansi);
        }
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    return names;
}

std::optional<std::string> readAll(HANDLE file) {
    std::string bytes;
    char chunk[65536];
    for (;;) {
        DWORD n = 0;
        // An error part way gives nothing, not the bytes read so far, so a caller never takes a
        // cut text for the whole.
        if (!::ReadFile(file, chunk, sizeof chunk, &n, nullptr)) {
            return std::nullopt;
        }
        if (n == 0) {
            return bytes;
        }
        bytes.append(chunk, n);
    }
}

// A pattern that ends with a folder, such as "C:\Games\", means all of its files.
std::string searchPattern(const std::string& pattern) {
    return FilePart(pattern, '\\').empty() ? pattern + "*" : pattern;
}

}  // namespace

std::string WindowsFileSystem::currentDirectory() const {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        // On success the length leaves out the terminating NUL; when the buffer is too small it is
        // the size needed, NUL included. A path of 300 characters gives 301 for the first buffer
        // of 260, then 300 for the one of 301. The loop also covers a folder changed to a longer
        // one between two calls.
        const DWORD length =
            ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0) {
            return std::string();
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            // A folder the code page cannot write gives an empty string, the same as a failed
            // call.
            return AnsiFromWide(buffer).value_or(std::string());
        }
        buffer.resize(length);
    }
}

bool WindowsFileSystem::setCurrentDirectory(const std::string& path) {
    return usable(path) && ::SetCurrentDirectoryW(WideFromAnsi(path).c_str()) != 0;
}

// "X:" alone enters the drive's own current directory, as changing drives does.
bool WindowsFileSystem::setCurrentDrive(const std::string& path) {
    if (path.empty() || !std::isalpha(static_cast<unsigned char>(path.front()))) {
        return false;
    }
    // Only the letter is used and the rest of the path is dropped: "c:\games" enters drive C's
    // current directory, not that folder.
    const std::wstring drive = {static_cast<wchar_t>(path.front()), L':'};
    return ::SetCurrentDirectoryW(drive.c_str()) != 0;
}

std::vector<std::string> WindowsFileSystem::drives() const {
    std::vector<std::string> roots;
    const DWORD mask = ::GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        // Bit 0 stands for A, bit 1 for B and so on, so a mask of 5 gives "A:\" and "C:\". A
        // failed call returns 0 and so no drives.
        if ((mask & (1u << i)) != 0) {
            roots.push_back(std::string(1, static_cast<char>('A' + i)) + ":\\");
        }
    }
    return roots;
}

std::vector<std::string> WindowsFileSystem::listFiles(const std::string& pattern) const {
    // Stops before searchPattern, which adds "*" when it finds no file part.
    if (pattern.empty()) {
        return {};
    }
    return findNames(searchPattern(pattern), [](const WIN32_FIND_DATAW& entry) {
        return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    });
}

std::vector<std::string> WindowsFileSystem::listDirectories(const std::string& folder) const {
    return findNames(JoinPath(folder, "*", '\\'), [](const WIN32_FIND_DATAW& entry) {
        return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    });
}

bool WindowsFileSystem::directoryExists(const std::string& path) const {
    return isFolder(attributesOf(path));
}

bool WindowsFileSystem::fileExists(const std::string& path) const {
    const DWORD attributes = attributesOf(path);
    // Whatever exists and is no folder counts as a file here; whether it can be read is not asked.
    return attributes != INVALID_FILE_ATTRIBUTES && !isFolder(attributes);
}

std::optional<std::vector<std::string>> WindowsFileSystem::readLines(
    const std::string& path) const {
    // An unreadable file gives nothing, while a readable empty one still goes through SplitLines.
    const auto bytes = readBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    return SplitLines(*bytes);
}

std::optional<std::string> WindowsFileSystem::readBytes(const std::string& path) const {
    if (!usable(path)) {
        return std::nullopt;
    }
    // Sharing everything lets the file be read while another program has it open for writing, and
    // does not stop others from renaming or deleting it meanwhile.
    const HANDLE file = ::CreateFileW(WideFromAnsi(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    // A device or a pipe is no text file.
    auto bytes = ::GetFileType(file) == FILE_TYPE_DISK ? readAll(file) : std::nullopt;
    ::CloseHandle(file);
    return bytes;
}

// Opens the file the same way as readBytes to learn why reading it fails. An empty result means
// that it opened as a disk file; no bytes are read, so an error during the reading itself does not
// show here.
std::string WindowsFileSystem::readFailure(const std::string& path) const {
    if (HoldsNulByte(path)) {
        return kNulNameReason;
    }
    if (path.empty()) {
        return SystemMessage(ERROR_FILE_NOT_FOUND);
    }
    const HANDLE file = ::CreateFileW(WideFromAnsi(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Taken at once, because attributesOf makes a system call of its own that may replace the
        // error.
        const DWORD error = ::GetLastError();
        // Opening a folder this way fails as access denied, which would mislead, so a folder gets
        // its own reason.
        return isFolder(attributesOf(path)) ? kNotAFileReason : SystemMessage(error);
    }
    const bool disk = ::GetFileType(file) == FILE_TYPE_DISK;
    ::CloseHandle(file);
    return disk ? std::string() : kNotAFileReason;
}

std::unique_ptr<FileReader> WindowsFileSystem::openForReading(const std::string& path) const {
    return OpenWindowsFileReader(path);
}

WriteResult WindowsFileSystem::writeText(const std::string& path, const std::string& bytes,
                                         const WriteOptions& options) {
    // The path would end at the NUL, and the write would replace another file than the one named.
    if (HoldsNulByte(path)) {
        return WriteResult{false, kNulNameReason};
    }
    return ReplaceFileSafely(path, bytes, options);
}

DeleteResult WindowsFileSystem::deleteFile(const std::string& path) {
    if (HoldsNulByte(path)) {
        return DeleteResult::Failed;
    }
    if (!path.empty() && ::DeleteFileW(WideFromAnsi(path).c_str())) {
        return DeleteResult::Deleted;
    }
    // Only meaningful after DeleteFileW has failed; for an empty path no call was made, and the
    // test below does not look at the error.
    const DWORD error = ::GetLastError();
    // A missing folder on the way counts as Missing too, since the file is not there either way.
    // Other errors, such as a file in use, are Failed.
    return path.empty() || error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
               ? DeleteResult::Missing
               : DeleteResult::Failed;
}

bool WindowsFileSystem::canCreateFilesIn(const std::string& folder) const {
    return !folder.empty() && MayCreateFilesIn(WideFromAnsi(folder));
}

bool WindowsFileSystem::isProgram(const std::string& path) const {
    constexpr size_t kSuffix = 4;
    // The length is tested before the subtraction, which would wrap around for a shorter path.
    // ".exe" alone is no program, "a.exe" is one in any letter case, and fileExists keeps out a
    // folder with such a name.
    return fileExists(path) && path.size() > kSuffix &&
           EqualsIgnoreCase(path.substr(path.size() - kSuffix), ".exe");
}

}  // namespace fd
