/*
 * Turns the program's filter and extension texts into the forms Qt's file dialogs use, with plain
 * functions that keep no state. An empty suffix from DefaultSuffix means that WithDefaultSuffix
 * adds nothing.
 */
#include "gui/FileDialogText.h"

#include <vector>

namespace fd::gui {

namespace {

std::vector<std::string> SplitBars(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    for (char ch : text) {
        if (ch == '|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += ch;
        }
    }
    // A closing bar adds no part: "a|b|" and "a|b" both give two. Empty parts between bars are
    // kept, so descriptions and patterns stay paired.
    if (!part.empty()) {
        parts.push_back(part);
    }
    return parts;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string QtNameFilter(const std::string& filter) {
    const std::vector<std::string> parts = SplitBars(filter);
    std::string result;
    for (size_t i = 0; i < parts.size(); i += 2) {
        const std::string& description = parts[i];
        std::string patterns = i + 1 < parts.size() ? parts[i + 1] : std::string();
        for (char& ch : patterns) {
            if (ch == ';') {
                ch = ' ';
            }
        }
        std::string entry = description;
        // "Maps|*.bsp;*.pak" becomes "Maps (*.bsp *.pak)". A description that already ends with
        // its patterns in brackets does not get them twice.
        if (!patterns.empty() && !EndsWith(description, "(" + patterns + ")")) {
            entry += " (" + patterns + ")";
        }
        if (!result.empty()) {
            result += ";;";
        }
        result += entry;
    }
    return result;
}

std::string DefaultSuffix(const std::string& defaultExtension) {
    const size_t dot = defaultExtension.rfind('.');
    std::string suffix =
        dot == std::string::npos ? defaultExtension : defaultExtension.substr(dot + 1);
    // A wildcard is no suffix: "*.*" leaves "*" after the dot and gives an empty result.
    return suffix.find_first_of("*?") == std::string::npos ? suffix : std::string();
}

std::string WithDefaultSuffix(const std::string& path, const std::string& suffix) {
    if (suffix.empty() || path.empty()) {
        return path;
    }
    const size_t nameStart = path.find_last_of("/\\");
    const std::string name = nameStart == std::string::npos ? path : path.substr(nameStart + 1);
    // Only dots in the file name count: with "bsp", "a.b/map" becomes "a.b/map.bsp", while
    // "map.old" stays.
    if (name.empty() || name.find('.') != std::string::npos) {
        return path;
    }
    return path + "." + suffix;
}

}  // namespace fd::gui
