/*
 * Puts answered servers into a ServerList without any datagram being sent. AddAnswered names an
 * address in the list, builds the decoded reply that fits the case's kind, and reports it through
 * answered(), so the list's own code fills the row that a test then filters or sorts.
 */
#include "ServerRows.h"

namespace fd::test {

ServerReplyCase Reply(const std::string& name, const std::string& map, int humans, double ping) {
    ServerReplyCase reply;
    reply.name = name;
    reply.map = map;
    reply.humans = humans;
    reply.ping = ping;
    return reply;
}

// The row is named first because answered() needs the id that name() gives; the same id goes back
// to the caller for later lookups.
RowId AddAnswered(ServerList& list, uint8_t last, const ServerReplyCase& server,
                  ServerSource source, uint16_t port) {
    const RowId id = list.name(NetAddress::V4(10, 0, 0, last, port), source);
    switch (server.kind) {
        case ServerKind::Quake2: {
            Quake2Status status;
            status.info.add("hostname", server.name);
            status.info.add("mapname", server.map);
            status.info.add("gamedir", server.modification);
            if (server.passwordNeeded) {
                status.info.add("needpass", "1");
            }
            status.passwordNeeded = server.passwordNeeded;
            status.maxPlayers = server.maxPlayers;
            // The case's humans and bots are not passed on here: a Quake II row counts the names
            // listed, so humans = 4 without names shows 0 players.
            for (const std::string& name : server.players) {
                status.players.push_back({name, 0, 50});
            }
            list.answered(id, status, server.ping);
            break;
        }
        case ServerKind::NetQuake: {
            NetQuakeServerInfo info;
            info.hostname = server.name;
            info.map = server.map;
            info.players = server.humans;
            info.maxPlayers = server.maxPlayers;
            list.answered(id, info, server.ping);
            break;
        }
        default: {
            DarkPlacesReply reply;
            reply.status = true;
            reply.info.add("hostname", server.name);
            reply.info.add("mapname", server.map);
            reply.info.add("modname", server.modification);
            reply.maxPlayers = server.maxPlayers;
            // Bots are part of the player count: 3 humans and 2 bots give playerCount 5 and
            // botCount 2.
            reply.playerCount = server.humans + server.bots;
            reply.botCount = server.bots;
            for (const std::string& name : server.players) {
                reply.players.push_back({name, 0, 40});
            }
            list.answered(id, reply, server.ping);
            break;
        }
    }
    return id;
}

}  // namespace fd::test
