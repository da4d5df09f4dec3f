#include "servers/ServerFilter.h"

#include <algorithm>

#include "core/TextHelpers.h"

namespace fd {

namespace {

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
    if (filter.pingAtMost > 0 && (row.pingMs < 0 || row.pingMs > filter.pingAtMost)) {
        return false;
    }
    return !filter.mapInstalled || (installed && installed(row));
}

int compare(bool less, bool greater) {
    return less ? -1 : (greater ? 1 : 0);
}

template <typename T>
int compareValues(const T& a, const T& b) {
    return compare(a < b, b < a);
}

int compareIgnoringCase(const std::string& a, const std::string& b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const auto lower = [](char c) {
            return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        };
        const int order = compareValues(lower(a[i]), lower(b[i]));
        if (order != 0) {
            return order;
        }
    }
    return compareValues(a.size(), b.size());
}

std::string_view nameKey(const ServerRow& row) {
    const std::string_view text = row.searchText;
    return text.substr(0, text.find('\n'));
}

// Rows with a ping, then those still without one, then the silent ones.
int pingGroup(const ServerRow& row) {
    if (row.state == ServerState::NoAnswer) {
        return 2;
    }
    return row.pingMs >= 0 ? 0 : 1;
}

int compareAddresses(const ServerRow& a, const ServerRow& b) {
    if (a.hasAddress != b.hasAddress) {
        return a.hasAddress ? -1 : 1;
    }
    if (!a.hasAddress) {
        return compareIgnoringCase(a.label, b.label);
    }
    return compareValues(a.address, b.address);
}

int compareByDefault(const ServerRow& a, const ServerRow& b) {
    int order = compareValues(pingGroup(a), pingGroup(b));
    if (order == 0 && pingGroup(a) == 0) {
        order = compareValues(a.pingMs, b.pingMs);
    }
    return order != 0 ? order : compareAddresses(a, b);
}

int gameRank(ServerGame game) {
    return game == ServerGame::Unknown ? 3 : static_cast<int>(game);
}

int stateRank(ServerState state) {
    switch (state) {
        case ServerState::Answered:
            return 0;
        case ServerState::Asking:
            return 1;
        case ServerState::Refused:
            return 2;
        case ServerState::NoAnswer:
            return 3;
    }
    return 3;
}

int compareColumn(const ServerRow& a, const ServerRow& b, SortColumn column) {
    switch (column) {
        case SortColumn::Ping:
            return compareByDefault(a, b);
        case SortColumn::Name:
            return compareValues(nameKey(a), nameKey(b));
        case SortColumn::Address:
            return compareAddresses(a, b);
        case SortColumn::Game:
            return compareValues(gameRank(a.game), gameRank(b.game));
        case SortColumn::Modification:
            return compareIgnoringCase(a.modification, b.modification);
        case SortColumn::Map:
            return compareIgnoringCase(a.map, b.map);
        case SortColumn::Players: {
            const int order = compareValues(a.players, b.players);
            return order != 0 ? order : compareValues(a.maxPlayers, b.maxPlayers);
        }
        case SortColumn::State:
            return compareValues(stateRank(a.state), stateRank(b.state));
    }
    return 0;
}

}  // namespace

bool Shows(const ServerRow& row, const ServerFilter& filter, const MapInstalledCheck& installed) {
    return matches(row, filter, needleOf(filter.text), installed);
}

bool SortsBefore(const ServerRow& a, const ServerRow& b, SortOrder order) {
    int result = compareColumn(a, b, order.column);
    if (order.descending) {
        result = -result;
    }
    if (result == 0) {
        result = compareByDefault(a, b);
    }
    return result < 0;
}

void SortRows(const ServerList& list, std::vector<RowId>& rows, SortOrder order) {
    std::sort(rows.begin(), rows.end(), [&list, order](RowId a, RowId b) {
        return SortsBefore(list.row(a), list.row(b), order);
    });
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
