#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Forms.h"
#include "core/services/Services.h"

namespace fd {

// A server to join, as its list row knows it.
struct ServerToJoin {
    std::string address;  // "host:port", for connect
    std::string name;     // as shown, for the password's prompt
    int16_t game = 1;     // 1 Quake, 2 Quake II
    // The modification folder it names, as shown, "" for the base game; nothing when its reply
    // names none at all (NetQuake), so the player's own choice stays.
    std::optional<std::string> modification;
    bool passwordNeeded = false;
};

// Joins the server as the Run button starts a game: first the checks that may refuse it (the
// main window disabled, the modification not installed, the password cancelled), which change
// nothing; then the game, the Game Type tab's connection, the modification and the password,
// each set through the handlers a click runs; then a click on Run. Whether it got to Run.
bool JoinServer(Forms& forms, Services& services, const ServerToJoin& server);

}  // namespace fd
