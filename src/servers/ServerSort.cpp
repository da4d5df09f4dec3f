#include <algorithm>
#include <array>
#include <cstring>

#include "servers/ServerSort.h"

namespace fd {

namespace {

int compare(bool less, bool greater) {
    return less ? -1 : (greater ? 1 : 0);
}

template <typename T>
int compareValues(const T& a, const T& b) {
    return compare(a < b, b < a);
}

int compareIgnoringCase(std::string_view a, std::string_view b) {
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

// Numbers that never contradict SortsBefore: a row whose key is smaller sorts first; equal keys
// say nothing. They are read once a row, so a sort seldom reaches the rows themselves.
using SortKey = std::array<uint64_t, 8>;
constexpr size_t kTextBytes = 24;

void invert(SortKey& key, size_t words) {
    for (size_t i = 0; i < words; ++i) {
        key[i] = ~key[i];
    }
}

// A text in four words: its first 24 bytes, ASCII letters lowered when asked and a shorter text
// padded with zeros (which sort first, as the shorter text does), then its length up to 25. A
// text longer than 24 bytes is known no further, so the words after it must say nothing.
bool putText(SortKey& key, std::string_view text, bool lower) {
    for (size_t i = 0; i < kTextBytes; ++i) {
        unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
        if (lower && c >= 'A' && c <= 'Z') {
            c = static_cast<unsigned char>(c - 'A' + 'a');
        }
        key[i / 8] = key[i / 8] << 8 | c;
    }
    key[3] = std::min(text.size(), kTextBytes + 1);
    return text.size() <= kTextBytes;
}

// The address in three words from the given one: IPv4 before IPv6, then the bytes, then the
// port; a row without an address last.
void putAddress(SortKey& key, size_t at, const ServerRow& row) {
    if (!row.hasAddress) {
        key[at] = key[at + 1] = key[at + 2] = ~uint64_t{0};
        return;
    }
    const NetAddress& address = row.address;
    const auto bytesFrom = [&address](size_t first, size_t count) {
        uint64_t value = 0;
        for (size_t i = first; i < first + count; ++i) {
            value = value << 8 | address.bytes[i];
        }
        return value;
    };
    if (address.isV4()) {
        key[at] = bytesFrom(0, 4) << 16 | address.port;
        key[at + 1] = key[at + 2] = 0;
        return;
    }
    key[at] = uint64_t{1} << 63 | bytesFrom(0, 7);
    key[at + 1] = bytesFrom(7, 8);
    key[at + 2] = bytesFrom(15, 1) << 16 | address.port;
}

// The default order in four words from the given one: the ping's group and the ping itself,
// whose bits keep its order as a double of zero or more, then the address.
void putDefault(SortKey& key, size_t at, const ServerRow& row) {
    const int group = pingGroup(row);
    if (group == 0) {
        const double ping = row.pingMs > 0 ? row.pingMs : 0.0;
        static_assert(sizeof(key[at]) == sizeof(ping), "a ping is a 64-bit double");
        std::memcpy(&key[at], &ping, sizeof(ping));
    } else {
        key[at] = group == 1 ? uint64_t{1} << 63 : uint64_t{3} << 62;
    }
    putAddress(key, at + 1, row);
}

std::string_view sortText(const ServerRow& row, SortColumn column) {
    switch (column) {
        case SortColumn::Name:
            return nameKey(row);
        case SortColumn::Map:
            return row.map;
        default:
            return row.modification;
    }
}

uint64_t columnNumber(const ServerRow& row, SortColumn column) {
    switch (column) {
        case SortColumn::Game:
            return static_cast<uint64_t>(gameRank(row.game));
        case SortColumn::Players:
            return static_cast<uint64_t>(row.players) << 32 | static_cast<uint32_t>(row.maxPlayers);
        case SortColumn::State:
            return static_cast<uint64_t>(stateRank(row.state));
        default:
            return 0;
    }
}

SortKey sortKey(const ServerRow& row, SortOrder order) {
    SortKey key{};
    switch (order.column) {
        case SortColumn::Ping:
            putDefault(key, 0, row);
            if (order.descending) {
                invert(key, 4);
            }
            return key;
        case SortColumn::Name:
        case SortColumn::Modification:
        case SortColumn::Map: {
            const bool whole =
                putText(key, sortText(row, order.column), order.column != SortColumn::Name);
            if (order.descending) {
                invert(key, 4);
            }
            if (whole) {
                putDefault(key, 4, row);
            }
            return key;
        }
        case SortColumn::Address:
            putAddress(key, 0, row);
            if (order.descending) {
                invert(key, 3);
            }
            return key;
        case SortColumn::Game:
        case SortColumn::Players:
        case SortColumn::State:
            key[0] = columnNumber(row, order.column);
            if (order.descending) {
                invert(key, 1);
            }
            putDefault(key, 1, row);
            return key;
    }
    return key;
}

}  // namespace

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
    // Ten thousand rows sort within a keystroke: most comparisons end in the keys, and a merge
    // sort takes the runs a list holds (rows added in address order, pings of a few values)
    // in fewer of them than a quicksort.
    struct Keyed {
        SortKey key;
        const ServerRow* row;
        RowId id;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (const RowId id : rows) {
        const ServerRow& row = list.row(id);
        keyed.push_back({sortKey(row, order), &row, id});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [order](const Keyed& a, const Keyed& b) {
        if (a.key != b.key) {
            return a.key < b.key;
        }
        return SortsBefore(*a.row, *b.row, order);
    });
    for (size_t i = 0; i < keyed.size(); ++i) {
        rows[i] = keyed[i].id;
    }
}

}  // namespace fd
