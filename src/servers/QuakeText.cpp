/*
 * Turns server text into UTF-8 in one pass: at each position a colour code is skipped, a double
 * caret becomes one, and any other byte is mapped by itself.
 */
#include "servers/QuakeText.h"

namespace fd {

namespace {

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The length of a DarkPlaces colour code at the start of the text; 0 when there is none.
size_t colourCodeLength(std::string_view text) {
    if (text.size() < 2 || text[0] != '^') {
        return 0;
    }
    if (text[1] >= '0' && text[1] <= '9') {
        return 2;
    }
    // All three hex digits are needed; otherwise the caret and what follows are shown as text.
    if (text[1] == 'x' && text.size() >= 5 && isHexDigit(text[2]) && isHexDigit(text[3]) &&
        isHexDigit(text[4])) {
        return 5;
    }
    return 0;
}

void appendCharacter(std::string& out, unsigned char byte, ControlBytes controls) {
    // Dropping the high bit turns 0xC1 into 0x41, an A.
    const unsigned char plain = byte & 0x7F;
    if (plain >= 0x20 && plain < 0x7F) {
        out += static_cast<char>(plain);
    } else if (plain >= 0x12 && plain <= 0x1B) {
        // 0x15 is 3 above 0x12 and gives the digit 3.
        out += static_cast<char>('0' + (plain - 0x12));
    } else if (controls == ControlBytes::Placeholder) {
        out += "\xE2\x96\xA1";
    } else {
        out += "\xEF\xBF\xBD";
    }
}

}  // namespace

std::string QuakeTextToUtf8(std::string_view bytes, ControlBytes controls) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const size_t code = colourCodeLength(bytes.substr(i));
        if (code > 0) {
            i += code;
            continue;
        }
        // Both carets are consumed together, so ^^1 shows as ^1 and the second caret starts no
        // colour code.
        if (bytes[i] == '^' && i + 1 < bytes.size() && bytes[i + 1] == '^') {
            out += '^';
            i += 2;
            continue;
        }
        appendCharacter(out, static_cast<unsigned char>(bytes[i]), controls);
        ++i;
    }
    return out;
}

}  // namespace fd
