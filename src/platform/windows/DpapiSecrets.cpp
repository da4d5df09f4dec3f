/*
 * Encrypts and decrypts short texts with the Windows data protection calls, in base64 on the
 * outside. protect goes from the text through CryptProtectData, takeBlob and toBase64; unprotect
 * goes back through fromBase64, CryptUnprotectData and takeBlob. A failing step ends either way
 * with nothing.
 */
#include "platform/windows/DpapiSecrets.h"

#include <windows.h>

#include <dpapi.h>
#include <wincrypt.h>

#include <algorithm>
#include <cctype>

#include "platform/windows/AnsiText.h"

namespace fd {

namespace {

// The blob only borrows the string's bytes, so the string must outlive it and stay unchanged. The
// cast is there because the structure has no const pointer; the calls here take it as input.
DATA_BLOB blobOf(const std::string& bytes) {
    DATA_BLOB blob;
    blob.cbData = static_cast<DWORD>(bytes.size());
    blob.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()));
    return blob;
}

// Takes over a blob the system allocated, wiping it first when it held a secret.
std::string takeBlob(DATA_BLOB& blob, bool wipe) {
    std::string bytes(reinterpret_cast<const char*>(blob.pbData), blob.cbData);
    if (wipe) {
        ::SecureZeroMemory(blob.pbData, blob.cbData);
    }
    ::LocalFree(blob.pbData);
    return bytes;
}

std::string toBase64(const std::string& bytes) {
    const auto* data = reinterpret_cast<const BYTE*>(bytes.data());
    const DWORD size = static_cast<DWORD>(bytes.size());
    const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
    // The measuring call counts the terminating NUL, the second call does not. Three bytes give a
    // length of 5 and then 4, so the resize below drops the NUL.
    DWORD length = 0;
    if (!::CryptBinaryToStringA(data, size, flags, nullptr, &length)) {
        return std::string();
    }
    std::string text(length, '\0');
    if (!::CryptBinaryToStringA(data, size, flags, text.data(), &length)) {
        return std::string();
    }
    text.resize(length);
    return text;
}

// One line of base64 and nothing else, as the other systems read it: the system's decoder
// would pass over blanks and line ends.
bool isBase64(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        // isalnum is undefined for negative values, which a plain char above 127 may have.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=';
    });
}

std::optional<std::string> fromBase64(const std::string& text) {
    DWORD length = 0;
    const DWORD size = static_cast<DWORD>(text.size());
    if (!isBase64(text) || !::CryptStringToBinaryA(text.data(), size, CRYPT_STRING_BASE64, nullptr,
                                                   &length, nullptr, nullptr)) {
        return std::nullopt;
    }
    std::string bytes(length, '\0');
    if (!::CryptStringToBinaryA(text.data(), size, CRYPT_STRING_BASE64,
                                reinterpret_cast<BYTE*>(bytes.data()), &length, nullptr, nullptr)) {
        return std::nullopt;
    }
    // The measured length may be more than the bytes decoded, so the string is cut to what the
    // second call reports.
    bytes.resize(length);
    return bytes;
}

}  // namespace

std::optional<std::string> DpapiSecrets::protect(const std::string& text) {
    DATA_BLOB plain = blobOf(text);
    DATA_BLOB sealed{};
    // With UI forbidden the call fails where it would otherwise have to ask the user something.
    // The description is stored with the blob, and unprotect does not ask for it back.
    if (!::CryptProtectData(&plain, L"Fragdeck", nullptr, nullptr, nullptr,
                            CRYPTPROTECT_UI_FORBIDDEN, &sealed)) {
        return std::nullopt;
    }
    // What is sealed is no longer secret, so this blob is freed without wiping; the decrypted one
    // in unprotect is wiped.
    const std::string text64 = toBase64(takeBlob(sealed, false));
    if (text64.empty()) {
        return std::nullopt;
    }
    return text64;
}

std::optional<std::string> DpapiSecrets::unprotect(const std::string& protectedText) {
    const auto sealedBytes = fromBase64(protectedText);
    if (!sealedBytes) {
        return std::nullopt;
    }
    DATA_BLOB sealed = blobOf(*sealedBytes);
    DATA_BLOB plain{};
    if (!::CryptUnprotectData(&sealed, nullptr, nullptr, nullptr, nullptr,
                              CRYPTPROTECT_UI_FORBIDDEN, &plain)) {
        return std::nullopt;
    }
    return takeBlob(plain, true);
}

std::string DpapiSecrets::keyLocation() const {
    wchar_t folder[MAX_PATH];
    const DWORD length = ::GetEnvironmentVariableW(L"APPDATA", folder, MAX_PATH);
    // The length is 0 when the variable is unset and at least MAX_PATH when the value does not
    // fit. In both cases the variable's name stands in for the folder.
    const std::wstring base =
        length > 0 && length < MAX_PATH ? std::wstring(folder, length) : L"%APPDATA%";
    return AnsiFromWide(base + L"\\Microsoft\\Protect").value_or("%APPDATA%\\Microsoft\\Protect");
}

}  // namespace fd
