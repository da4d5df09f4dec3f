#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/NetAddress.h"
#include "servers/DarkPlacesWire.h"
#include "servers/KeyValues.h"
#include "servers/NetQuakeWire.h"
#include "servers/Quake2Wire.h"
#include "servers/ServerRow.h"

namespace fd {

// A row's place in the list. It stays the row's while the row is held, so a view can keep it;
// a removed row's place is taken by a new row only once takeRemoved() has told it.
using RowId = uint32_t;

// Twice the servers one refresh may ask: the rows of the last refresh and of this one.
constexpr size_t kMostServerRows = 20000;

// The servers found, one row per address and port, updated in place as replies arrive. A view
// takes the rows changed and removed since it last looked.
//
// Rows are named in rounds, one a refresh. A refresh that ran to its end drops what its sources
// no longer name (dropUnnamed), and a full list gives up the rows named before this round
// (staleRows); favourites stay in both. The scheduler asking the list removes them, so that it
// forgets them first.
class ServerList {
  public:
    // This machine's own addresses: a server heard on any of them is one row, kept as loopback.
    // Give them before rows are named; a row keeps the address it was made with.
    explicit ServerList(std::vector<NetAddress> localAddresses = {},
                        size_t mostRows = kMostServerRows);

    // The address a server is kept under: one of this machine's own addresses (or any loopback
    // address) becomes 127.0.0.1 or ::1 on the same port; an IPv4-mapped IPv6 address is the
    // IPv4 address it maps. IPv4 and IPv6 stay apart.
    NetAddress rowAddress(const NetAddress& address) const;
    std::optional<RowId> find(const NetAddress& address) const;
    std::optional<RowId> findLabel(std::string_view label) const;

    // A source names a server: its row, made when new (state Asking). A server named by several
    // sources is one row with all of them. The game and label are taken when the row has none.
    RowId name(const NetAddress& address, ServerSource source,
               ServerGame game = ServerGame::Unknown, std::string_view label = {});
    // A server named by a host name that did not resolve (a favourite offline, a typo): a row
    // without an address, keyed by its label (compared ignoring letter case).
    RowId nameUnresolved(std::string_view label, ServerSource source, ServerGame game);
    // The source no longer names the server; a row named by no source shows in no view.
    void removeSource(RowId id, ServerSource source);
    // Where a good reply of the server came from: where it is asked and joined from now on.
    void answeredFrom(RowId id, const NetAddress& from);

    // A refresh begins: what its sources name from now on is named in this round.
    void beginRound();
    // Takes each of the sources from the rows it has not named in this round, leaving rows of
    // another game than the one given (Unknown: both) as they are; the rows then named by no
    // source at all, which are to be removed.
    std::vector<RowId> dropUnnamed(ServerSources sources, ServerGame game);
    // The rows nothing has named in this round, favourites apart: what a full list gives up.
    std::vector<RowId> staleRows() const;
    void remove(RowId id);
    bool contains(RowId id) const { return id < places_.size() && !places_[id].removed; }
    // The rows held, and whether that is as many as the list may hold.
    size_t rowCount() const { return rows_.size() - removed_.size() - free_.size(); }
    bool full() const { return rowCount() >= mostRows_; }
    // The rows removed since the last call; their places may hold new rows after it.
    std::vector<RowId> takeRemoved();
    bool hasRemoved() const { return !removed_.empty(); }

    // A refresh asks the server again: its reply stays shown until the next one; the least
    // ping starts over.
    void asking(RowId id);
    // A good reply, with its round trip as a ping sample. A NetQuake server info for a row that
    // a DarkPlaces reply filled adds only its ping: the richer reply is kept.
    void answered(RowId id, const DarkPlacesReply& reply, double pingMs);
    void answered(RowId id, const Quake2Status& reply, double pingMs);
    void answered(RowId id, const NetQuakeServerInfo& reply, double pingMs);
    // A NetQuake player reply fills that player's place in the list.
    void playerAnswered(RowId id, const NetQuakePlayerInfo& player);
    // The rules a NetQuake server gave, in order.
    void rulesAnswered(RowId id, KeyValues rules);
    // Another round trip of this refresh (a player or rule reply).
    void pingSample(RowId id, double pingMs);
    // A reply was refused; the last good reply stays, marked old.
    void refused(RowId id, Refusal refusal);
    // No answer after the retries; the last good reply stays, marked old.
    void silent(RowId id);

    // The places, removed rows' too, so ids run below it; a removed row's place is an empty
    // row that no source names, shown in no view.
    size_t size() const { return rows_.size(); }
    const ServerRow& row(RowId id) const { return rows_[id]; }
    // The rows changed since the last call, each once, in the order of their first change;
    // rows removed since are left out.
    std::vector<RowId> takeChanged();

  private:
    static constexpr size_t kSourceBits = 4;
    struct Place {
        double refreshPing = -1;  // the least sample since the row was last asked
        bool queued = false;      // in changed_
        bool removed = false;
        uint32_t namedIn = 0;  // the round anything last named the row in, by each source apart
        std::array<uint32_t, kSourceBits> sourceNamedIn{};
    };

    ServerRow& change(RowId id);
    void named(RowId id, ServerSources sources);
    void samplePing(RowId id, double pingMs);
    void takeReply(RowId id, ServerKind kind);
    bool isLocal(const NetAddress& address) const;
    RowId add(ServerRow row);

    std::vector<NetAddress> local_;
    size_t mostRows_;
    uint32_t round_ = 0;
    std::deque<ServerRow> rows_;
    std::vector<Place> places_;
    std::vector<RowId> changed_;
    std::vector<RowId> removed_;  // not yet told by takeRemoved()
    std::vector<RowId> free_;     // told, for new rows
    std::unordered_map<NetAddress, RowId, NetAddressHash> byAddress_;
    std::unordered_map<std::string, RowId> byLabel_;
};

}  // namespace fd
