#pragma once

#include <optional>
#include <string>

namespace fd {

// The program's texts are bytes in the system's ANSI code page, the one the view converts with
// on Windows, so a path the player typed names the same file here; the W functions take
// UTF-16. These convert where the two meet.
std::wstring WideFromAnsi(const std::string& text);
// Nothing when the text holds a character the code page cannot write: such a name, handed
// back, would name another file or none.
std::optional<std::string> AnsiFromWide(const std::wstring& text);

// The system's message for an error code, in the code page, without its line end.
std::string SystemMessage(unsigned long error);

}  // namespace fd
