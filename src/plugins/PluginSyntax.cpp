#include "plugins/PluginSyntax.h"

#include <utility>

namespace fd {

std::string_view TrimmedLine(std::string_view line) {
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return line.substr(line.size());
    }
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

std::string_view PropertyKey(std::string_view line) {
    return TrimmedLine(line.substr(0, line.find(':')));
}

std::string_view PropertyValue(std::string_view line) {
    return TrimmedLine(line.substr(line.find(':') + 1));
}

PluginLine ClassifyPluginLine(std::string_view trimmed) {
    // An empty line is none of the others, and the cheapest to tell.
    if (trimmed.empty()) {
        return PluginLine::Empty;
    }
    if (trimmed == "{") {
        return PluginLine::OpenBrace;
    }
    if (trimmed == "}") {
        return PluginLine::CloseBrace;
    }
    if (trimmed.find(':') != std::string_view::npos) {
        return PluginLine::Property;
    }
    return trimmed == "checked" ? PluginLine::Checked : PluginLine::Keyword;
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
    static const std::pair<std::string_view, PluginKey> keys[] = {
        {"name", PluginKey::Name},
        {"help", PluginKey::Help},
        {"command", PluginKey::Command},
        {"commandifchecked", PluginKey::CommandIfChecked},
        {"numberifchecked", PluginKey::NumberIfChecked},
        {"link", PluginKey::Link},
        {"xpos", PluginKey::XPos},
        {"ypos", PluginKey::YPos},
        {"width", PluginKey::Width},
        {"height", PluginKey::Height},
        {"list", PluginKey::List},
        {"line", PluginKey::Line},
        {"picture", PluginKey::Picture},
    };
    for (const auto& [word, id] : keys) {
        if (word == key) {
            return id;
        }
    }
    return PluginKey::Unknown;
}

}  // namespace fd
