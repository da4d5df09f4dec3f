#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "servers/Refusal.h"

namespace fd {

// NetQuake control packets (original Quake, QuakeSpasm, DarkPlaces in its QUAKE protocols): a
// 4-byte big-endian header 0x80000000 | the datagram's length, then a command byte. Numbers are
// 4 bytes little-endian, texts end with a NUL.

// CCREQ_SERVER_INFO for game "QUAKE", net protocol 3.
std::string EncodeServerInfoRequest();
// CCREQ_PLAYER_INFO for the index-th active player.
std::string EncodePlayerInfoRequest(uint8_t index);
// CCREQ_RULE_INFO for the rule after the named one ("" for the first). Nothing for a name no
// server could have sent (a NUL, over kMaxText bytes).
std::optional<std::string> EncodeRuleInfoRequest(std::string_view previousRule);

// CCREP_SERVER_INFO. The address text is the server's own claim and often wrong (0.0.0.0, or
// 127.0.0.1 from another machine): use the datagram's source.
struct NetQuakeServerInfo {
    std::string claimedAddress;
    std::string hostname;  // bytes, Quake character set
    std::string map;
    int players = 0;
    int maxPlayers = 0;   // at least 1, never below players
    int netProtocol = 0;  // 3; clients show another as an incompatible server
    bool operator==(const NetQuakeServerInfo& other) const;
};

// CCREP_PLAYER_INFO.
struct NetQuakePlayerInfo {
    int index = 0;
    std::string name;
    int colours = 0;  // 0-255: top colour in bits 4-7, bottom in bits 0-3
    int32_t frags = 0;
    int32_t seconds = 0;  // connected for, never negative
    std::string address;
    int top() const { return colours >> 4; }
    int bottom() const { return colours & 0x0F; }
    bool operator==(const NetQuakePlayerInfo& other) const;
};

// CCREP_RULE_INFO: one rule, or the end of the rules (a bare reply).
struct NetQuakeRuleInfo {
    bool end = false;
    std::string name;
    std::string value;
    bool operator==(const NetQuakeRuleInfo& other) const;
};

using NetQuakeReply = std::variant<NetQuakeServerInfo, NetQuakePlayerInfo, NetQuakeRuleInfo>;

// Whether a datagram is a NetQuake control packet at all (its first byte), so a reader can tell
// it from the text replies that start with four 0xFF bytes.
bool IsNetQuakeControl(std::string_view datagram);

// Any of the three replies. Bytes after a server info's protocol byte are ignored (extended
// servers add some); a player or rule reply must end where its last text ends.
Decoded<NetQuakeReply> DecodeNetQuakeReply(std::string_view datagram);

}  // namespace fd
