/*
 * Turns a text status reply into checked values. TextReplyBody strips the datagram's header;
 * ParseStatusText cuts the text it is given at the first line feed, hands the first line to
 * ParseInfoString and the rest to ParsePlayerLines, and NumberField then reads single numbers out
 * of the parsed info. Each step gives either a value or a Refusal, and the first refusal ends the
 * parse, so a partly read result never gets out. Nothing is kept between calls.
 */
#include "servers/StatusText.h"

#include <algorithm>

namespace fd {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The next field of a player line up to a blank; advances past the blank.
std::string_view takeWord(std::string_view& line) {
    const size_t blank = line.find(' ');
    // Without a blank the rest of the line is the word and line becomes empty, so a further call
    // yields an empty word, which ParseWholeNumber turns down. Two blanks in a row yield an empty
    // word too.
    if (blank == std::string_view::npos) {
        const std::string_view word = line;
        line = {};
        return word;
    }
    const std::string_view word = line.substr(0, blank);
    line.remove_prefix(blank + 1);
    return word;
}

Decoded<StatusPlayer> parsePlayerLine(std::string_view line, bool teamAllowed) {
    const auto frags = ParseWholeNumber(takeWord(line));
    const auto ping = ParseWholeNumber(takeWord(line));
    if (!frags || !ping || *ping < 0) {
        return Refusal::BrokenPlayerLine;
    }
    // The team number is checked but not kept. When it is not allowed, its digits are left in line
    // and fail the quote test below.
    if (teamAllowed && !line.empty() && line.front() != '"') {
        if (!ParseWholeNumber(takeWord(line))) {
            return Refusal::BrokenPlayerLine;
        }
    }
    // The size test comes first: it guards front() and back() on an empty line, and refuses a lone
    // quote, which would pass as both ends and make size() - 2 wrap around.
    if (line.size() < 2 || line.front() != '"' || line.back() != '"') {
        return Refusal::BrokenPlayerLine;
    }
    const std::string_view name = line.substr(1, line.size() - 2);
    if (name.find('"') != std::string_view::npos) {
        return Refusal::BrokenPlayerLine;
    }
    if (name.size() > kMaxText) {
        return Refusal::TextTooLong;
    }
    return StatusPlayer{std::string(name), *frags, *ping};
}

}  // namespace

Decoded<std::string_view> TextReplyBody(std::string_view datagram) {
    if (datagram.size() > kMaxDatagram) {
        return Refusal::TooLong;
    }
    // For a datagram under four bytes substr gives a shorter piece, which is unequal, so substr(4)
    // below cannot throw. Exactly the four bytes pass with an empty body.
    if (datagram.substr(0, 4) != "\xFF\xFF\xFF\xFF") {
        return Refusal::WrongHeader;
    }
    const std::string_view body = datagram.substr(4);
    if (body.find('\0') != std::string_view::npos) {
        return Refusal::NulInText;
    }
    // The body is a view into the datagram and lasts only as long as those bytes do.
    return body;
}

std::optional<int32_t> ParseWholeNumber(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    // A lone minus is empty by now and refused. Ten digits stay below 10^10, so the sum below
    // cannot overflow 64 bits.
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (const char c : text) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    // The sign goes on before the range test, so -2147483648 passes while 2147483648 does not.
    if (negative) {
        value = -value;
    }
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

Decoded<KeyValues> ParseInfoString(std::string_view text) {
    if (text.find('\n') != std::string_view::npos) {
        return Refusal::LineBreakInInfo;
    }
    if (text.empty() || text.front() != '\\') {
        return Refusal::OddInfoString;
    }
    KeyValues info;
    std::vector<std::string_view> keys;
    size_t at = 1;
    // For "\a\1\b\2" (8 bytes) at goes 1, 5, 9 and the loop ends. The test is <= so that a
    // backslash left over at the end is seen: "\a\1\" comes back with at = 5 = size, finds no key
    // end and is refused. "\a\" passes as a key with an empty value.
    while (at <= text.size()) {
        const size_t keyEnd = text.find('\\', at);
        if (keyEnd == std::string_view::npos) {
            return Refusal::OddInfoString;
        }
        const std::string_view key = text.substr(at, keyEnd - at);
        size_t valueEnd = text.find('\\', keyEnd + 1);
        if (valueEnd == std::string_view::npos) {
            valueEnd = text.size();
        }
        const std::string_view value = text.substr(keyEnd + 1, valueEnd - keyEnd - 1);
        if (key.empty()) {
            return Refusal::EmptyKey;
        }
        if (key.size() > kMaxText || value.size() > kMaxText) {
            return Refusal::TextTooLong;
        }
        info.add(key, value);
        keys.push_back(key);
        at = valueEnd + 1;
    }
    // Sorting puts equal keys side by side for adjacent_find. The keys are views into text,
    // compared byte by byte, so "Map" and "map" count as two.
    std::sort(keys.begin(), keys.end());
    if (std::adjacent_find(keys.begin(), keys.end()) != keys.end()) {
        return Refusal::RepeatedKey;
    }
    return info;
}

Decoded<std::vector<StatusPlayer>> ParsePlayerLines(std::string_view text, bool teamAllowed) {
    std::vector<StatusPlayer> players;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // A last line without its line feed is refused even when it would parse. An empty line
        // between players is refused too, by parsePlayerLine.
        if (end == std::string_view::npos) {
            return Refusal::CutShort;
        }
        auto player = parsePlayerLine(text.substr(0, end), teamAllowed);
        if (!player) {
            return player.refusal();
        }
        players.push_back(std::move(*player));
        text.remove_prefix(end + 1);
    }
    return players;
}

Decoded<StatusText> ParseStatusText(std::string_view text, bool teamAllowed) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) {
        return Refusal::CutShort;
    }
    auto info = ParseInfoString(text.substr(0, end));
    if (!info) {
        return info.refusal();
    }
    // When the line feed is the last byte, substr(end + 1) is empty rather than out of range, and
    // the player list is empty.
    auto players = ParsePlayerLines(text.substr(end + 1), teamAllowed);
    if (!players) {
        return players.refusal();
    }
    return StatusText{std::move(*info), std::move(*players)};
}

Decoded<int32_t> NumberField(const KeyValues& info, std::string_view key, int32_t least,
                             int32_t most) {
    const auto text = info.find(key);
    if (!text) {
        return Refusal::MissingField;
    }
    const auto number = ParseWholeNumber(*text);
    if (!number) {
        return Refusal::NotANumber;
    }
    if (*number < least || *number > most) {
        return Refusal::CountOutOfRange;
    }
    return *number;
}

}  // namespace fd
