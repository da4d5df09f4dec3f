#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/NetAddress.h"
#include "servers/KeyValues.h"
#include "servers/Refusal.h"

namespace fd {

// Which protocol a server answered in.
enum class ServerKind : uint8_t { Unknown, NetQuake, DarkPlaces, Quake2 };
// The game a server is for, numbered as GAME is.
enum class ServerGame : uint8_t { Unknown = 0, Quake = 1, Quake2 = 2 };
enum class ServerState : uint8_t { Asking, Answered, NoAnswer, Refused };

// The sources that name servers, as bits of a set.
enum ServerSource : uint8_t {
    kLanSource = 1,
    kInternetSource = 2,
    kFavouritesSource = 4,
    kRecentSource = 8,
};
using ServerSources = uint8_t;
constexpr ServerSources kAllSources =
    kLanSource | kInternetSource | kFavouritesSource | kRecentSource;

// "NetQuake", "DarkPlaces", "Quake II"; empty for Unknown.
const char* KindName(ServerKind kind);
ServerGame GameOfKind(ServerKind kind);

struct ServerPlayer {
    std::string name;  // bytes, Quake character set
    int32_t frags = 0;
    int32_t ping = -1;     // milliseconds; -1 when the reply gives none (NetQuake)
    int32_t seconds = -1;  // connected for; -1 when the reply gives none
    int16_t colours = -1;  // NetQuake's top << 4 | bottom; -1 when the reply gives none
    bool bot = false;      // DarkPlaces lists a bot with ping 0
    bool operator==(const ServerPlayer& other) const;
};

// One server of the list, keyed by its address and port.
struct ServerRow {
    NetAddress address;  // this machine's own addresses are kept as loopback
    // Where the server is asked and answers, for joining it: the address its reply last came
    // from, else the one its source named. It differs from address for a server bound to one
    // address of this machine, which listens there alone.
    NetAddress askedAt;
    bool hasAddress = true;  // false: named by a host name that has not resolved
    std::string label;       // the host:port a favourite or the history names it by; may be empty
    ServerSources sources = 0;
    ServerGame game = ServerGame::Unknown;  // from its source until a reply tells

    ServerState state = ServerState::Asking;
    Refusal refusal = Refusal::None;  // why, when state is Refused
    bool hasReply = false;            // the fields below hold a good reply

    // The last good reply. Texts are bytes in the Quake character set.
    ServerKind kind = ServerKind::Unknown;
    std::string name;
    std::string map;
    std::string modification;  // empty for none: id1, baseq2 and NetQuake's silence
    int players = 0;           // bots included
    int bots = 0;
    int maxPlayers = 0;
    double pingMs = -1;  // the least round trip of the last refresh that answered; -1: none
    bool passwordNeeded = false;
    std::vector<ServerPlayer> playerList;
    KeyValues rules;  // DarkPlaces' and Quake II's info string, NetQuake's rule replies

    // For display and search: the name as UTF-8, and the lower-case UTF-8 of the name, map,
    // modification and player names, one a line.
    std::string displayName;
    std::string searchText;

    // A refused or silent server shows the last good reply it gave, marked old.
    bool old() const {
        return hasReply && (state == ServerState::NoAnswer || state == ServerState::Refused);
    }
    int humans() const { return players - bots; }
};

// "1.2.3.4:26000", "[::1]:26000", or the label of a server whose name has not resolved.
std::string DisplayAddress(const ServerRow& row);
// The same with the address the server answers at: what a game joining it connects to.
std::string JoinAddress(const ServerRow& row);
// "asking", "answered", "no answer", "refused: <reason>", with ", old" for an old reply.
std::string StateText(const ServerRow& row);

}  // namespace fd
