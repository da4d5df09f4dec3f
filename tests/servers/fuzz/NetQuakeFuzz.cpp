// Feeds any bytes to the NetQuake reply decoder, and as a rule name to the rule request. An
// accepted reply must keep every limit, be written back by the test builder to the same reply,
// and leave a sound row in the server list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ReplyBytes.h"
#include "WireFuzzChecks.h"
#include "servers/NetQuakeWire.h"
#include "servers/ServerReply.h"

namespace {

using fd::fuzz::Require;

// Checks the limits, the round trip and then the row.
void checkServerInfo(const fd::NetQuakeServerInfo& info) {
    fd::fuzz::RequireReplyText(info.claimedAddress);
    fd::fuzz::RequireReplyText(info.hostname);
    fd::fuzz::RequireReplyText(info.map);
    Require(info.maxPlayers >= 1 && info.maxPlayers <= 255);
    Require(info.players >= 0 && info.players <= info.maxPlayers);
    const auto again = fd::DecodeNetQuakeReply(fd::test::ServerInfoReply(info));
    // std::get throws if the bytes were decoded as another kind of reply, so the kind is checked
    // along with the contents.
    Require(again && std::get<fd::NetQuakeServerInfo>(*again) == info);

    fd::ServerList list;
    const fd::RowId id = list.name(fd::NetAddress::V4(10, 0, 0, 1, 26000), fd::kLanSource);
    list.answered(id, info, 1.0);
    fd::fuzz::RequireSoundRow(list.row(id));
}

void checkPlayer(const fd::NetQuakePlayerInfo& player) {
    fd::fuzz::RequireReplyText(player.name);
    fd::fuzz::RequireReplyText(player.address);
    Require(player.colours >= 0 && player.colours <= 255 && player.seconds >= 0);
    const auto again = fd::DecodeNetQuakeReply(fd::test::PlayerInfoReply(player));
    Require(again && std::get<fd::NetQuakePlayerInfo>(*again) == player);

    fd::ServerList list;
    const fd::RowId id = list.name(fd::NetAddress::V4(10, 0, 0, 1, 26000), fd::kLanSource);
    // A player's answer is given to a row that already has its server's reply. The server claims
    // 255 of 255 players, so that its count leaves the most room for the index.
    list.answered(id, fd::NetQuakeServerInfo{"", "h", "m", 255, 255, 3}, 1.0);
    list.playerAnswered(id, player);
    // A player at index i needs i + 1 places: index 0 gives 1 and index 254 gives 255. From 255 on
    // the answer lies past the maximum and the list stays empty.
    const size_t places = player.index < 255 ? static_cast<size_t>(player.index) + 1 : 0;
    Require(list.row(id).playerList.size() == places);
    fd::fuzz::RequireSoundRow(list.row(id));
}

void checkRule(const fd::NetQuakeRuleInfo& rule) {
    fd::fuzz::RequireReplyText(rule.name);
    fd::fuzz::RequireReplyText(rule.value);
    // The reply that ends the rules carries neither a name nor a value.
    Require(!rule.end || (rule.name.empty() && rule.value.empty()));
    const auto again = fd::DecodeNetQuakeReply(fd::test::RuleInfoReply(rule));
    Require(again && std::get<fd::NetQuakeRuleInfo>(*again) == rule);
    // The next request names the rule as it came.
    const auto request = fd::EncodeRuleInfoRequest(rule.name);
    // Besides the name there are four header bytes, one command byte and the closing NUL:
    // teamplay, with 8 letters, makes 14 bytes.
    Require(request && request->size() == rule.name.size() + 6);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fd::fuzz::Bytes(data, size);
    const auto reply = fd::DecodeNetQuakeReply(bytes);
    Require(static_cast<bool>(reply) == (reply.refusal() == fd::Refusal::None));
    if (fd::IsNetQuakeControl(bytes)) {
        Require(fd::DecodeReply(bytes).refusal() == reply.refusal());
    }
    if (reply) {
        Require(fd::IsNetQuakeControl(bytes) && bytes.size() <= fd::kMaxDatagram);
        if (const auto* info = std::get_if<fd::NetQuakeServerInfo>(&*reply)) {
            checkServerInfo(*info);
        } else if (const auto* player = std::get_if<fd::NetQuakePlayerInfo>(&*reply)) {
            checkPlayer(*player);
        } else {
            // Whatever is neither server nor player must be a rule; std::get throws if it is not.
            checkRule(std::get<fd::NetQuakeRuleInfo>(*reply));
        }
    }
    const auto request = fd::EncodeRuleInfoRequest(bytes);
    // A NUL would end the name early in the request, so such a name must be refused. The empty
    // name is allowed.
    Require(static_cast<bool>(request) ==
            (size <= fd::kMaxText && bytes.find('\0') == std::string_view::npos));
    if (request) {
        // Bytes 2 and 3 hold the length of the whole request, high byte first: 14 bytes are
        // written as 0 and 14.
        Require(static_cast<uint8_t>((*request)[3]) == static_cast<uint8_t>(request->size()) &&
                static_cast<uint8_t>((*request)[2]) == (request->size() >> 8));
    }
    return 0;
}
