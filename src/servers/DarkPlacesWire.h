#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "servers/KeyValues.h"
#include "servers/Refusal.h"
#include "servers/StatusText.h"

namespace fd {

// A challenge the servers echo: 1 to 64 of the printable ASCII bytes 33-126 except \ / ; " %.
bool IsValidChallenge(std::string_view challenge);
// A valid challenge of 8 bytes made from a number (the caller's random source).
std::string ChallengeFromNumber(uint64_t number);

// "\xFF\xFF\xFF\xFFgetinfo <challenge>" and "... getstatus <challenge>"; nothing for an invalid
// challenge.
std::optional<std::string> EncodeGetInfo(std::string_view challenge);
std::optional<std::string> EncodeGetStatus(std::string_view challenge);

// infoResponse or statusResponse: an info string and, for a status, one line a player.
struct DarkPlacesReply {
    bool status = false;  // statusResponse: the players are listed
    KeyValues info;       // every field, as the server sent them
    std::vector<StatusPlayer> players;
    int maxPlayers = 0;   // sv_maxclients, 1-255
    int playerCount = 0;  // clients (bots included), at most maxPlayers
    int botCount = 0;     // bots, at most playerCount; 0 when not given

    // The challenge the reply echoes; empty when it has none.
    std::string_view challenge() const;
    bool operator==(const DarkPlacesReply& other) const;
};

// Whether the datagram claims to be an infoResponse or a statusResponse.
bool IsDarkPlacesReply(std::string_view datagram);

// A reply is refused when its info string is broken, sv_maxclients or clients is missing or out
// of range, or a statusResponse lists more players than clients.
Decoded<DarkPlacesReply> DecodeDarkPlacesReply(std::string_view datagram);

}  // namespace fd
