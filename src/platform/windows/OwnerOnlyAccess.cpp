/*
 * Builds security attributes for creating objects that only the current user may open.
 * currentUserSid reads the user's identifier from the process token, and the constructor puts it
 * into an access list in text form, which Windows turns into a descriptor.
 */
#include "platform/windows/OwnerOnlyAccess.h"

#include <sddl.h>

#include <string>
#include <vector>

namespace fd {

namespace {

// The current user's security identifier in its string form, or empty.
std::wstring currentUserSid() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return std::wstring();
    }
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    std::wstring text;
    wchar_t* sid = nullptr;
    // The identifier lies inside buffer, so it is turned into text while the buffer lives.
    if (size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
        ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
        text = sid;
        ::LocalFree(sid);
    }
    ::CloseHandle(token);
    return text;
}

}  // namespace

// On failure the object stays without a descriptor and attributes() gives null, which the system's
// create calls take as default security. Ask ready() first.
OwnerOnlyAccess::OwnerOnlyAccess() {
    const std::wstring sid = currentUserSid();
    if (sid.empty()) {
        return;
    }
    // P: protected, so the folder's entries are not inherited; FA: full access.
    const std::wstring sddl = L"D:P(A;;FA;;;" + sid + L")";
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                                &descriptor_, nullptr)) {
        descriptor_ = nullptr;
        return;
    }
    attributes_.nLength = sizeof attributes_;
    // attributes_ only points at the descriptor, so it must not be used after this object is gone.
    attributes_.lpSecurityDescriptor = descriptor_;
    attributes_.bInheritHandle = FALSE;
}

OwnerOnlyAccess::~OwnerOnlyAccess() {
    ::LocalFree(descriptor_);
}

}  // namespace fd
