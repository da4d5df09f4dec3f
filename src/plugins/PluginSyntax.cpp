/*
 * Turns the words of a plug-in file into enum values by exact comparison, letter case included.
 * Both lookups switch on the length first, so a word is compared only with names of its own
 * length, and whatever matches none comes out as Unknown, not as an error. Neither trims its
 * input; the views ReadPluginLine gives are trimmed already.
 */
#include "plugins/PluginSyntax.h"

namespace fd {

PluginKind PluginKindOf(std::string_view keyword) {
    // By length first, as the keys.
    auto is = [keyword](std::string_view word, PluginKind kind) {
        return keyword == word ? kind : PluginKind::Unknown;
    };
    // A keyword belongs under the case of its exact length: under another it would never match.
    switch (keyword.size()) {
        case 4:
            return is("info", PluginKind::Info);
        case 5:
            return is("label", PluginKind::Label);
        case 6:
            return is("button", PluginKind::Button);
        case 7:
            return is("flagbox", PluginKind::FlagBox);
        case 8:
            // Two keywords have eight letters, so a failed first comparison goes on to the second.
            return keyword == "checkbox" ? PluginKind::CheckBox
                                         : is("combobox", PluginKind::ComboBox);
        case 10:
            return is("flagwindow", PluginKind::FlagWindow);
        case 12:
            return is("optionbutton", PluginKind::OptionButton);
        case 14:
            return is("FragdeckPlugin", PluginKind::Title);
        default:
            return PluginKind::Unknown;
    }
}

PluginKey PluginKeyOf(std::string_view key) {
    // By length first: nearly every line of a large file names a key.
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
                    // Three keys share the length and the first letter, so they are tried in turn:
                    // "line" fails twice and is matched last, and "lint" ends as Unknown.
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
