#include "plugins/PluginSyntax.h"

#include <utility>

namespace fd {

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
