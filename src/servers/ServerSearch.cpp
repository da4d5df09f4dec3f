/*
 * Runs a refresh from plan to settled list. Each source is turned into addresses, directly or
 * through background name lookups, and handed to the scheduler, which pump() then drives against
 * the sockets. resolving_ counts the lookups still out, so the search is finished only when both
 * they and the scheduler are. The first finished turn settles the list, dropping sources that no
 * longer name a server, and the callback runs after that.
 */
#include "servers/ServerSearch.h"

#include <algorithm>
#include <unordered_set>

#include "servers/HostPort.h"
#include "servers/QueryPump.h"

namespace fd {

namespace {

// How long to wait when nothing is due but a name is still being resolved elsewhere.
constexpr NetTime kIdleWait = std::chrono::milliseconds(50);

void addOnce(std::vector<NetAddress>& addresses, const NetAddress& address) {
    if (std::find(addresses.begin(), addresses.end(), address) == addresses.end()) {
        addresses.push_back(address);
    }
}

// Unknown on either side matches, so an entry with no known game is asked in a refresh for one
// game too.
bool wanted(ServerGame entry, ServerGame asked) {
    return asked == ServerGame::Unknown || entry == ServerGame::Unknown || entry == asked;
}

}  // namespace

std::vector<NetAddress> LanSearchAddresses(const NetInterfaces& interfaces, bool ipv6) {
    // Ports stay 0 here because askLan puts in each searched port; with equal ports, addOnce can
    // also recognise a broadcast address that two interfaces share.
    std::vector<NetAddress> addresses = {NetAddress::V4(255, 255, 255, 255, 0)};
    for (const NetAddress& broadcast : interfaces.broadcasts) {
        addOnce(addresses, WithPort(broadcast, 0));
    }
    addOnce(addresses, NetAddress::V4(127, 255, 255, 255, 0));
    if (ipv6) {
        std::array<uint8_t, 16> allNodes{};
        allNodes[0] = 0xff;
        allNodes[1] = 0x02;
        allNodes[15] = 0x01;
        // The all-nodes address is link-local and does not say which link it means, so it is
        // listed once for each interface, told apart by the index.
        for (uint32_t index : interfaces.multicastInterfaces) {
            addOnce(addresses, NetAddress::V6(allNodes, 0, index));
        }
    }
    return addresses;
}

ServerSearch::ServerSearch(Datagrams& datagrams, BackgroundWork& work, uint64_t seed,
                           QueryLimits limits)
    : datagrams_(datagrams),
      work_(work),
      list_(datagrams.interfaces().addresses, 2 * limits.servers),
      scheduler_(list_, seed, datagrams.hasIPv6(), limits),
      alive_(std::make_shared<bool>(true)) {
    scheduler_.setNetworkBroadcasts(datagrams.interfaces().broadcasts);
}

ServerSearch::~ServerSearch() = default;

void ServerSearch::refresh(const SearchPlan& plan, ServerSources sources, ServerGame game) {
    scheduler_.beginRefresh();
    // These pairs belong to the refresh before; kept, they would let settle() take the history
    // source from rows this refresh may have named again.
    alternatives_.clear();
    refreshed_.reset();
    if (sources & kLanSource) {
        askLan(plan, game);
    }
    if (sources & kFavouritesSource) {
        for (const Favourite& favourite : plan.favourites) {
            if (wanted(favourite.game, game)) {
                askNamed({FormatHostPort(favourite.address),
                          kFavouritesSource,
                          favourite.game,
                          {favourite.address.port}});
            }
        }
    }
    if (sources & kRecentSource) {
        for (const std::string& entry : plan.recent) {
            // Parsing with port 0 succeeds only for an entry that brings its own port, and the
            // empty port list tells askNamed to use that one. An entry without a port goes to the
            // next branch and is asked on the default port of each wanted game: two for Unknown,
            // one otherwise.
            if (ParseHostPort(entry, 0)) {
                askNamed({entry, kRecentSource, game, {}});
            } else if (ParseHostPort(entry, kQuakePort)) {
                std::vector<uint16_t> ports;
                for (ServerGame each : {ServerGame::Quake, ServerGame::Quake2}) {
                    if (wanted(each, game)) {
                        ports.push_back(DefaultServerPort(each));
                    }
                }
                askNamed({entry, kRecentSource, game, ports});
            }
        }
    }
    if (sources & kInternetSource) {
        for (const MasterEntry& entry : plan.masters) {
            const ServerGame listed =
                entry.kind == MasterKind::Quake2Master ? ServerGame::Quake2 : ServerGame::Quake;
            if (wanted(listed, game)) {
                resolveMaster(scheduler_.addMaster(entry), entry);
            }
        }
    }
    // Only now: names resolved at once end their turn before the other sources are asked.
    refreshed_.emplace(sources, game);
}

void ServerSearch::askLan(const SearchPlan& plan, ServerGame game) {
    // A list given in the plan is used even when empty, which sends nothing; only a plan without a
    // list falls back to the interfaces.
    const std::vector<NetAddress> addresses =
        plan.lanAddresses ? *plan.lanAddresses
                          : LanSearchAddresses(datagrams_.interfaces(), datagrams_.hasIPv6());
    std::unordered_set<uint32_t> searched;
    for (const LanPort& port : plan.lanPorts) {
        // A port listed again would only wait its turn behind the first search of it.
        const uint32_t key = uint32_t(port.game) << 16 | port.port;
        if (!wanted(port.game, game) || !searched.insert(key).second) {
            continue;
        }
        for (const NetAddress& address : addresses) {
            scheduler_.askLan(WithPort(address, port.port), port.game);
        }
    }
}

void ServerSearch::askNamed(Named named) {
    const std::optional<HostPort> address =
        ParseHostPort(named.label, named.ports.empty() ? 0 : named.ports.front());
    if (!address) {
        return;
    }
    if (named.ports.empty()) {
        named.ports.push_back(address->port);
    }
    // A numeric host needs no lookup and is asked before this call returns. Its port is 0 because
    // askResolved sets each port itself.
    if (const std::optional<NetAddress> number = ParseNumericHost(address->host, 0)) {
        askResolved(named, Resolved{{*number}, {}});
        return;
    }
    // Shared by the job and its completion, so the result outlives this object if need be. The job
    // captures the datagram service and a copy of the host but not this, so the service must
    // outlive the job.
    auto resolved = std::make_shared<Resolved>();
    const Datagrams& datagrams = datagrams_;
    const std::string host = address->host;
    ++resolving_;
    work_.run([resolved, &datagrams, host] { *resolved = datagrams.resolve(host, 0); },
              [this, alive = std::weak_ptr<bool>(alive_), resolved, named] {
                  // Tested before any member is touched. The lock is not held through the block,
                  // so the completion and the destructor must not run at the same time.
                  if (alive.lock()) {
                      // Counted down before pump(), so the turn that handles the last name can
                      // already find the search finished.
                      --resolving_;
                      askResolved(named, *resolved);
                      pump();
                  }
              });
}

// A name stands for its first address: the one a game given the name would join.
void ServerSearch::askResolved(const Named& named, const Resolved& resolved) {
    // A failed lookup still leaves a row, known by its label, instead of losing the entry from the
    // list.
    if (resolved.addresses.empty()) {
        list_.nameUnresolved(named.label, named.source, named.game);
        return;
    }
    std::vector<RowId> rows;
    for (uint16_t port : named.ports) {
        rows.push_back(scheduler_.askServer(WithPort(resolved.addresses.front(), port),
                                            named.source, named.game, named.label));
    }
    // Two rows mean one host asked on both games' ports; settle() compares their answers later.
    if (rows.size() == 2) {
        alternatives_.emplace_back(rows[0], rows[1]);
    }
}

void ServerSearch::resolveMaster(size_t master, const MasterEntry& entry) {
    const HostPort& address = entry.address;
    if (const std::optional<NetAddress> number = ParseNumericHost(address.host, address.port)) {
        scheduler_.masterResolved(master, Resolved{{*number}, {}});
        return;
    }
    auto resolved = std::make_shared<Resolved>();
    const Datagrams& datagrams = datagrams_;
    ++resolving_;
    work_.run([resolved, &datagrams,
               address] { *resolved = datagrams.resolve(address.host, address.port); },
              [this, alive = std::weak_ptr<bool>(alive_), resolved, master] {
                  if (alive.lock()) {
                      --resolving_;
                      scheduler_.masterResolved(master, *resolved);
                  }
              });
}

void ServerSearch::pump() {
    PumpQueries(datagrams_, scheduler_);
    // Settling comes before the callback, so a window redraws the rows as they are after the
    // drops. Later finished turns find nothing left to settle.
    if (finished()) {
        settle();
    }
    if (afterTurn_) {
        afterTurn_();
    }
}

bool ServerSearch::finished() const {
    return resolving_ == 0 && scheduler_.finished();
}

// A history entry without a port that answered on one game's port is not also a silent row
// on the other's. A refresh that ran to its end takes its sources from the servers they no
// longer name; the Internet keeps its servers when no master could be heard.
void ServerSearch::settle() {
    for (const auto& [first, second] : alternatives_) {
        const bool firstAnswered = list_.row(first).state == ServerState::Answered;
        const bool secondAnswered = list_.row(second).state == ServerState::Answered;
        // Only a lone answer decides. If both answered they are two servers, and if neither did
        // there is no telling which port was meant. Just the history bit goes, so other sources
        // keep their hold on the row.
        if (firstAnswered != secondAnswered) {
            list_.removeSource(firstAnswered ? second : first, kRecentSource);
        }
    }
    alternatives_.clear();
    if (!refreshed_) {
        return;
    }
    // A refresh cut short may have missed servers that are still there, so it judges no source.
    ServerSources judged = scheduler_.cutShort() ? 0 : refreshed_->first;
    if (!internetReached()) {
        // Takes out the one bit: with all four sources judged, 15 becomes 13.
        judged &= static_cast<ServerSources>(~kInternetSource);
    }
    scheduler_.dropUnnamed(judged, refreshed_->second);
    refreshed_.reset();
}

bool ServerSearch::internetReached() const {
    const std::vector<MasterStatus>& masters = scheduler_.masters();
    // With no masters at all this is true, so Internet rows left from an earlier refresh can be
    // dropped; otherwise one master that answered is enough.
    return masters.empty() || std::any_of(masters.begin(), masters.end(), [](const auto& master) {
               return master.state == MasterState::Answered;
           });
}

void ServerSearch::runToEnd() {
    for (;;) {
        // The turn comes before the test and the wait, so a search with nothing left to do returns
        // without waiting.
        pump();
        if (finished()) {
            return;
        }
        datagrams_.wait(scheduler_.deadline().value_or(datagrams_.now() + kIdleWait));
    }
}

}  // namespace fd
