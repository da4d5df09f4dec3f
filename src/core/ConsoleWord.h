#pragma once

#include <string>
#include <string_view>

namespace fd {

// A value as one word of a game's console line, or what keeps it from being one.
struct ConsoleWord {
    // The value plain, or in double quotes where a console would split, cut or comment it.
    std::string word;
    // Non-empty: what the value holds that no written form reads back as it stands ("a double
    // quote"); word is then empty.
    std::string holds;
};

// The one rule for every value from a field or a file name that goes to a game's console:
// plain unless it holds a byte of 0x20 or less or 0x7F or more, one of ; ' : ( ) { }, or
// starts with // or /*; then in double quotes. A double quote, a $ before a name, a line break,
// a NUL byte, or once quoted a trailing backslash or two backslashes in a row cannot be passed.
ConsoleWord AsConsoleWord(std::string_view value);

// Why a value cannot go to a game's console as one plain word, or "" when it can: for a value
// a game turns back into console text without quotes, as Quake II does with its command line.
std::string PlainConsoleWordRefusal(std::string_view field, std::string_view value);

// "The value of <field> cannot be passed to the game: it holds <holds>."
std::string ConsoleWordRefusal(std::string_view field, std::string_view holds);

}  // namespace fd
