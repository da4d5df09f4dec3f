/*
 * Asks Windows whether the current user could add a file to a folder, without creating one to find
 * out. securityOf reads the folder's security descriptor, impersonationToken supplies the user,
 * and AccessCheck weighs one against the other. Where a step fails, the answer is no.
 */
#include "platform/windows/FolderAccess.h"

#include <windows.h>

#include <vector>

namespace fd {

namespace {

// The folder's owner, group and access list; empty when they cannot be read.
std::vector<BYTE> securityOf(const std::wstring& folder) {
    // AccessCheck refuses a descriptor without owner and group, so the access list alone would not
    // do.
    const SECURITY_INFORMATION parts =
        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    DWORD needed = 0;
    ::GetFileSecurityW(folder.c_str(), parts, nullptr, 0, &needed);
    // The first call is expected to fail; it only reports the size needed.
    std::vector<BYTE> descriptor(needed);
    if (needed == 0 ||
        !::GetFileSecurityW(folder.c_str(), parts, descriptor.data(), needed, &needed)) {
        return {};
    }
    return descriptor;
}

// The process's token in the form an access check takes.
HANDLE impersonationToken() {
    HANDLE process = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, &process)) {
        return nullptr;
    }
    HANDLE token = nullptr;
    const BOOL duplicated = ::DuplicateToken(process, SecurityImpersonation, &token);
    ::CloseHandle(process);
    return duplicated ? token : nullptr;
}

}  // namespace

bool MayCreateFilesIn(const std::wstring& folder) {
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    // The right to add a file shares its bit with the right to write a file's data, so for a plain
    // file the check would answer another question.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return false;
    }
    std::vector<BYTE> descriptor = securityOf(folder);
    HANDLE token = descriptor.empty() ? nullptr : impersonationToken();
    if (token == nullptr) {
        return false;
    }
    GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE,
                            FILE_ALL_ACCESS};
    DWORD wanted = FILE_ADD_FILE;
    ::MapGenericMask(&wanted, &mapping);
    PRIVILEGE_SET privileges{};
    DWORD privilegesLength = sizeof privileges;
    DWORD granted = 0;
    BOOL allowed = FALSE;
    const BOOL checked = ::AccessCheck(descriptor.data(), token, wanted, &mapping, &privileges,
                                       &privilegesLength, &granted, &allowed);
    ::CloseHandle(token);
    // checked says that the check ran, allowed what it decided; both must hold.
    return checked && allowed;
}

}  // namespace fd
