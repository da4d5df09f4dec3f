#pragma once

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

// A row's place in the list; it never changes while the list lives, so a view can keep it.
using RowId = uint32_t;

// The servers found, one row per address and port, updated in place as replies arrive. A view
// takes the rows changed since it last looked.
class ServerList {
  public:
    // This machine's own addresses: a server heard on any of them is one row, kept as loopback.
    // Give them before rows are named; a row keeps the address it was made with.
    explicit ServerList(std::vector<NetAddress> localAddresses = {});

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

    size_t size() const { return rows_.size(); }
    const ServerRow& row(RowId id) const { return rows_[id]; }
    // The rows changed since the last call, each once, in the order of their first change.
    std::vector<RowId> takeChanged();

  private:
    ServerRow& change(RowId id);
    void samplePing(RowId id, double pingMs);
    void takeReply(RowId id, ServerKind kind);
    bool isLocal(const NetAddress& address) const;
    RowId add(ServerRow row);

    std::vector<NetAddress> local_;
    std::deque<ServerRow> rows_;
    std::vector<double> refreshPing_;  // the least sample since the row was last asked
    std::vector<uint8_t> queued_;
    std::vector<RowId> changed_;
    std::unordered_map<NetAddress, RowId, NetAddressHash> byAddress_;
    std::unordered_map<std::string, RowId> byLabel_;
};

}  // namespace fd
