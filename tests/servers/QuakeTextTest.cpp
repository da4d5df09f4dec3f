/*
 * Checks the conversion of the game's single-byte text to UTF-8 for display. A table pins down
 * coloured letters, special digits and caret colour codes, and a sweep over byte values 1 to 255
 * checks that no control character gets through.
 */
#include "servers/QuakeText.h"

#include <gtest/gtest.h>

#include <string>

namespace fd::test {
namespace {

// These are the UTF-8 bytes of U+25A1, the white square, and U+FFFD.
const std::string kSquare = "\xE2\x96\xA1";
const std::string kReplacement = "\xEF\xBF\xBD";

TEST(QuakeTextTest, NamesBecomePlainUtf8) {
    // The high bit is just colour: 0xD2 - 0x80 = 0x52, "R". Digits also sit at 0x12 to 0x1B, so
    // 0x12 is "0", and 0x92 is too. A colour code is a caret with one digit, or ^x with three hex
    // digits. The "1" after \xDE is a separate literal because the hex escape would swallow it.
    const struct {
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"Slipgate Sam", "Slipgate Sam"},
        {"\xD2\xE5\xE4", "Red"},                      // coloured letters
        {"\x12\x13\x1B", "019"},                      // the digits
        {"\x92\x9B", "09"},                           // coloured digits
        {"^1Red^7 and ^xF0aGreen", "Red and Green"},  // colour codes
        {"^^1 caret", "^1 caret"},                    // an escaped caret
        {"^x12 short", "^x12 short"},                 // not a colour code: two digits
        {"^xZZZ^", "^xZZZ^"},
        {"\xDE"
         "1",
         "^1"},  // a coloured caret starts no code
        {"a\tb\nc", "a" + kSquare + "b" + kSquare + "c"},
        {"\x01\x10\x1C\x7F\xFF\x80", kSquare + kSquare + kSquare + kSquare + kSquare + kSquare},
        {"\xA0", " "},
        {"", ""},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(QuakeTextToUtf8(each.bytes), each.shown) << each.bytes;
    }
}

TEST(QuakeTextTest, CommandLineFormShowsControlBytesAsTheReplacementCharacter) {
    EXPECT_EQ(QuakeTextToUtf8("\x01x\xFF", ControlBytes::Replacement),
              kReplacement + "x" + kReplacement);
}

TEST(QuakeTextTest, EveryByteGivesUtf8WithoutControlCharacters) {
    std::string all;
    for (int byte = 1; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    const std::string shown = QuakeTextToUtf8(all);
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto c = static_cast<unsigned char>(shown[i]);
        EXPECT_FALSE(c < 0x20 || c == 0x7F) << i;
        if (c >= 0x80) {
            // Beyond ASCII, the output may hold nothing but whole squares. The step of 2 here and
            // the loop's own 1 pass over the three bytes, so the next turn starts on a new
            // character.
            const std::string three = shown.substr(i, 3);
            EXPECT_TRUE(three == kSquare) << i;
            i += 2;
        }
    }
}

}  // namespace
}  // namespace fd::test
