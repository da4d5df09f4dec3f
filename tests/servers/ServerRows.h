#pragma once

#include <string>
#include <vector>

#include "servers/ServerList.h"

namespace fd::test {

// A server as a reply tells it, for filling a list in a test.
struct ServerReplyCase {
    std::string name;
    std::string map;
    std::string modification;
    int humans = 0;
    int bots = 0;
    int maxPlayers = 8;
    double ping = 20;
    ServerKind kind = ServerKind::DarkPlaces;
    std::vector<std::string> players;
    bool passwordNeeded = false;  // Quake II only
};

// A DarkPlaces server's reply, the fields the filters and the order look at.
ServerReplyCase Reply(const std::string& name, const std::string& map, int humans, double ping);

// The server at 10.0.0.<last>:<port> answers as the case says, named by the source.
RowId AddAnswered(ServerList& list, uint8_t last, const ServerReplyCase& server,
                  ServerSource source = kLanSource, uint16_t port = 26000);

}  // namespace fd::test
