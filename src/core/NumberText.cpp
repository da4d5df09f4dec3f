/*
 * Reads number text in a strict and a lenient way on top of the same digit readers. readDigits and
 * readSignedDecimal advance the caller's position past what they accept, and the caller decides
 * what the rest means: ReadNumber refuses it, while ReadLenientNonDigits looks for an exponent and
 * ignores what follows. The strict integer readers pass ReadNumber's result to roundTo, and either
 * step can end in an empty optional. Values build up in doubles, so very long digit strings lose
 * precision or become infinite instead of wrapping round.
 */
#include "core/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/TextHelpers.h"

namespace fd {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads digits into a double; returns how many were read.
size_t readDigits(std::string_view s, size_t& pos, double& value, double& scale, bool fraction) {
    size_t count = 0;
    while (pos < s.size() && isDigit(s[pos])) {
        const int digit = s[pos] - '0';
        if (fraction) {
            // scale holds the place value of the current digit: for "0.25" it becomes 0.1 and adds
            // 0.2, then 0.01 and adds 0.05.
            scale /= 10.0;
            value += digit * scale;
        } else {
            value = value * 10.0 + digit;
        }
        ++pos;
        ++count;
    }
    return count;
}

// An optional sign, digits and an optional full stop with fraction.
struct SignedDecimal {
    bool negative = false;
    double value = 0;
    size_t digits = 0;
};

// Finding no number is not an error here: "-" and "." return with digits at 0 and pos already past
// them, so a strict caller has to test digits. "5." and ".5" each count one digit.
SignedDecimal readSignedDecimal(std::string_view s, size_t& pos) {
    SignedDecimal d;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        d.negative = s[pos] == '-';
        ++pos;
    }
    double scale = 1;
    d.digits = readDigits(s, pos, d.value, scale, false);
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        d.digits += readDigits(s, pos, d.value, scale, true);
    }
    return d;
}

template <typename T>
std::optional<T> roundTo(double number) {
    // Both limits are exact in a double for the 16-bit and 32-bit types used here. The range tests
    // below must stay ahead of the cast, because casting an out-of-range double to an integer is
    // undefined.
    const double low = static_cast<double>(std::numeric_limits<T>::min());
    const double high = static_cast<double>(std::numeric_limits<T>::max());
    // A whole number in range, the usual case, needs no rounding.
    if (number >= low && number <= high && static_cast<double>(static_cast<T>(number)) == number) {
        return static_cast<T>(number);
    }
    if (!std::isfinite(number)) {
        return std::nullopt;
    }
    // Half to even, whatever the rounding mode in force.
    const double floor = std::floor(number);
    // floor rounds downward for negatives too, so diff is never negative. 2.5 has the even floor 2
    // and stays there, 3.5 goes up to 4, and -2.5 has the odd floor -3 and goes up to -2.
    const double diff = number - floor;
    double rounded = floor;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0)) {
        rounded = floor + 1.0;
    }
    // The range is checked after rounding: for int16_t, 32767.4 becomes 32767 and fits, while
    // 32767.5 becomes 32768 and is refused.
    if (rounded < low || rounded > high) {
        return std::nullopt;
    }
    return static_cast<T>(rounded);
}

}  // namespace

std::optional<double> ReadNumber(std::string_view text) {
    const std::string s = TrimBlanks(text);
    size_t pos = 0;
    const SignedDecimal d = readSignedDecimal(s, pos);
    // The whole trimmed text must be used up, so "12a" and "1e3" are refused, as is a sign or full
    // stop without digits.
    if (d.digits == 0 || pos != s.size()) {
        return std::nullopt;
    }
    return d.negative ? -d.value : d.value;
}

std::optional<int16_t> RoundToInt16(double number) {
    return roundTo<int16_t>(number);
}
std::optional<int32_t> RoundToInt32(double number) {
    return roundTo<int32_t>(number);
}

// A fraction is rounded, not refused: "2.5" reads as 2, while "40000" is out of range and gives
// nothing.
std::optional<int16_t> ReadInt16(std::string_view text) {
    const auto number = ReadNumber(text);
    return number ? RoundToInt16(*number) : std::nullopt;
}

std::optional<int32_t> ReadInt32(std::string_view text) {
    const auto number = ReadNumber(text);
    return number ? RoundToInt32(*number) : std::nullopt;
}

namespace {

double readRadix(std::string_view s, size_t pos, int radix) {
    double value = 0;
    for (; pos < s.size(); ++pos) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[pos])));
        int digit = -1;
        if (isDigit(c)) {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        }
        // The first character that is no digit of the radix ends the number: "&H1F" gives 31, and
        // "&O18" stops at the 8 and gives 1.
        if (digit < 0 || digit >= radix) {
            break;
        }
        value = value * radix + digit;
    }
    return value;
}

}  // namespace

// Empty text and plain digits longer than nine also arrive here from ReadLenientNumber, whose
// inline loop stops at nine so that its int32_t cannot overflow.
double ReadLenientNonDigits(std::string_view text) {
    // Blanks inside the text are skipped; a text without any is read where it lies.
    std::string copy;
    std::string_view s = text;
    if (text.find_first_of(" \t\n") != std::string_view::npos) {
        for (char c : text) {
            if (c != ' ' && c != '\t' && c != '\n') {
                copy += c;
            }
        }
        // s now points into copy, which therefore has to outlive every later read of s.
        s = copy;
    }
    if (s.size() >= 2 && s[0] == '&') {
        const char prefix = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
        if (prefix == 'H') {
            return readRadix(s, 2, 16);
        }
        if (prefix == 'O') {
            return readRadix(s, 2, 8);
        }
        return 0;
    }
    size_t pos = 0;
    const SignedDecimal d = readSignedDecimal(s, pos);
    double value = d.value;
    // Zero stays zero whatever its exponent: 0 x 10^400 would otherwise be 0 x inf.
    if (value != 0 && pos < s.size() && (s[pos] == 'E' || s[pos] == 'e')) {
        size_t expPos = pos + 1;
        bool expNegative = false;
        if (expPos < s.size() && (s[expPos] == '+' || s[expPos] == '-')) {
            expNegative = s[expPos] == '-';
            ++expPos;
        }
        double exponent = 0;
        double unused = 1;
        // An exponent without digits is ignored, so "2e" stays 2, while "1.5e3" gives 1500.
        if (readDigits(s, expPos, exponent, unused, false) > 0) {
            value *= std::pow(10.0, expNegative ? -exponent : exponent);
        }
    }
    return d.negative ? -value : value;
}

std::string Decimal(int64_t value) {
    return std::to_string(value);
}

}  // namespace fd
