#pragma once

#include <string>
#include <vector>

#include "servers/ServerRow.h"

namespace fd {

// One server a line for --servers, tab-separated: address, kind, name, map, players/max, bots,
// ping ms, modification, state; an empty field is "-".
std::string ServerLine(const ServerRow& row);

// A server's whole reply for --query: "info <key> <value>" lines (its address first, the
// reply's fields, then kind, players, bots, max and ping; its state when it did not answer),
// "player <name> <frags> <ping or seconds> <top>,<bottom>" and "rule <name> <value>" lines.
std::vector<std::string> ServerReplyLines(const ServerRow& row);

}  // namespace fd
