#pragma once

#include <optional>
#include <string>

#include "servers/ServerRow.h"
#include "servers/ServerSort.h"

namespace fd {

// The columns of the server list, left to right.
enum class ServerColumn { Lock, Name, Address, Game, Modification, Map, Players, Ping, State };
constexpr int kServerColumns = 9;

// "", "Name", "Address", "Game", "Modification", "Map", "Players", "Ping", "State".
const char* ServerColumnCaption(ServerColumn column);
// The order a click on the column's header sorts by; the lock column sorts by nothing.
std::optional<SortColumn> SortColumnOf(ServerColumn column);
std::optional<ServerColumn> ColumnOfSort(SortColumn column);

// What a cell shows, as UTF-8. The map shows its title after it when the title is known:
// "e1m1 (the Slipgate Complex)". A server without a reply shows only its address and state.
std::string ServerCell(const ServerRow& row, ServerColumn column, const std::string& mapTitle);

// "Quake", "Quake II", or "" for a game not known yet.
std::string GameName(ServerGame game);
// The game a row is for: the one its reply tells, else the one its source named.
ServerGame GameOfRow(const ServerRow& row);
// Humans and bots apart: "3+1/16".
std::string PlayersText(const ServerRow& row);

}  // namespace fd
