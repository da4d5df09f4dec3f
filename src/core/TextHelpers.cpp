/*
 * Small text functions for "key: value" lines, paths, comparisons without letter case, and line
 * breaks. They keep no state and work on the views passed in; most return a new string, while
 * KeyView returns a view that is good only as long as the caller's text. The searches that ignore
 * case all rest on lower(), and FindIgnoreCase puts the cheap mayMatch test in front of it.
 */
#include "core/TextHelpers.h"

#include <algorithm>
#include <cctype>

namespace fd {

namespace {
std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(' ');
    // For "  a b " first is 2 and last is 4, so the length is 4 - 2 + 1 = 3 and the blank inside
    // "a b" stays.
    return text.substr(first, last - first + 1);
}
}  // namespace

std::string TrimBlanks(std::string_view text) {
    return std::string(trimmed(text));
}

std::string KeyPart(std::string_view text) {
    return std::string(KeyView(text));
}

std::string_view KeyView(std::string_view text) {
    const size_t colon = text.find(':');
    return colon == std::string_view::npos ? std::string_view() : trimmed(text.substr(0, colon));
}

std::string ValuePart(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return TrimBlanks(text);
    }
    // Only the first colon divides, so "dir: C:\maps" gives "C:\maps" with its own colon kept.
    return TrimBlanks(text.substr(colon + 1));
}

std::string FilePart(std::string_view path, char separator) {
    const size_t last = path.rfind(separator);
    if (last == std::string_view::npos) {
        return std::string(path);
    }
    return std::string(path.substr(last + 1));
}

std::string DirPart(std::string_view path, char separator) {
    const size_t last = path.rfind(separator);
    if (last == std::string_view::npos) {
        return {};
    }
    // Keeping the separator lets a root stay a root: "/quake" gives "/", not an empty text.
    return std::string(path.substr(0, last + 1));
}

std::string JoinPath(std::string_view folder, std::string_view name, char separator) {
    std::string path(folder);
    if (!path.empty() && path.back() != separator) {
        path += separator;
    }
    path += name;
    return path;
}

namespace {
char lower(char c) {
    // The cast comes first because tolower is undefined for negative values, which a signed char
    // above 0x7F would give.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool ascii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

// A quick test that needs no locale: false only where lower(c) cannot equal lower(first). An
// ASCII character lowers to itself or its ASCII case partner, or out of ASCII.
bool mayMatch(char c, char first) {
    if (!ascii(c) || !ascii(first) || c == first) {
        return true;
    }
    const char folded = static_cast<char>(c | 0x20);
    // The range test keeps out signs that also differ by 0x20: '[' folds to '{', which is no
    // letter, so the two do not match.
    return folded >= 'a' && folded <= 'z' && (c ^ 0x20) == first;
}
}  // namespace

bool IsFullPath(std::string_view path, char separator) {
    if (!path.empty() && path.front() == separator) {
        return true;
    }
    // Three characters are needed, so "C:\" is full, but "C:maps", relative to the drive's current
    // folder, is not.
    return separator == '\\' && path.size() >= 3 && path[1] == ':' && path[2] == '\\';
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The length test comes first and also keeps std::equal from reading past the end of b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

size_t FindIgnoreCase(std::string_view haystack, std::string_view needle) {
    if (needle.size() > haystack.size()) {
        return std::string_view::npos;
    }
    // Must come before the loop, since front() on an empty needle is undefined.
    if (needle.empty()) {
        return 0;
    }
    for (size_t i = 0; i + needle.size() <= haystack.size(); ++i) {
        if (mayMatch(haystack[i], needle.front()) &&
            EqualsIgnoreCase(haystack.substr(i, needle.size()), needle)) {
            return i;
        }
    }
    return std::string_view::npos;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

bool IsNoneOrEmpty(std::string_view text) {
    return text.empty() || text == "None";
}

std::string DropLast(std::string_view text, size_t n) {
    // The size test keeps the unsigned subtraction from wrapping when n exceeds the length.
    return text.size() <= n ? std::string() : std::string(text.substr(0, text.size() - n));
}

bool HoldsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return line;
}

}  // namespace fd
