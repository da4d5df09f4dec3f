/*
 * Plays game servers and master servers on a FakeNetwork. A FakeServer builds its reply from its
 * setup first, then decides whether to send it: silence, chosen drops and the DarkPlaces flood
 * block each hold it back. A FakeMaster answers whatever query arrives with a list of ready
 * datagrams. Both register a callback that points to themselves and remove it when destroyed, so
 * the network must outlive them.
 */
#include "FakeServers.h"

#include <algorithm>

#include "ReplyBytes.h"
#include "servers/NetQuakeWire.h"

namespace fd::test {

namespace {

// The least time between two answers to the same host; a query exactly one second after the last
// answer is answered.
constexpr auto kFloodBlock = std::chrono::seconds(1);

bool startsWith(const std::string& bytes, std::string_view prefix) {
    return bytes.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

FakeServer::FakeServer(FakeNetwork& network, const NetAddress& address, FakeServerSetup setup)
    : network_(network), address_(address), setup_(std::move(setup)) {
    // The callback holds this object's address, so the object must stay in place while it listens.
    network_.listen(address_, [this](const Datagram& query, const NetAddress&) { answer(query); });
}

FakeServer::~FakeServer() {
    network_.stopListening(address_);
}

void FakeServer::answer(const Datagram& query) {
    // An empty string means the query is not one this kind of server answers. Such queries leave
    // before they are recorded.
    const std::string bytes = reply(query.bytes);
    if (bytes.empty()) {
        return;
    }
    // Taken before the query is added, so the first query has number 0 when drops is asked about
    // it.
    const int number = static_cast<int>(queries_.size());
    // Recorded even if no answer follows, so a test can see retries that were dropped or blocked;
    // answers_ counts only what was posted.
    queries_.push_back(query.received);
    if (setup_.silent || setup_.drops(number)) {
        return;
    }
    // Byte 4 can be read because a query that got a reply has at least five bytes.
    const bool ruleQuery = IsNetQuakeControl(query.bytes) && query.bytes[4] == 0x04;
    if (setup_.kind == ServerKind::DarkPlaces && !ruleQuery) {
        auto last = std::find_if(lastAnswered_.begin(), lastAnswered_.end(),
                                 [&](const auto& each) { return each.first.sameHost(query.from); });
        // A blocked query does not restart the wait. With queries at 0, 0.6 and 1.2 seconds, the
        // second is blocked and the third is answered, as it is measured from 0.
        if (last != lastAnswered_.end() && query.received - last->second < kFloodBlock) {
            return;
        }
        if (last == lastAnswered_.end()) {
            lastAnswered_.emplace_back(query.from, query.received);
        } else {
            last->second = query.received;
        }
    }
    ++answers_;
    network_.post(address_, query.from, bytes, setup_.delay);
}

std::string FakeServer::statusReply(bool status, std::string_view challenge) const {
    // The client count is the number of players in the setup, so the player lines can never
    // outnumber it.
    DarkPlacesReply reply;
    reply.status = status;
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"gamename", "DarkPlaces-Quake"},
             {"modname", "id1"},
             {"sv_maxclients", std::to_string(setup_.maxPlayers)},
             {"clients", std::to_string(setup_.players.size())},
             {"bots", "0"},
             {"mapname", setup_.map},
             {"hostname", setup_.hostname},
             {"protocol", "3"}}) {
        reply.info.add(key, value);
    }
    if (!challenge.empty()) {
        reply.info.add("challenge", challenge);
    }
    reply.players = setup_.players;
    return DarkPlacesReplyBytes(reply);
}

