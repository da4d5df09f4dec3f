#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "servers/KeyValues.h"
#include "servers/Refusal.h"
#include "servers/StatusText.h"

namespace fd {

// "\xFF\xFF\xFF\xFFstatus\n".
std::string EncodeQuake2Status();

// The reply to status: "print\n", the server's info string, a line feed, one line a player.
struct Quake2Status {
    KeyValues info;  // every field, as the server sent them
    std::vector<StatusPlayer> players;
    int maxPlayers = 0;           // maxclients, 1-256, never below the players listed
    bool passwordNeeded = false;  // bit 1 of needpass

    bool operator==(const Quake2Status& other) const;
};

// Whether the datagram claims to be a print (a status reply or a message).
bool IsQuake2Print(std::string_view datagram);

// A print is a status reply only when the info string's backslash follows; anything else
// ("Server is full.") is refused as a message.
Decoded<Quake2Status> DecodeQuake2Status(std::string_view datagram);

}  // namespace fd
