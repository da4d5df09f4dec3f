#include "run/DesktopEntry.h"

#include <algorithm>
#include <string_view>

namespace fd {

namespace {

// A string value keeps a backslash as "\\" and cannot hold a line end.
std::string asStringValue(std::string_view text) {
    std::string value;
    for (const char c : text) {
        if (c == '\\') {
            value += "\\\\";
        } else if (c == '\n') {
            value += "\\n";
        } else if (c == '\r') {
            value += "\\r";
        } else {
            value += c;
        }
    }
    return value;
}

// One argument of Exec: quoted when it holds a character the key reserves, with the quote, the
// backtick, the dollar and the backslash escaped inside; a percent sign is doubled so it is no
// field code.
std::string execArgument(std::string_view argument) {
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string quoted;
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        quoted += c == '%' ? std::string("%%") : std::string(1, c);
    }
    const bool plain = !argument.empty() && argument.find_first_of(kReserved) == std::string::npos;
    return plain ? quoted : '"' + quoted + '"';
}

// The configuration's file name without its folder and without ".fdc".
std::string shortName(const std::string& configuration) {
    std::string name = configuration.substr(configuration.find_last_of('/') + 1);
    const std::string_view extension = ".fdc";
    if (name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
        name.resize(name.size() - extension.size());
    }
    return name;
}

bool isControlCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string DesktopEntryRefusal(const std::string& configuration) {
    if (std::none_of(configuration.begin(), configuration.end(), isControlCharacter)) {
        return {};
    }
    return "The name " + configuration +
           " holds a control character; a desktop entry cannot start it.";
}

std::string DesktopEntryFor(const std::string& program, const std::string& configuration) {
    std::string exec = execArgument(program);
    std::string name = "Fragdeck: default configuration";
    std::string comment = "Start Fragdeck's default configuration";
    if (!configuration.empty()) {
        exec += " -- " + execArgument(configuration);
        name = "Fragdeck: " + shortName(configuration);
        comment = "Start the Fragdeck configuration " + configuration;
    }
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           asStringValue(name) +
           "\n"
           "Comment=" +
           asStringValue(comment) +
           "\n"
           "Exec=" +
           asStringValue(exec) +
           "\n"
           "Icon=io.github.fragdeck.Fragdeck\n"
           "Terminal=false\n"
           "Categories=Game;ActionGame;\n";
}

}  // namespace fd
