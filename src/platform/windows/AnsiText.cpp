/*
 * Converts text between the system's ANSI code page and UTF-16, and fetches system error texts.
 * Both conversions call the system twice, first to measure and then to fill a string of that size.
 * Only the way from UTF-16 reports a loss, with strictFor choosing how it is detected.
 */
#include "platform/windows/AnsiText.h"

#include <windows.h>

namespace fd {

std::wstring WideFromAnsi(const std::string& text) {
    if (text.empty()) {
        return std::wstring();
    }
    const int size = static_cast<int>(text.size());
    // The size is passed, so no terminator is counted or written.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
    return wide;
}

namespace {

// A system set to UTF-8 as its code page takes neither flag nor default character.
struct Strictness {
    DWORD flags;
    BOOL* lossy;
};

Strictness strictFor(BOOL& lossy) {
    if (::GetACP() == CP_UTF8) {
        return {WC_ERR_INVALID_CHARS, nullptr};
    }
    return {WC_NO_BEST_FIT_CHARS, &lossy};
}

}  // namespace

std::optional<std::string> AnsiFromWide(const std::wstring& text) {
    if (text.empty()) {
        return std::string();
    }
    const int size = static_cast<int>(text.size());
    BOOL lossy = FALSE;
    const Strictness strict = strictFor(lossy);
    const int length = ::WideCharToMultiByte(CP_ACP, strict.flags, text.data(), size, nullptr, 0,
                                             nullptr, strict.lossy);
    // Under UTF-8 a lone surrogate makes the call fail with length 0; under other code pages the
    // call succeeds but sets lossy.
    if (length <= 0 || lossy) {
        return std::nullopt;
    }
    std::string ansi(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_ACP, strict.flags, text.data(), size, ansi.data(), length, nullptr,
                          nullptr);
    return ansi;
}

std::string SystemMessage(unsigned long error) {
    // The system allocates the buffer and LocalFree returns it; after a failure it is still null,
    // which LocalFree accepts.
    char* buffer = nullptr;
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text = length > 0 ? std::string(buffer, length) : std::string();
    ::LocalFree(buffer);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    // A code without a message still gives a text, such as "error 99999".
    return text.empty() ? "error " + std::to_string(error) : text;
}

}  // namespace fd
