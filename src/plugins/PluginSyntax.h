#pragma once

#include <string_view>

namespace fd {

// What a line of a plug-in file is, judged on the line trimmed of blanks.
enum class PluginLine { OpenBrace, CloseBrace, Property, Checked, Empty, Keyword };

PluginLine ClassifyPluginLine(std::string_view trimmed);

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

// The keys whose last value an object keeps; "list", "line" and "picture" act per line.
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
