#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "servers/KeyValues.h"
#include "servers/Refusal.h"

namespace fd {

// One line of a text status reply (DarkPlaces statusResponse, Quake II print).
struct StatusPlayer {
    std::string name;  // bytes, Quake character set
    int32_t frags = 0;
    int32_t ping = 0;  // milliseconds; DarkPlaces gives bots 0
    bool operator==(const StatusPlayer& other) const {
        return name == other.name && frags == other.frags && ping == other.ping;
    }
};

// The text after the four 0xFF bytes that start a connectionless reply; refused when the
// datagram is over kMaxDatagram bytes, lacks the four bytes or holds a NUL.
Decoded<std::string_view> TextReplyBody(std::string_view datagram);

// A whole number as the engines print one: an optional minus and 1-10 digits, within 32 bits.
std::optional<int32_t> ParseWholeNumber(std::string_view text);

// An info string: "\key\value\key\value..." with no line break. Keys are not empty and given
// once; keys and values are at most kMaxText bytes.
Decoded<KeyValues> ParseInfoString(std::string_view text);

// Player lines, each `<frags> <ping> "<name>"` and a line feed; a DarkPlaces line may hold a
// team number before the name. The name holds no quote; the text must end with a line feed
// unless it is empty.
Decoded<std::vector<StatusPlayer>> ParsePlayerLines(std::string_view text, bool teamAllowed);

// A text reply's info string and player lines: the info string, a line feed, the players.
struct StatusText {
    KeyValues info;
    std::vector<StatusPlayer> players;
};
Decoded<StatusText> ParseStatusText(std::string_view text, bool teamAllowed);

// A number field of an info string: missing, not a number, or outside [least, most] is a
// refusal.
Decoded<int32_t> NumberField(const KeyValues& info, std::string_view key, int32_t least,
                             int32_t most);

}  // namespace fd
