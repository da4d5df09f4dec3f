#pragma once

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
    return line.substr(static_cast<size_t>(first - line.data()), static_cast<size_t>(last - first));
}

// What a line of a plug-in file is, judged on the line trimmed of blanks.
enum class PluginLine { OpenBrace, CloseBrace, Property, Checked, Empty, Keyword };

// A line trimmed and judged. A property's key and value are the trimmed texts before and
// after its first colon; other lines have neither.
struct PluginLineParts {
    PluginLine kind;
    std::string_view trimmed;
    std::string_view key;
    std::string_view value;
};

PluginLineParts ReadPluginLine(std::string_view line);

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
