// Feeds any bytes to the DarkPlaces reply decoder, and as a challenge to the queries. An
// accepted reply must keep every limit, read back the same once written by the test builder,
// and leave a sound row in the server list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ReplyBytes.h"
#include "WireFuzzChecks.h"
#include "servers/DarkPlacesWire.h"
#include "servers/ServerReply.h"

namespace {

using fd::fuzz::Require;

// Keys must be filled and distinct. Neither part may hold a backslash or a newline, since these
// separate the fields in the reply's text and a written reply would be cut differently when read
// back.
void checkInfo(const fd::KeyValues& info) {
    std::vector<std::string_view> keys;
    for (const fd::KeyValues::Pair& pair : info) {
        Require(!pair.key.empty());
        fd::fuzz::RequireReplyText(pair.key);
        fd::fuzz::RequireReplyText(pair.value);
        for (const std::string_view text : {pair.key, pair.value}) {
            Require(text.find('\\') == std::string_view::npos &&
                    text.find('\n') == std::string_view::npos);
        }
        keys.push_back(pair.key);
    }
    Require(keys.size() == info.size());
    // Sorting brings equal keys next to each other, so one pass finds a repeated key.
    std::sort(keys.begin(), keys.end());
    Require(std::adjacent_find(keys.begin(), keys.end()) == keys.end());
}

void checkReply(const fd::DarkPlacesReply& reply) {
    checkInfo(reply.info);
    Require(reply.maxPlayers >= 1 && reply.maxPlayers <= 255);
    Require(reply.playerCount >= 0 && reply.playerCount <= reply.maxPlayers);
    Require(reply.botCount >= 0 && reply.botCount <= reply.playerCount);
    // Fewer names than players are accepted, more are not: a count of 5 may come with 3 names.
    // Only a status reply may carry names.
    Require(reply.players.size() <= static_cast<size_t>(reply.playerCount));
    Require(reply.status || reply.players.empty());
    for (const fd::StatusPlayer& player : reply.players) {
        fd::fuzz::RequireReplyText(player.name);
        // A quote would end the name early in the written reply.
        Require(player.name.find('"') == std::string::npos &&
                player.name.find('\n') == std::string::npos && player.ping >= 0);
    }
    // The limits are checked first, then the reply must survive being written and decoded again.
    const auto again = fd::DecodeDarkPlacesReply(fd::test::DarkPlacesReplyBytes(reply));
    Require(again && *again == reply);

    fd::ServerList list;
    const fd::RowId id = list.name(fd::NetAddress::V4(10, 0, 0, 1, 26000), fd::kLanSource);
    list.answered(id, reply, 1.0);
    fd::fuzz::RequireSoundRow(list.row(id));
    Require(list.row(id).playerList.size() == reply.players.size());
}

}  // namespace

// A decoded reply and a refusal must exclude each other, and the general decoder must refuse for
// the same reason as this one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fd::fuzz::Bytes(data, size);
    const auto reply = fd::DecodeDarkPlacesReply(bytes);
    Require(static_cast<bool>(reply) == (reply.refusal() == fd::Refusal::None));
    if (fd::IsDarkPlacesReply(bytes)) {
        Require(fd::DecodeReply(bytes).refusal() == reply.refusal());
    }
    if (reply) {
        Require(fd::IsDarkPlacesReply(bytes) && bytes.size() <= fd::kMaxDatagram);
        checkReply(*reply);
    }
    // The same bytes now serve as a challenge. A query must come out exactly when the challenge is
    // valid, with the challenge unchanged at its end.
    const auto query = fd::EncodeGetStatus(bytes);
    Require(static_cast<bool>(query) == fd::IsValidChallenge(bytes));
    if (query) {
        Require(*query == "\xFF\xFF\xFF\xFFgetstatus " + std::string(bytes));
    }
    return 0;
}
