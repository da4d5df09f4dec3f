#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fd {

// The careful reading used for typed fields and the numeric lines of the program's files:
// blanks around the number are ignored, then an optional sign, digits and an optional
// fraction; anything else is no number.
std::optional<double> ReadNumber(std::string_view text);

// Rounds half to even and checks the range.
std::optional<int16_t> RoundToInt16(double number);
std::optional<int32_t> RoundToInt32(double number);

// The careful reading, rounded, as a 16-bit or 32-bit whole number.
std::optional<int16_t> ReadInt16(std::string_view text);
std::optional<int32_t> ReadInt32(std::string_view text);

// The lenient reading of plug-in values: blanks, tabs and line feeds anywhere are ignored; a
// sign, digits, a full stop and fraction, an exponent, or the prefixes &H and &O are read up to
// the first other character; no number at all gives 0. Plain digits, a plug-in's places and
// flags, are read inline in one pass: a large plug-in holds thousands of them.
double ReadLenientNonDigits(std::string_view text);
inline double ReadLenientNumber(std::string_view text) {
    if (!text.empty() && text.size() <= 9) {
        int32_t value = 0;
        size_t i = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            value = value * 10 + (text[i] - '0');
        }
        if (i == text.size()) {
            return value;
        }
    }
    return ReadLenientNonDigits(text);
}

// A whole number as the program writes it in decimal, without blanks.
std::string Decimal(int64_t value);

}  // namespace fd
