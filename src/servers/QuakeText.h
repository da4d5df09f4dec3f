#pragma once

#include <string>
#include <string_view>

namespace fd {

// How a byte the Quake font draws as a picture rather than a letter is shown.
enum class ControlBytes {
    // U+25A1, a white square: seen, and never taken for a letter of the name.
    Placeholder,
    // U+FFFD, as command-line output shows any byte that is no character.
    Replacement,
};

// Names and texts from servers are bytes in the Quake character set. For display: a byte with
// the high bit set is the same character coloured; 0x12-0x1B are the digits; DarkPlaces colour
// codes (^0-^9, ^xRGB) are dropped and ^^ is a caret; every other control byte shows as the
// chosen placeholder. The result is UTF-8 without any control character.
std::string QuakeTextToUtf8(std::string_view bytes,
                            ControlBytes controls = ControlBytes::Placeholder);

}  // namespace fd
