#include "core/ConsoleWord.h"

#include <cctype>

#include "core/TextHelpers.h"

namespace fd {

namespace {

// Both consoles end a plain word at these or split them off as words of their own.
constexpr std::string_view kWordEnds = ";':(){}";

bool needsQuotes(std::string_view value) {
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F || kWordEnds.find(c) != std::string_view::npos) {
            return true;
        }
    }
    // A comment at a word's start swallows it.
    return value.substr(0, 2) == "//" || value.substr(0, 2) == "/*";
}

// One console expands $name, ${name} and $$, inside quotes or not.
bool holdsExpansion(std::string_view value) {
    for (size_t i = 0; i + 1 < value.size(); ++i) {
        const auto next = static_cast<unsigned char>(value[i + 1]);
        if (value[i] == '$' && (std::isalpha(next) || next == '_' || next == '{' || next == '$')) {
            return true;
        }
    }
    return false;
}

// Inside quotes one console reads \\ as one backslash and \" as a quote that does not end them.
bool holdsEscape(std::string_view value) {
    return (!value.empty() && value.back() == '\\') || value.find("\\\\") != std::string_view::npos;
}

// Why the value cannot be passed before it is quoted; empty when it can.
const char* unquotable(std::string_view value) {
    if (value.find('\0') != std::string_view::npos) {
        return "a NUL byte";
    }
    // A console ends its line there, inside quotes too.
    if (HoldsLineBreak(value)) {
        return "a line break";
    }
    if (value.find('"') != std::string_view::npos) {
        return "a double quote";
    }
    if (holdsExpansion(value)) {
        return "a $ before a name";
    }
    return "";
}

// Why a value cannot go to a console plain, when the one-word rule would have to quote it.
const char* whyQuoted(std::string_view value) {
    if (value.substr(0, 2) == "//" || value.substr(0, 2) == "/*") {
        return "a comment mark at its start";
    }
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ') {
            return "a blank";
        }
        if (c == '\t') {
            return "a tab";
        }
        if (byte < 0x20 || byte == 0x7F) {
            return "a control character";
        }
        if (byte > 0x7F) {
            return "a byte outside ASCII";
        }
        switch (c) {
            case ';':
                return "a semicolon";
            case '\'':
                return "an apostrophe";
            case ':':
                return "a colon";
            case '(':
            case ')':
                return "a parenthesis";
            case '{':
            case '}':
                return "a brace";
            default:
                break;
        }
    }
    return "";
}

}  // namespace

ConsoleWord AsConsoleWord(std::string_view value) {
    ConsoleWord result;
    result.holds = unquotable(value);
    if (!result.holds.empty()) {
        return result;
    }
    if (!needsQuotes(value)) {
        result.word = value;
    } else if (holdsEscape(value)) {
        result.holds = "a backslash the game reads as an escape";
    } else {
        result.word.reserve(value.size() + 2);
        result.word.append(1, '"').append(value).append(1, '"');
    }
    return result;
}

std::string ConsoleWordRefusal(std::string_view field, std::string_view holds) {
    std::string text = "The value of ";
    text.append(field).append(" cannot be passed to the game: it holds ").append(holds);
    return text + ".";
}

std::string PlainConsoleWordRefusal(std::string_view field, std::string_view value) {
    const ConsoleWord word = AsConsoleWord(value);
    if (!word.holds.empty()) {
        return ConsoleWordRefusal(field, word.holds);
    }
    return word.word == value ? "" : ConsoleWordRefusal(field, whyQuoted(value));
}

}  // namespace fd
