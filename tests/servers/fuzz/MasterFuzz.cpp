// Feeds any bytes to both master list decoders, and as a game name to the dpmaster query. A
// list has no slack, so an accepted one must be written back by the test builder to the very
// same bytes; the addresses a list names make one row each in the server list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ReplyBytes.h"
#include "WireFuzzChecks.h"
#include "servers/MasterWire.h"
#include "servers/ServerReply.h"

namespace {

using fd::fuzz::Require;

void checkRows(const fd::MasterList& list) {
    const fd::NetAddress own = fd::NetAddress::V4(192, 168, 1, 5, 0);
    fd::ServerList rows({own});
    size_t usable = 0;
    for (const fd::NetAddress& server : list.servers) {
        Require(!fd::IsListedServerUsable(server, false) || fd::IsListedServerUsable(server, true));
        if (fd::IsListedServerUsable(server, false)) {
            // What a remote master lists is asked where no broadcast reaches, nor loopback
            // unless it named this machine.
            const fd::NetAddress asked = rows.rowAddress(server);
            Require(!fd::IsMulticast(asked) && !fd::IsLimitedBroadcast(asked));
            Require(!fd::IsLoopback(asked) || fd::UnmappedAddress(server).sameHost(own));
            ++usable;
            const fd::RowId id = rows.name(server, fd::kInternetSource, fd::ServerGame::Quake);
            Require(rows.row(id).address == rows.rowAddress(server));
            Require(rows.find(server) == id);
        }
    }
    Require(rows.size() <= usable);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fd::fuzz::Bytes(data, size);
    const auto dpmaster = fd::DecodeDpmasterList(bytes);
    const auto quake2 = fd::DecodeQuake2MasterList(bytes);
    Require(!(dpmaster && quake2));
    if (fd::IsDpmasterList(bytes)) {
        Require(fd::DecodeReply(bytes).refusal() == dpmaster.refusal());
    }
    if (fd::IsQuake2MasterList(bytes)) {
        Require(fd::DecodeReply(bytes).refusal() == quake2.refusal());
    }
    if (dpmaster) {
        const bool extended = bytes.substr(4, 21) == "getserversExtResponse";
        for (const fd::NetAddress& server : dpmaster->servers) {
            Require(extended || server.isV4());
        }
        Require(fd::test::DpmasterListBytes(*dpmaster, extended) == bytes);
        checkRows(*dpmaster);
    }
    if (quake2) {
        Require(!quake2->end && fd::test::Quake2MasterListBytes(*quake2) == bytes);
        checkRows(*quake2);
    }
    const auto query = fd::EncodeGetServers(bytes);
    bool nameable = size >= 1 && size <= fd::kMaxText;
    for (const char c : bytes) {
        nameable = nameable && static_cast<unsigned char>(c) > ' ' && c != 0x7F;
    }
    Require(query.has_value() == nameable);
    if (query) {
        Require(query->find(std::string(bytes) + " 3 empty full ipv4 ipv6") == 18);
    }
    return 0;
}
