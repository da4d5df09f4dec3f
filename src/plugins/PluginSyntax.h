#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace fd {

// A line without the blanks at both ends; a tab is no blank. Inline: every line of a file and
// every property's key and value are trimmed.
inline std::string_view TrimmedLine(std::string_view line) {
    const char* first = line.data();
    const char* last = first + line.size();
    while (first != last && *first == ' ') {
        ++first;
    }
    while (last != first && *(last - 1) == ' ') {
        --last;
    }
    return std::string_view(first, static_cast<size_t>(last - first));
}

// What a line of a plug-in file is, judged on the line trimmed of blanks.
enum class PluginLine { OpenBrace, CloseBrace, Property, Checked, Empty, Keyword };

// A line trimmed and judged. A property's key and value are the trimmed texts before and
// after its first colon; other lines have neither. Inline, as TrimmedLine.
struct PluginLineParts {
    PluginLine kind;
    std::string_view trimmed;
    std::string_view key;
    std::string_view value;
};

inline PluginLineParts ReadPluginLine(std::string_view line) {
    const std::string_view trimmed = TrimmedLine(line);
    // An empty line is none of the others, and the cheapest to tell.
    if (trimmed.empty()) {
        return {PluginLine::Empty, trimmed, {}, {}};
    }
    if (trimmed.size() == 1 && (trimmed[0] == '{' || trimmed[0] == '}')) {
        return {
            trimmed[0] == '{' ? PluginLine::OpenBrace : PluginLine::CloseBrace, trimmed, {}, {}};
    }
    const char* const begin = trimmed.data();
    const char* const end = begin + trimmed.size();
    if (const char* colon = std::find(begin, end, ':'); colon != end) {
        // The trimmed line begins and ends with no blank, so the key has none before it and
        // the value none after it.
        const char* keyEnd = colon;
        while (keyEnd != begin && *(keyEnd - 1) == ' ') {
            --keyEnd;
        }
        const char* valueBegin = colon + 1;
        while (valueBegin != end && *valueBegin == ' ') {
            ++valueBegin;
        }
        return {PluginLine::Property, trimmed,
                std::string_view(begin, static_cast<size_t>(keyEnd - begin)),
                std::string_view(valueBegin, static_cast<size_t>(end - valueBegin))};
    }
    return {trimmed == "checked" ? PluginLine::Checked : PluginLine::Keyword, trimmed, {}, {}};
}

// The object kinds a keyword names; any other keyword is Unknown.
enum class PluginKind {
    Title,  // "FragdeckPlugin"
    Info,
    Label,
    CheckBox,
    OptionButton,
    ComboBox,
    Button,
    FlagWindow,
    FlagBox,
    Unknown,
};

PluginKind PluginKindOf(std::string_view keyword);

// The keys of properties. An object keeps the last value of each key before List; "list",
// "line" and "picture" act per line.
enum class PluginKey {
    Name,
    Help,
    Command,
    CommandIfChecked,
    NumberIfChecked,
    Link,
    XPos,
    YPos,
    Width,
    Height,
    List,
    Line,
    Picture,
    Unknown,
};

PluginKey PluginKeyOf(std::string_view key);

}  // namespace fd
