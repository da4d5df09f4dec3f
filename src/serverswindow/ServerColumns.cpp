/*
 * Gives the server list its captions, sort orders and cell texts. ServerCell brings the other
 * helpers together: it answers address, state and game for any row and the remaining columns only
 * once the row has a reply. SortColumnOf holds the one table between the two column enums, and
 * ColumnOfSort searches it backwards. There is no state, so calls may come in any order.
 */
#include "serverswindow/ServerColumns.h"

#include <cmath>

#include "servers/QuakeText.h"

namespace fd {

const char* ServerColumnCaption(ServerColumn column) {
    switch (column) {
        case ServerColumn::Lock:
            return "";
        case ServerColumn::Name:
            return "Name";
        case ServerColumn::Address:
            return "Address";
        case ServerColumn::Game:
            return "Game";
        case ServerColumn::Modification:
            return "Modification";
        case ServerColumn::Map:
            return "Map";
        case ServerColumn::Players:
            return "Players";
        case ServerColumn::Ping:
            return "Ping";
        case ServerColumn::State:
            return "State";
    }
    // Reached only by a value outside the enum. The switch has no default, so the compiler can
    // warn when a new column lacks its case.
    return "";
}

std::optional<SortColumn> SortColumnOf(ServerColumn column) {
    switch (column) {
        case ServerColumn::Lock:
            return std::nullopt;
        case ServerColumn::Name:
            return SortColumn::Name;
        case ServerColumn::Address:
            return SortColumn::Address;
        case ServerColumn::Game:
            return SortColumn::Game;
        case ServerColumn::Modification:
            return SortColumn::Modification;
        case ServerColumn::Map:
            return SortColumn::Map;
        case ServerColumn::Players:
            return SortColumn::Players;
        case ServerColumn::Ping:
            return SortColumn::Ping;
        case ServerColumn::State:
            return SortColumn::State;
    }
    return std::nullopt;
}

std::optional<ServerColumn> ColumnOfSort(SortColumn column) {
    // Trying each column through SortColumnOf keeps the pairs in one place. Lock gives nullopt,
    // which equals no sort column, and is passed over. The enum must run from 0 without gaps and
    // kServerColumns must count it in full, or the columns past the count are not found.
    for (int i = 0; i < kServerColumns; ++i) {
        if (SortColumnOf(static_cast<ServerColumn>(i)) == column) {
            return static_cast<ServerColumn>(i);
        }
    }
    return std::nullopt;
}

std::string GameName(ServerGame game) {
    switch (game) {
        case ServerGame::Quake:
            return "Quake";
        case ServerGame::Quake2:
            return "Quake II";
        case ServerGame::Unknown:
            break;
    }
    return "";
}

ServerGame GameOfRow(const ServerRow& row) {
    // The kind is asked first; row.game counts only when the kind does not settle the game.
    const ServerGame told = GameOfKind(row.kind);
    return told != ServerGame::Unknown ? told : row.game;
}

std::string PlayersText(const ServerRow& row) {
    return std::to_string(row.humans()) + "+" + std::to_string(row.bots) + "/" +
           std::to_string(row.maxPlayers);
}

std::string ServerCell(const ServerRow& row, ServerColumn column, const std::string& mapTitle) {
    // These cells do not depend on a reply, so they are settled before the hasReply test that
    // blanks the others.
    switch (column) {
        case ServerColumn::Address:
            return DisplayAddress(row);
        case ServerColumn::State:
            return StateText(row);
        case ServerColumn::Game:
            return GameName(GameOfRow(row));
        default:
            break;
    }
    if (!row.hasReply) {
        return "";
    }
    switch (column) {
        case ServerColumn::Name:
            return row.displayName;
        case ServerColumn::Modification:
            return QuakeTextToUtf8(row.modification);
        case ServerColumn::Map: {
            const std::string map = QuakeTextToUtf8(row.map);
            return mapTitle.empty() ? map : map + " (" + mapTitle + ")";
        }
        case ServerColumn::Players:
            return PlayersText(row);
        case ServerColumn::Ping:
            // A negative ping leaves the cell blank. Others are rounded to the nearest whole
            // number: 41.6 shows as 42 and 0.4 as 0.
            return row.pingMs < 0 ? "" : std::to_string(std::lround(row.pingMs));
        // The lock column ends here, without text of its own.
        default:
            return "";
    }
}

}  // namespace fd
