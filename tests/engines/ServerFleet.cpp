/*
 * Simulates a crowd of game servers on loopback addresses, a set share of them silent or losing
 * replies, plus a master server that lists them all. Construction has a fixed order: describe the
 * servers, choose their kinds, bind their sockets, give the master the now complete addresses, and
 * start the loop last. From then on the loop passes each datagram to receive, which filters it and
 * schedules the text built by reply. One index ties together a server's description, responder
 * state and socket.
 */
#include "engines/ServerFleet.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "engines/InfoText.h"

namespace fd::test {

namespace {

const std::string kPrefix("\xFF\xFF\xFF\xFF", 4);
constexpr size_t kAddressesPerBlock = 250;
constexpr size_t kMostServers = kAddressesPerBlock * 254;
constexpr int kMaxPlayers = 8;
constexpr int kPortAttempts = 10;

std::string fleetAddress(size_t index) {
    return "127.0." + std::to_string(1 + index / kAddressesPerBlock) + "." +
           std::to_string(1 + index % kAddressesPerBlock);
}

size_t shareOf(size_t count, double share) {
    return static_cast<size_t>(std::lround(static_cast<double>(count) * share));
}

// "getinfo" or "getstatus", with the challenge after a blank when there is one.
bool readQuery(const std::string& bytes, bool& status, std::string& challenge) {
    if (bytes.compare(0, kPrefix.size(), kPrefix) != 0) {
        return false;
    }
    const std::string message = bytes.substr(kPrefix.size());
    for (const std::string command : {"getinfo", "getstatus"}) {
        if (message.compare(0, command.size(), command) == 0) {
            status = command == "getstatus";
            // What follows the command must be empty or start with a blank: "getinfo abc" yields
            // the challenge abc, "getinfo " passes with none, and "getinfox" is rejected.
            const std::string rest = message.substr(command.size());
            challenge = rest.size() > 1 && rest[0] == ' ' ? rest.substr(1) : "";
            return rest.empty() || rest[0] == ' ';
        }
    }
    return false;
}

}  // namespace

ServerFleet::ServerFleet(FleetSetup setup) : setup_(std::move(setup)) {
    if (setup_.servers == 0 || setup_.servers > kMostServers || setup_.masterDatagrams == 0) {
        throw std::invalid_argument(
            "a fleet holds 1 to 63500 servers listed in 1 datagram or more");
    }
    for (size_t i = 0; i < setup_.servers; ++i) {
        servers_.push_back(FleetServer{{fleetAddress(i), 0},
                                       "Fleet server " + std::to_string(i + 1),
                                       "e1m" + std::to_string(1 + i % 8),
                                       1 + static_cast<int>(i % 7),
                                       true,
                                       false});
    }
    chooseKinds();
    bindAll();

    DpmasterSetup master;
    master.ipv6 = false;
    master.largestDatagram = 65000;
    // Rounds up so that the remainder needs no extra datagram: 20 servers over 3 datagrams give 22
    // / 3 = 7 entries each, used as 7, 7 and 6.
    master.entriesPerDatagram =
        (setup_.servers + setup_.masterDatagrams - 1) / setup_.masterDatagrams;
    master_ = std::make_unique<DpmasterStandin>(master);
    for (const FleetServer& server : servers_) {
        master_->list({server.address, "DarkPlaces-Quake", 3, server.players, kMaxPlayers});
    }
    loop_->start(
        [this](size_t server, Datagram&& datagram) { receive(server, std::move(datagram)); });
}

// Stops the loop before any member is destroyed, since its callbacks reach the counters and
// responders_ through this.
ServerFleet::~ServerFleet() {
    if (loop_) {
        loop_->stop();
    }
}

// Shuffles the indexes with the seed and cuts the result into runs: with 20 servers and both
// shares at 0.25, order[0..4] are dead, order[5..9] dropping and the rest steady.
void ServerFleet::chooseKinds() {
    std::mt19937 kinds(setup_.seed);
    std::vector<size_t> order(servers_.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), kinds);
    const size_t dead = shareOf(servers_.size(), setup_.deadShare);
    const size_t dropping =
        std::min(servers_.size() - dead, shareOf(servers_.size(), setup_.droppingShare));
    for (size_t n = 0; n < dead; ++n) {
        servers_[order[n]].alive = false;
    }
    for (size_t n = dead; n < dead + dropping; ++n) {
        servers_[order[n]].dropping = true;
    }
    for (size_t i = 0; i < servers_.size(); ++i) {
        // A generator per server, seeded from the fleet's seed and the index, keeps one server's
        // losses independent of how queries to the others interleave.
        std::seed_seq seeds{setup_.seed, static_cast<uint32_t>(i)};
        responders_.push_back(Responder{std::mt19937(seeds), {}});
    }
}

