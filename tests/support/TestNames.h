#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace fd::test {

// A parameterised case's name from readable text, the same at every run, so ctest -R picks
// the case by what it tests: letters and digits stay, a number's sign and decimal point are
// spelled out, every other run of characters becomes one underscore.
inline std::string TestNameOf(std::string_view text) {
    const auto digit = [&text](size_t i) {
        return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    };
    std::string name;
    bool gap = false;
    for (size_t i = 0; i < text.size(); ++i) {
        std::string part(1, text[i]);
        if (text[i] == '-' && (digit(i + 1) || (i + 1 < text.size() && text[i + 1] == '.'))) {
            part = "minus";
        } else if (text[i] == '.' && digit(i + 1) && (i == 0 || digit(i - 1))) {
            part = "point";
        } else if (std::isalnum(static_cast<unsigned char>(text[i])) == 0) {
            gap = !name.empty();
            continue;
        }
        if (gap) {
            name += '_';
            gap = false;
        }
        name += part;
    }
    return name.empty() ? "none" : name;
}

}  // namespace fd::test
