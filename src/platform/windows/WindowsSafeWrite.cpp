/*
 * Writes a whole file by filling a temporary one and moving it over the target. Targets that must
 * not be replaced are turned away first, then the temporary file is created, written, flushed if
 * asked, closed and moved. A failure at any of these steps ends in a result with the system's
 * message.
 */
#include "platform/windows/WindowsSafeWrite.h"

#include <windows.h>

#include <algorithm>

#include "core/TextHelpers.h"
#include "platform/windows/AnsiText.h"
#include "platform/windows/OwnerOnlyAccess.h"

namespace fd {

namespace {

WriteResult failure(DWORD error) {
    return WriteResult{false, SystemMessage(error)};
}

// A name beside the target that no other writer uses at the same time; short, so that a
// target near the system's path limit still has room for it.
HANDLE createTemporary(const std::string& folder, SECURITY_ATTRIBUTES* security,
                       std::wstring& tempPath) {
    // The counter runs on across calls and the process id keeps two launchers apart: process 1234
    // begins with "~fd1234-1.tmp".
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = WideFromAnsi(folder + "~fd" + std::to_string(::GetCurrentProcessId()) + "-" +
                                std::to_string(++counter) + ".tmp");
        // CREATE_NEW never opens a file that is already there, so a leftover of the same name is
        // kept and the next number is tried. Share mode 0 keeps others from opening the file until
        // it is closed.
        const HANDLE file = ::CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, security, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    return INVALID_HANDLE_VALUE;
}

bool writeAll(HANDLE file, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // WriteFile counts in a DWORD, so large texts go out in pieces of at most 1 GiB; 2.5 GiB
        // takes at least three calls.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        // Writing nothing counts as a failure, or the loop might never end.
        if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

// The error that stops the write before anything is created, or 0.
DWORD refusal(const std::wstring& target) {
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    // A target that does not exist yet is no obstacle. If its attributes can't be read for another
    // reason, the later steps meet the error.
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return 0;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return ERROR_ACCESS_DENIED;
    }
    return 0;
}

}  // namespace

WriteResult ReplaceFileSafely(const std::string& path, const std::string& bytes,
                              const WriteOptions& options) {
    if (FilePart(path, '\\').empty()) {
        return WriteResult{false, "no file name"};
    }
    const std::wstring target = WideFromAnsi(path);
    if (const DWORD error = refusal(target)) {
        return failure(error);
    }
    OwnerOnlyAccess ownerOnly;
    if (options.ownerOnly && !ownerOnly.ready()) {
        return failure(::GetLastError());
    }
    std::wstring tempPath;
    const HANDLE file = createTemporary(
        DirPart(path, '\\'), options.ownerOnly ? ownerOnly.attributes() : nullptr, tempPath);
    if (file == INVALID_HANDLE_VALUE) {
        return failure(::GetLastError());
    }
    bool ok = writeAll(file, bytes) && (!options.durable || ::FlushFileBuffers(file));
    // Read before CloseHandle and DeleteFileW, which could replace the code of a failed write or
    // flush.
    DWORD error = ::GetLastError();
    // CloseHandle stands first so that it runs even after a failed write. The file must be closed
    // before the move, as it was opened without sharing.
    ok = ::CloseHandle(file) && ok;
    // With write-through the move returns only once it has reached the disk, which completes what
    // the flush did for the contents.
    const DWORD moveFlags =
        MOVEFILE_REPLACE_EXISTING | (options.durable ? MOVEFILE_WRITE_THROUGH : 0);
    if (ok && !::MoveFileExW(tempPath.c_str(), target.c_str(), moveFlags)) {
        ok = false;
        error = ::GetLastError();
    }
    if (!ok) {
        ::DeleteFileW(tempPath.c_str());
        return failure(error);
    }
    return WriteResult{true, {}};
}

}  // namespace fd