// One port for every address; another when some address has it taken.
void ServerFleet::bindAll() {
    // The port can be taken between FreeUdpPort letting it go and the binds here, so a failure on
    // one address abandons the whole loop and tries a new port. The tenth failure reaches the
    // caller.
    for (int attempt = 0; attempt < kPortAttempts; ++attempt) {
        const uint16_t port = FreeUdpPort();
        auto loop = std::make_unique<DatagramLoop>();
        try {
            for (FleetServer& server : servers_) {
                server.address.port = port;
                // Sockets go in by servers_ order, because receive uses one index for both.
                loop->add(std::make_unique<UdpSocket>(server.address.address, port));
            }
            loop_ = std::move(loop);
            return;
        } catch (const std::runtime_error&) {
            if (attempt + 1 == kPortAttempts) {
                throw;
            }
        }
    }
}

size_t ServerFleet::aliveCount() const {
    return static_cast<size_t>(std::count_if(servers_.begin(), servers_.end(),
                                             [](const FleetServer& s) { return s.alive; }));
}

FleetCounts ServerFleet::counts() const {
    return {queries_, answered_, flooded_, dropped_};
}

void ServerFleet::receive(size_t server, Datagram&& datagram) {
    ++queries_;
    const DatagramLoop::Clock::time_point at = datagram.arrived;
    bool status = false;
    std::string challenge;
    if (!servers_[server].alive || !readQuery(datagram.bytes, status, challenge)) {
        return;
    }
    Responder& responder = responders_[server];
    // Keyed by address without the port, so changing sockets does not help a client. A refusal
    // leaves the stored time alone: after an answer at 0 ms with a 1000 ms window, a query at 600
    // is refused and one at 1100 accepted.
    const auto last = responder.lastAnswered.find(datagram.from.address);
    if (last != responder.lastAnswered.end() && at < last->second + setup_.floodWindow) {
        ++flooded_;
        return;
    }
    // Stored before the loss is drawn, so a lost reply uses up the window too.
    responder.lastAnswered[datagram.from.address] = at;
    // Scales the rate to the generator's 32-bit range: 0.5 gives 2147483648, which half of the
    // draws fall below. A rate of 1 gives 2^32, above every draw, hence the 64-bit type.
    const auto threshold = static_cast<uint64_t>(setup_.dropRate * 4294967296.0);
    if (servers_[server].dropping && responder.losses() < threshold) {
        ++dropped_;
        return;
    }
    loop_->at(at + setup_.replyDelay,
              [this, server, to = datagram.from, bytes = reply(server, status, challenge)] {
                  ++answered_;  // first, so a client that has the reply sees it counted
                  loop_->socket(server).sendTo(to, bytes);
              });
}

std::string ServerFleet::reply(size_t index, bool status, const std::string& challenge) const {
    const FleetServer& server = servers_[index];
    InfoPairs info = {{"gamename", "DarkPlaces-Quake"},
                      {"modname", "id1"},
                      {"gameversion", "0"},
                      {"sv_maxclients", std::to_string(kMaxPlayers)},
                      {"clients", std::to_string(server.players)},
                      {"bots", "0"},
                      {"mapname", server.map},
                      {"hostname", server.hostname},
                      {"protocol", "3"}};
    if (!challenge.empty()) {
        info.emplace_back("challenge", challenge);
    }
    std::string text =
        kPrefix + (status ? "statusResponse\n" : "infoResponse\n") + InfoString(info);
    if (status) {
        text += "\n";
        for (int k = 1; k <= server.players; ++k) {
            text += std::to_string(k) + " " + std::to_string(20 + k) + " \"Player " +
                    std::to_string(k) + "\"\n";
        }
    }
    return text;
}

}  // namespace fd::test
