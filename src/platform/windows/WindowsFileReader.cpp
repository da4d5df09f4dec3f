/*
 * Reads parts of an open disk file at given offsets. OpenWindowsFileReader opens the file, turns
 * away what is not an ordinary one, and hands the handle with the size and write time found then
 * to a WindowsFileReader, which closes it at its end. Reads are bounded by that first size, even
 * if the file grows later.
 */
#include "platform/windows/WindowsFileReader.h"

#include <windows.h>

#include "platform/windows/AnsiText.h"

namespace fd {

namespace {

class WindowsFileReader : public FileReader {
  public:
    WindowsFileReader(HANDLE file, FileStamp stamp) : file_(file), stamp_(stamp) {}
    ~WindowsFileReader() override { ::CloseHandle(file_); }
    WindowsFileReader(const WindowsFileReader&) = delete;
    WindowsFileReader& operator=(const WindowsFileReader&) = delete;

    FileStamp stamp() const override { return stamp_; }

    std::optional<std::string> read(uint64_t offset, size_t length) const override {
        if (offset >= stamp_.size || length == 0) {
            return std::string();
        }
        const uint64_t available = stamp_.size - offset;
        // Cut to what the stamp says is left: with size 100, offset 90 and length 20, ten bytes
        // are asked for.
        std::string bytes(static_cast<size_t>(available < length ? available : length), '\0');
        size_t done = 0;
        while (done < bytes.size()) {
            const uint64_t at = offset + done;
            // On a handle opened without overlapped mode this just gives the position to read
            // from, so a read does not depend on where the last one ended.
            OVERLAPPED where{};
            where.Offset = static_cast<DWORD>(at & 0xFFFFFFFFu);
            where.OffsetHigh = static_cast<DWORD>(at >> 32);
            const size_t left = bytes.size() - done;
            // ReadFile counts in 32 bits, so a large part is read in steps of at most 1 GiB; 2.5
            // GiB takes at least three.
            const DWORD chunk = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
            DWORD got = 0;
            if (!::ReadFile(file_, &bytes[done], chunk, &got, &where)) {
                // The file is shared for writing and may have become shorter since it was opened.
                // Its end is then no failure, and the caller gets fewer bytes than asked for.
                if (::GetLastError() == ERROR_HANDLE_EOF) {
                    break;
                }
                return std::nullopt;
            }
            if (got == 0) {
                break;
            }
            done += got;
        }
        bytes.resize(done);
        return bytes;
    }

  private:
    HANDLE file_;
    FileStamp stamp_;
};

// Windows file times count 100 ns steps.
int64_t nanoseconds(const FILETIME& time) {
    const uint64_t ticks = (uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
    return static_cast<int64_t>(ticks) * 100;
}

}  // namespace

std::unique_ptr<FileReader> OpenWindowsFileReader(const std::string& path) {
    if (path.empty() || HoldsNulByte(path)) {
        return nullptr;
    }
    const HANDLE file = ::CreateFileW(WideFromAnsi(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    // A folder opens only with backup semantics, so what opened here is a file or a device.
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        ::CloseHandle(file);
        return nullptr;
    }
    const uint64_t size = (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    // From here the reader owns the handle; the failing paths above close it themselves.
    return std::make_unique<WindowsFileReader>(file,
                                               FileStamp{size, nanoseconds(info.ftLastWriteTime)});
}

}  // namespace fd
