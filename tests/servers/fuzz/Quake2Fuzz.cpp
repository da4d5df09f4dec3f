// Feeds any bytes to the Quake II status decoder. An accepted reply must keep every limit,
// read back the same once written by the test builder, and leave a sound row in the list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ReplyBytes.h"
#include "WireFuzzChecks.h"
#include "servers/Quake2Wire.h"
#include "servers/ServerReply.h"

namespace {

using fd::fuzz::Require;

// The status must keep its limits before it is written back and given to a list. Unlike the
// DarkPlaces check, this one does not demand distinct keys.
void checkStatus(const fd::Quake2Status& status) {
    for (const fd::KeyValues::Pair& pair : status.info) {
        Require(!pair.key.empty());
        fd::fuzz::RequireReplyText(pair.key);
        fd::fuzz::RequireReplyText(pair.value);
    }
    // An accepted status must name maxclients, and the limit on players may reach 256, one more
    // than the other two decoders allow.
    Require(status.info.find("maxclients").has_value());
    Require(status.maxPlayers >= 1 && status.maxPlayers <= 256);
    Require(status.players.size() <= static_cast<size_t>(status.maxPlayers));
    for (const fd::StatusPlayer& player : status.players) {
        fd::fuzz::RequireReplyText(player.name);
        Require(player.name.find('"') == std::string::npos && player.ping >= 0);
    }
    const auto again = fd::DecodeQuake2Status(fd::test::Quake2StatusBytes(status));
    Require(again && *again == status);

    fd::ServerList list;
    const fd::RowId id = list.name(fd::NetAddress::V4(10, 0, 0, 1, 27910), fd::kLanSource);
    list.answered(id, status, 1.0);
    fd::fuzz::RequireSoundRow(list.row(id));
    // The status has no player count of its own, so the row must count the names listed.
    Require(list.row(id).players == static_cast<int>(status.players.size()));
    Require(list.row(id).passwordNeeded == status.passwordNeeded);
}

}  // namespace

// A status and a refusal must exclude each other. Bytes that look like a Quake II print must get
// the same verdict from the general decoder, and nothing else may be accepted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fd::fuzz::Bytes(data, size);
    const auto status = fd::DecodeQuake2Status(bytes);
    Require(static_cast<bool>(status) == (status.refusal() == fd::Refusal::None));
    if (fd::IsQuake2Print(bytes)) {
        Require(fd::DecodeReply(bytes).refusal() == status.refusal());
    }
    if (status) {
        Require(fd::IsQuake2Print(bytes) && bytes.size() <= fd::kMaxDatagram);
        checkStatus(*status);
    }
    return 0;
}
