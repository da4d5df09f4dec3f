#include "plugins/PluginSyntax.h"

#include <utility>

namespace fd {

PluginLineParts ReadPluginLine(std::string_view line) {
    const std::string_view trimmed = TrimmedLine(line);
    // An empty line is none of the others, and the cheapest to tell.
    if (trimmed.empty()) {
        return {PluginLine::Empty, trimmed, {}, {}};
    }
    if (trimmed.size() == 1 && (trimmed[0] == '{' || trimmed[0] == '}')) {
        return {
            trimmed[0] == '{' ? PluginLine::OpenBrace : PluginLine::CloseBrace, trimmed, {}, {}};
    }
    const size_t colon = trimmed.find(':');
    if (colon != std::string_view::npos) {
        return {PluginLine::Property, trimmed, TrimmedLine(trimmed.substr(0, colon)),
                TrimmedLine(trimmed.substr(colon + 1))};
    }
    return {trimmed == "checked" ? PluginLine::Checked : PluginLine::Keyword, trimmed, {}, {}};
}

PluginKind PluginKindOf(std::string_view keyword) {
    static const std::pair<std::string_view, PluginKind> kinds[] = {
        {"FragdeckPlugin", PluginKind::Title},
        {"info", PluginKind::Info},
        {"label", PluginKind::Label},
        {"checkbox", PluginKind::CheckBox},
        {"optionbutton", PluginKind::OptionButton},
        {"combobox", PluginKind::ComboBox},
        {"button", PluginKind::Button},
        {"flagwindow", PluginKind::FlagWindow},
        {"flagbox", PluginKind::FlagBox},
    };
    for (const auto& [word, kind] : kinds) {
        if (word == keyword) {
            return kind;
        }
    }
    return PluginKind::Unknown;
}

PluginKey PluginKeyOf(std::string_view key) {
    // By length first: every line of a large file names a key.
    auto is = [key](std::string_view word, PluginKey id) {
        return key == word ? id : PluginKey::Unknown;
    };
    switch (key.size()) {
        case 4:
            switch (key[0]) {
                case 'n':
                    return is("name", PluginKey::Name);
                case 'h':
                    return is("help", PluginKey::Help);
                case 'x':
                    return is("xpos", PluginKey::XPos);
                case 'y':
                    return is("ypos", PluginKey::YPos);
                case 'l':
                    if (key == "link") {
                        return PluginKey::Link;
                    }
                    return key == "list" ? PluginKey::List : is("line", PluginKey::Line);
                default:
                    return PluginKey::Unknown;
            }
        case 5:
            return is("width", PluginKey::Width);
        case 6:
            return is("height", PluginKey::Height);
        case 7:
            return key == "command" ? PluginKey::Command : is("picture", PluginKey::Picture);
        case 15:
            return is("numberifchecked", PluginKey::NumberIfChecked);
        case 16:
            return is("commandifchecked", PluginKey::CommandIfChecked);
        default:
            return PluginKey::Unknown;
    }
}

}  // namespace fd
