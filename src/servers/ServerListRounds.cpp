// The server list's rounds: what each refresh named, and the rows it no longer names.
#include "servers/MasterWire.h"
#include "servers/ServerList.h"

namespace fd {

// Puts the stamps of earlier rounds out of date in one step: a row or source counts as named only
// while its stamp equals round_, so nothing is cleared row by row.
void ServerList::beginRound() {
    ++round_;
}

void ServerList::named(RowId id, ServerSources sources) {
    Place& place = places_[id];
    place.namedIn = round_;
    // A stamp for each source lets one go while another stays: a row named only as a favourite
    // this round can still lose its LAN bit.
    for (size_t bit = 0; bit < kSourceBits; ++bit) {
        if ((sources & (1u << bit)) != 0) {
            place.sourceNamedIn[bit] = round_;
        }
    }
}

void ServerList::answeredFrom(RowId id, const NetAddress& from) {
    rows_[id].askedAt = UnmappedAddress(from);
}

// Clears the asked source bits not stamped this round and returns the rows left with none. With
// LAN (1) asked, an unstamped row holding 5 loses 1, keeps 4 and is not returned.
std::vector<RowId> ServerList::dropUnnamed(ServerSources sources, ServerGame game) {
    std::vector<RowId> unnamed;
    for (RowId id = 0; id < rows_.size(); ++id) {
        if (!contains(id)) {
            continue;
        }
        const ServerRow& row = rows_[id];
        // An unknown game on either side lets the row be judged; otherwise a refresh for one game
        // leaves the other game's rows their sources.
        const bool judged =
            game == ServerGame::Unknown || row.game == ServerGame::Unknown || row.game == game;
        ServerSources dropped = 0;
        for (size_t bit = 0; judged && bit < kSourceBits; ++bit) {
            const auto source = static_cast<ServerSources>(1u << bit);
            if ((row.sources & sources & source) != 0 && places_[id].sourceNamedIn[bit] != round_) {
                dropped |= source;
            }
        }
        if (dropped != 0) {
            change(id).sources &= static_cast<ServerSources>(~dropped);
        }
        if (row.sources == 0) {
            unnamed.push_back(id);
        }
    }
    return unnamed;
}

std::vector<RowId> ServerList::staleRows() const {
    std::vector<RowId> stale;
    for (RowId id = 0; id < rows_.size(); ++id) {
        if (contains(id) && places_[id].namedIn != round_ &&
            (rows_[id].sources & kFavouritesSource) == 0) {
            stale.push_back(id);
        }
    }
    return stale;
}

std::vector<RowId> ServerList::takeRemoved() {
    std::vector<RowId> removed;
    removed.swap(removed_);
    // The ids join free_ in the call that hands them out, and removed_ is left empty for the next
    // batch.
    free_.insert(free_.end(), removed.begin(), removed.end());
    return removed;
}

}  // namespace fd
