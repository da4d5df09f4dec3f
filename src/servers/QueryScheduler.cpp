/*
 * Paces the queries of a server refresh and decides when each is sent, repeated or given up.
 * Requests become exchanges, held by id in exchanges_, and wait in queue_ until there is a place
 * in active_; servers_ and masterAddresses_ find them by address. The caller keeps calling
 * advance(), which expires overdue exchanges and then hands out the datagrams of at most one, and
 * asks deadline() when to call next. Exchanges leave singly through finish() or all together
 * through stop().
 */
#include "servers/QueryScheduler.h"

#include <algorithm>

#include "servers/DarkPlacesWire.h"
#include "servers/MasterWire.h"
#include "servers/NetQuakeWire.h"

namespace fd {

namespace {

constexpr NetTime kSecond = std::chrono::seconds(1);

}  // namespace

QueryScheduler::QueryScheduler(ServerList& list, uint64_t seed, bool ipv6, QueryLimits limits)
    : list_(list), limits_(limits), ipv6_(ipv6), challenges_(seed) {}

// stop() must come first: it reads answered_ and masters_ before they are emptied, and it may set
// cutShort_, which is then cleared for the new refresh. The send times are left alone, so spacing
// and rate hold across refreshes.
void QueryScheduler::beginRefresh() {
    stop();
    cutShort_ = false;
    list_.beginRound();
    asked_.clear();
    answered_.clear();
    // Read before the clear: after a first refresh with 3 masters the offset becomes 3, so the
    // numbers 0 to 2 are known as old.
    masterOffset_ += masters_.size();
    masters_.clear();
    masterPending_.clear();
}

// Ids run on from refresh to refresh, so a late sendFailed() for an ended exchange finds nothing
// instead of hitting a newer one.
uint32_t QueryScheduler::add(Exchange exchange, bool first) {
    const uint32_t id = nextId_++;
    exchanges_.emplace(id, std::move(exchange));
    if (first) {
        queue_.push_front(id);
    } else {
        queue_.push_back(id);
    }
    return id;
}

// A LAN search has no row and no entry in servers_, so each call adds an exchange, even for a
// target already being asked.
void QueryScheduler::askLan(const NetAddress& target, ServerGame game) {
    Exchange lan;
    lan.kind = Kind::Lan;
    lan.to = target;
    lan.game = game;
    lan.probe = ProbeFor(game, ServerKind::Unknown);
    add(std::move(lan), false);
}

// The row's address, not the one passed in, is the key by which several sources meet at one
// server. If that server has an exchange under way or has already answered, only its row is
// brought up to date.
RowId QueryScheduler::askServer(const NetAddress& address, ServerSource source, ServerGame game,
                                std::string_view label) {
    const RowId row = list_.name(address, source, game, label);
    const NetAddress key = list_.row(row).address;
    const Probe probe = ProbeFor(game, list_.row(row).kind);
    const auto known = servers_.find(key);
    if (known != servers_.end()) {
        Exchange& exchange = exchanges_.at(known->second);
        // An active exchange has already been chosen for sending, so only a queued one can still
        // change: AllKinds narrowed to QuakePair sends two datagrams instead of three.
        if (!exchange.active) {
            exchange.probe = NarrowerProbe(exchange.probe, probe);
        }
        return row;
    }
    if (answered_.count(row) > 0) {
        return row;
    }
    // Asked where the source named it: a server bound to one address of this machine answers
    // there alone, though its row shows loopback.
    const NetAddress to = UnmappedAddress(address);
    // Such a row is silent at once and stays out of asked_, so progress() does not count it.
    if (!to.isV4() && !ipv6_) {
        list_.silent(row);
        return row;
    }
    Exchange server;
    server.to = to;
    server.row = row;
    server.probe = probe;
    servers_[key] = add(std::move(server), false);
    asked_.insert(row);
    list_.asking(row);
    return row;
}

void QueryScheduler::askDetails(RowId row) {
    const ServerRow& server = list_.row(row);
    if (!server.hasAddress) {
        return;
    }
    const auto known = servers_.find(server.address);
    if (known != servers_.end()) {
        exchanges_.at(known->second).details = true;
        return;
    }
    // askServer() returns early for a row in answered_, so without this nothing would be sent.
    answered_.erase(row);
    askServer(server.askedAt, static_cast<ServerSource>(0), server.game);
    // Looked up again because askServer() adds no exchange for an IPv6 address when IPv6 is off.
    const auto added = servers_.find(server.address);
    if (added != servers_.end()) {
        exchanges_.at(added->second).details = true;
    }
}

void QueryScheduler::stop() {
    // Set only if something was still open; stopping a refresh that is over leaves the flag as it
    // was.
    if (!finished()) {
        cutShort_ = true;
    }
    // A server that has answered may still be waiting for players or rules; its row must not turn
    // silent.
    for (auto& [id, exchange] : exchanges_) {
        if (exchange.kind == Kind::Server && answered_.count(exchange.row) == 0) {
            list_.silent(exchange.row);
        }
    }
    // A master left in Resolving would keep finished() false even with no exchange left.
    for (MasterStatus& master : masters_) {
        if (master.state == MasterState::Resolving || master.state == MasterState::Asking) {
            master.state = MasterState::Stopped;
        }
    }
    exchanges_.clear();
    queue_.clear();
    active_.clear();
    servers_.clear();
    masterAddresses_.clear();
}

void QueryScheduler::dropUnnamed(ServerSources sources, ServerGame game) {
    removeRows(list_.dropUnnamed(sources, game));
}

// A server from outside gets a row when it has one or the list has room; a full list gives up
// the rows named before this refresh for it.
bool QueryScheduler::roomFor(const NetAddress& server) {
    if (!list_.full() || list_.find(server)) {
        return true;
    }
    removeRows(list_.staleRows());
    // Checked again, as there may have been no stale rows to give up.
    return !list_.full();
}

// The exchanges must end before their rows go, because finish() looks up the row's address to
// clear servers_.
void QueryScheduler::removeRows(const std::vector<RowId>& rows) {
    if (rows.empty()) {
        return;
    }
    const std::unordered_set<RowId> gone(rows.begin(), rows.end());
    // Ids are gathered first, since finish() erases from exchanges_ and would upset a loop over
    // it.
    std::vector<uint32_t> ending;
    for (const auto& [id, exchange] : exchanges_) {
        if (exchange.kind == Kind::Server && gone.count(exchange.row) > 0) {
            ending.push_back(id);
        }
    }
    for (uint32_t id : ending) {
        finish(id);
    }
    for (RowId row : rows) {
        asked_.erase(row);
        answered_.erase(row);
        list_.remove(row);
    }
}

// Taking the id out of queue_ is left to the caller, so that it never waits and flies at once.
void QueryScheduler::activate(uint32_t id) {
    exchanges_.at(id).active = true;
    active_.push_back(id);
}

// Takes the exchange out of each container that holds its id; an id already gone is ignored.
void QueryScheduler::finish(uint32_t id) {
    const auto found = exchanges_.find(id);
    if (found == exchanges_.end()) {
        return;
    }
    const Exchange& exchange = found->second;
    auto unindex = [id](auto& index, const NetAddress& key) {
        const auto indexed = index.find(key);
        // An entry that belongs to another exchange under the same address stays.
        if (indexed != index.end() && indexed->second == id) {
            index.erase(indexed);
        }
    };
    if (exchange.kind == Kind::Master) {
        unindex(masterAddresses_, exchange.to);
    } else if (exchange.kind == Kind::Server) {
        unindex(servers_, list_.row(exchange.row).address);
    }
    active_.erase(std::remove(active_.begin(), active_.end(), id), active_.end());
    queue_.erase(std::remove(queue_.begin(), queue_.end(), id), queue_.end());
    // Erased last, because the reference used above points into this entry.
    exchanges_.erase(found);
}

// What silence means depends on the step: an unanswered probe turns the row silent, missing rules
// hand over those gathered so far, and missing players leave the row alone. Each master sharing
// the exchange is told whether a list was heard.
void QueryScheduler::giveUp(uint32_t id) {
    const Exchange& exchange = exchanges_.at(id);
    if (exchange.kind == Kind::Server) {
        if (exchange.step == Step::Probe && answered_.count(exchange.row) == 0) {
            list_.silent(exchange.row);
        } else if (exchange.step == Step::Rules) {
            list_.rulesAnswered(exchange.row, exchange.rules);
        }
    } else if (exchange.kind == Kind::Master) {
        for (size_t master : exchange.masters) {
            masterAddressDone(master, exchange.heard);
        }
    }
    finish(id);
}

// A probe waits as long as the spacing, so its timeout and the earliest time for its retry fall
// together.
NetTime QueryScheduler::timeoutOf(const Exchange& exchange) const {
    if (exchange.kind == Kind::Master && exchange.heard) {
        return limits_.quietEnd;
    }
    return exchange.step == Step::Probe ? limits_.spacing : limits_.followUpTimeout;
}

// The first send counts as a try. By default a probe has 3: sent at 0 ms, it goes again at 1050
// and 2100 and is given up at 3150, if pacing adds no delay.
int QueryScheduler::triesOf(const Exchange& exchange) const {
    return 1 + (exchange.step == Step::Probe ? limits_.retries : limits_.followUpRetries);
}

void QueryScheduler::expire(NetTime now) {
    // A copy, because giveUp() removes ids from active_ during the loop.
    const std::vector<uint32_t> active = active_;
    for (uint32_t id : active) {
        Exchange& exchange = exchanges_.at(id);
        // An exchange still waiting to send has no running timeout; emit() sets a new one.
        if (exchange.needsSend || now < exchange.timeoutAt) {
            continue;
        }
        // A master that was heard is not asked again: its silence means that the list is over.
        if (exchange.heard || exchange.sends >= triesOf(exchange)) {
            giveUp(id);
        } else {
            exchange.needsSend = true;
        }
    }
}

// An empty result means that the address imposes no wait. The overall rate is not considered here;
// advance() and deadline() apply it.
std::optional<NetTime> QueryScheduler::eligibleAt(const Exchange& exchange) const {
    // Follow-ups come at once; a probe waits its turn at the address.
    if (exchange.step != Step::Probe || exchange.kind == Kind::Master) {
        return std::nullopt;
    }
    const auto last = lastSent_.find(exchange.to);
    if (last == lastSent_.end()) {
        return std::nullopt;
    }
    return last->second + limits_.spacing;
}

// Follow-ups and masters first, as they are answers already coming in; then servers not yet
// asked, so that every server hears its first query soonest; retries last. A retry waiting
// keeps its place in flight, so when the places are full the retries go.
std::optional<uint32_t> QueryScheduler::nextToSend(NetTime now) {
    auto ready = [&](const Exchange& exchange) {
        const std::optional<NetTime> at = eligibleAt(exchange);
        return exchange.needsSend && (!at || *at <= now);
    };
    auto isRetry = [](const Exchange& exchange) {
        return exchange.kind != Kind::Master && exchange.step == Step::Probe;
    };
    for (uint32_t id : active_) {
        const Exchange& exchange = exchanges_.at(id);
        if (ready(exchange) && !isRetry(exchange)) {
            return id;
        }
    }
    if (active_.size() < limits_.inFlight) {
        // An address asked moments ago waits without holding up the others behind it.
        for (auto it = queue_.begin(); it != queue_.end(); ++it) {
            Exchange& exchange = exchanges_.at(*it);
            if (ready(exchange)) {
                // The id is copied before the erase, which invalidates the iterator, and the loop
                // ends at once.
                const uint32_t id = *it;
                queue_.erase(it);
                activate(id);
                return id;
            }
        }
    }
    // Ready follow-ups and masters were returned by the first loop, so only probes can match here.
    for (uint32_t id : active_) {
        if (ready(exchanges_.at(id))) {
            return id;
        }
    }
    return std::nullopt;
}

// Keeps the later time, so an older one cannot shorten the spacing.
void QueryScheduler::noteSent(const NetAddress& address, NetTime at) {
    NetTime& last = lastSent_[address];
    last = std::max(last, at);
}

void QueryScheduler::emit(uint32_t id, NetTime now, std::vector<Outgoing>& out) {
    Exchange& exchange = exchanges_.at(id);
    std::vector<std::string> datagrams;
    // A master gets its list query whatever step its exchange holds.
    switch (exchange.kind == Kind::Master ? Step::Probe : exchange.step) {
        case Step::Probe:
            if (exchange.kind == Kind::Master) {
                // The masters sharing an exchange ask the same, so the first one's entry serves
                // for all.
                const MasterEntry& entry = masters_.at(exchange.masters.front()).entry;
                datagrams.push_back(
                    entry.kind == MasterKind::Quake2Master
                        ? EncodeQuake2MasterQuery()
                        : EncodeGetServers(entry.gameName, kDarkPlacesProtocol, ipv6_)
                              .value_or(std::string()));
            } else {
                // Each try has its own challenge, stored with its send time, so that an answer can
                // be matched to the try it belongs to.
                Attempt attempt{now, ChallengeFromNumber(challenges_())};
                datagrams = ProbeDatagrams(exchange.probe, attempt.challenge);
                exchange.attempts.push_back(std::move(attempt));
            }
            break;
        case Step::Players:
            datagrams.push_back(EncodePlayerInfoRequest(static_cast<uint8_t>(exchange.player)));
            break;
        case Step::Rules:
            datagrams.push_back(EncodeRuleInfoRequest(exchange.lastRule).value_or(std::string()));
            break;
    }
    ++exchange.sends;
    exchange.sentAt = now;
    exchange.needsSend = false;
    exchange.timeoutAt = now + timeoutOf(exchange);
    noteSent(exchange.to, now);
    // All datagrams of a probe leave together and count as one send, both for the tries and for
    // the rate.
    for (std::string& bytes : datagrams) {
        out.push_back(Outgoing{exchange.to, std::move(bytes), id});
    }
}

// The later of the grid and the one-second window. At 200 sends a second, if the oldest of the
// last 200 went at 0 ms, the next must wait until 1000 ms, even if the grid allows it sooner.
NetTime QueryScheduler::sendsAllowedAt() const {
    const size_t most = static_cast<size_t>(limits_.sendsPerSecond);
    if (recentSends_.size() < most) {
        return nextSendAt_;
    }
    return std::max(nextSendAt_, recentSends_[recentSends_.size() - most] + kSecond);
}

// The sends keep to a grid of even steps, so a wake-up a little late does not push back every
// send after it; one later than the slack gives up its lost time. Besides, no second holds
// more sends than the rate.
void QueryScheduler::notePaced(NetTime now) {
    // The rate must be above zero, as it divides here. At 200 a second the step is 5 ms and the
    // slack 1 ms: with a send due at 100 ms, one made at 101 sets the next to 105, but one made at
    // 103 sets it to 108.
    const NetTime step = kSecond / limits_.sendsPerSecond;
    const NetTime slack = step / 5;
    nextSendAt_ = (now - nextSendAt_ <= slack ? nextSendAt_ : now) + step;
    recentSends_.push_back(now);
    while (recentSends_.size() > static_cast<size_t>(limits_.sendsPerSecond)) {
        recentSends_.pop_front();
    }
}

// An address last asked longer ago than the spacing needs no memory of it.
void QueryScheduler::forgetOldSends(NetTime now) {
    // With the default limits the sweep starts above 20000 addresses, so a smaller map is not
    // walked on each call.
    if (lastSent_.size() <= 2 * limits_.servers) {
        return;
    }
    for (auto it = lastSent_.begin(); it != lastSent_.end();) {
        // The same comparison as in nextToSend(), so an entry dropped here could no longer have
        // held back a probe.
        it = it->second + limits_.spacing <= now ? lastSent_.erase(it) : std::next(it);
    }
}

std::vector<Outgoing> QueryScheduler::advance(NetTime now) {
    // Runs even when the rate forbids a send, and before the choice below, so that a timeout has
    // already freed its place or become a retry.
    expire(now);
    forgetOldSends(now);
    std::vector<Outgoing> out;
    if (now < sendsAllowedAt()) {
        return out;
    }
    if (const std::optional<uint32_t> id = nextToSend(now)) {
        emit(*id, now, out);
        notePaced(now);
    }
    return out;
}

// Applies the same rules as advance(), so the caller wakes when something can happen. The time may
// already have passed, which means that advance() is due now.
std::optional<NetTime> QueryScheduler::deadline() const {
    std::optional<NetTime> next;
    auto consider = [&next](NetTime at) {
        if (!next || at < *next) {
            next = at;
        }
    };
    std::optional<NetTime> sendable;
    const NetTime allowed = sendsAllowedAt();
    auto wantsSend = [&](const Exchange& exchange) {
        // Spacing and rate must both allow the send, so the later time counts: an address free at
        // 1050 ms under a rate free at 5 ms gives 1050.
        const NetTime at = std::max(eligibleAt(exchange).value_or(allowed), allowed);
        if (!sendable || at < *sendable) {
            sendable = at;
        }
    };
    for (uint32_t id : active_) {
        const Exchange& exchange = exchanges_.at(id);
        if (exchange.needsSend) {
            wantsSend(exchange);
        } else {
            consider(exchange.timeoutAt);
        }
    }
    // With the places full a queued exchange cannot start, and its time would only wake the caller
    // for nothing.
    if (active_.size() < limits_.inFlight) {
        for (uint32_t id : queue_) {
            wantsSend(exchanges_.at(id));
            // No send can come before the allowed time, so the rest of the queue cannot improve on
            // it.
            if (*sendable <= allowed) {
                break;
            }
        }
    }
    if (sendable) {
        consider(*sendable);
    }
    return next;
}

// A master being resolved may have no exchange yet, so it is checked apart.
bool QueryScheduler::finished() const {
    return exchanges_.empty() &&
           std::none_of(masters_.begin(), masters_.end(), [](const MasterStatus& master) {
               return master.state == MasterState::Resolving;
           });
}

RefreshProgress QueryScheduler::progress() const {
    return RefreshProgress{asked_.size(), answered_.size()};
}

// One failed datagram ends the whole exchange without a retry. If others of the same probe fail
// too, the later calls find no exchange and do nothing.
void QueryScheduler::sendFailed(const Outgoing& outgoing, const std::string& why) {
    const auto found = exchanges_.find(outgoing.exchange);
    if (found == exchanges_.end()) {
        return;
    }
    for (size_t master : found->second.masters) {
        // The first reason is kept when several addresses of a master fail.
        if (masters_.at(master).why.empty()) {
            masters_.at(master).why = why;
        }
    }
    // Makes giveUp() report the masters as not answered at this address.
    found->second.heard = false;
    giveUp(outgoing.exchange);
}

}  // namespace fd