std::string FakeServer::reply(const std::string& query) const {
    const ServerKind kind = setup_.kind;
    if (kind == ServerKind::DarkPlaces && startsWith(query, "\xFF\xFF\xFF\xFFgetstatus ")) {
        // The challenge is all that follows the four 0xFF bytes and the ten of "getstatus ", hence
        // 14; for "getinfo " it is 4 + 8 = 12. It is sent back as it came.
        return statusReply(true, std::string_view(query).substr(14));
    }
    if (kind == ServerKind::DarkPlaces && startsWith(query, "\xFF\xFF\xFF\xFFgetinfo ")) {
        return statusReply(false, std::string_view(query).substr(12));
    }
    if (kind == ServerKind::Quake2 && query == "\xFF\xFF\xFF\xFFstatus\n") {
        Quake2Status status;
        status.info.add("hostname", setup_.hostname);
        status.info.add("mapname", setup_.map);
        status.info.add("maxclients", std::to_string(setup_.maxPlayers));
        status.players = setup_.players;
        return Quake2StatusBytes(status);
    }
    if (kind != ServerKind::NetQuake || !IsNetQuakeControl(query) || query.size() < 5) {
        return std::string();
    }
    const uint8_t command = static_cast<uint8_t>(query[4]);
    if (command == 0x02) {
        NetQuakeServerInfo info;
        info.claimedAddress = "0.0.0.0:26000";
        info.hostname = setup_.hostname;
        info.map = setup_.map;
        info.players = static_cast<int>(setup_.players.size());
        info.maxPlayers = setup_.maxPlayers;
        info.netProtocol = 3;
        return ServerInfoReply(info);
    }
    if (command == 0x03 && query.size() == 6) {
        // The cast keeps an index of 128 or more from turning negative where char is signed.
        const size_t index = static_cast<uint8_t>(query[5]);
        if (index >= setup_.players.size()) {
            // No reply at all for an index past the last player, so the asker only sees a timeout.
            return std::string();
        }
        NetQuakePlayerInfo player;
        player.index = static_cast<int>(index);
        player.name = setup_.players[index].name;
        player.frags = setup_.players[index].frags;
        player.colours = 0x4c;
        player.seconds = 60;
        player.address = "192.0.2.99:27001";
        return PlayerInfoReply(player);
    }
    if (command == 0x04) {
        // Rules are walked one by one: the query names the previous rule and the answer is the one
        // after it. Five bytes stand before the name and one closes it, so "ab" makes a query of 8
        // bytes and substr(5, 2). An empty name asks for the first rule.
        const std::string previous = query.substr(5, query.size() - 6);
        auto next = setup_.rules.begin();
        if (!previous.empty()) {
            next = std::find_if(setup_.rules.begin(), setup_.rules.end(),
                                [&](const auto& rule) { return rule.first == previous; });
            if (next != setup_.rules.end()) {
                ++next;
            }
        }
        NetQuakeRuleInfo rule;
        // The end is reached after the last rule, with no rules at all, and also when the name is
        // not found.
        rule.end = next == setup_.rules.end();
        if (!rule.end) {
            rule.name = next->first;
            rule.value = next->second;
        }
        return RuleInfoReply(rule);
    }
    return std::string();
}

// The list is copied into the callback and the query number ignored, so each query gets the same
// datagrams.
FakeMaster::FakeMaster(FakeNetwork& network, const NetAddress& address,
                       std::vector<std::string> datagrams, NetTime delay)
    : FakeMaster(
          network, address, [datagrams](int) { return datagrams; }, delay) {}

FakeMaster::FakeMaster(FakeNetwork& network, const NetAddress& address, Lists lists, NetTime delay)
    : network_(network), address_(address) {
    network_.listen(address_, [this, lists, delay](const Datagram& query, const NetAddress&) {
        NetTime after = delay;
        // The count from before this query is passed on, so a test can give a different list to
        // each query.
        for (const std::string& bytes : lists(queries_++)) {
            network_.post(address_, query.from, bytes, after);
            // One millisecond apart keeps the datagrams in order: a delay of 50 ms and three
            // datagrams give 50, 51 and 52.
            after += std::chrono::milliseconds(1);
        }
    });
}

FakeMaster::~FakeMaster() {
    network_.stopListening(address_);
}

std::vector<std::string> DpmasterDatagrams(const std::vector<NetAddress>& servers, size_t parts,
                                           bool endMarker) {
    std::vector<std::string> datagrams;
    // Rounded up, so no server is left over: 5 servers in 3 parts go out as 2, 2 and 1. The number
    // of parts must not be 0.
    const size_t each = (servers.size() + parts - 1) / parts;
    for (size_t part = 0; part < parts; ++part) {
        MasterList list;
        // Both ends are held to the list's size, since rounding up can use up the servers early: 4
        // in 3 parts give 2, 2 and an empty datagram.
        const size_t from = std::min(servers.size(), part * each);
        const size_t to = std::min(servers.size(), from + each);
        list.servers.assign(servers.begin() + static_cast<std::ptrdiff_t>(from),
                            servers.begin() + static_cast<std::ptrdiff_t>(to));
        // Only the last part may carry the end marker; without it the list stays open, as if its
        // last datagram were still to come.
        list.end = endMarker && part + 1 == parts;
        datagrams.push_back(DpmasterListBytes(list, false));
    }
    return datagrams;
}

}  // namespace fd::test
