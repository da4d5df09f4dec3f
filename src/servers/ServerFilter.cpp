/*
 * Decides which rows of the server list a view shows, and in what order. Both entry points turn
 * the filter's text into a needle once and hand it to matches, which tests a row against one
 * condition after another and leaves the caller's map check for last. ShownRows walks all places
 * by id, then sorts the ids that passed.
 */
#include "servers/ServerFilter.h"

#include "core/TextHelpers.h"

namespace fd {

namespace {

// Lowers A to Z exactly as ServerList does for searchText; if the two differed, the plain find in
// matches would miss names.
std::string needleOf(const std::string& text) {
    std::string needle = TrimBlanks(text);
    for (char& c : needle) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return needle;
}

bool filtersReply(const ServerFilter& filter, const std::string& needle) {
    return !needle.empty() || filter.hideEmpty || filter.hideFull || filter.pingAtMost > 0 ||
           filter.mapInstalled;
}

bool matches(const ServerRow& row, const ServerFilter& filter, const std::string& needle,
             const MapInstalledCheck& installed) {
    if ((row.sources & filter.sources) == 0) {
        return false;
    }
    if (filter.game != ServerGame::Unknown && row.game != filter.game) {
        return false;
    }
    // With no filter on the reply set, a row that has not answered yet is shown too.
    if (!filtersReply(filter, needle)) {
        return true;
    }
    if (!row.hasReply) {
        return false;
    }
    if (!needle.empty() && row.searchText.find(needle) == std::string::npos) {
        return false;
    }
    if ((filter.hideEmpty && row.humans() <= 0) ||
        (filter.hideFull && row.players >= row.maxPlayers)) {
        return false;
    }
    // A negative ping fails any limit. With a limit of 100, a ping of 100 passes and 101 does not.
    if (filter.pingAtMost > 0 && (row.pingMs < 0 || row.pingMs > filter.pingAtMost)) {
        return false;
    }
    // An empty check counts as a no; calling an empty std::function would throw.
    return !filter.mapInstalled || (installed && installed(row));
}

}  // namespace

bool Shows(const ServerRow& row, const ServerFilter& filter, const MapInstalledCheck& installed) {
    return matches(row, filter, needleOf(filter.text), installed);
}

std::vector<RowId> ShownRows(const ServerList& list, const ServerFilter& filter, SortOrder order,
                             const MapInstalledCheck& installed) {
    const std::string needle = needleOf(filter.text);
    std::vector<RowId> rows;
    rows.reserve(list.size());
    for (RowId id = 0; id < list.size(); ++id) {
        if (matches(list.row(id), filter, needle, installed)) {
            rows.push_back(id);
        }
    }
    SortRows(list, rows, order);
    return rows;
}

}  // namespace fd
