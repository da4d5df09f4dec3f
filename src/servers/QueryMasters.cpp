/*
 * Follows each master of a refresh from its name to its list: it is added, resolved, asked at each
 * usable address, and the servers it lists are queued for queries of their own. Masters that share
 * an address share one Exchange, and its replies update them all. masterPending_ counts a master's
 * addresses still open; at zero without a reply the master becomes NoAnswer.
 */
#include "servers/QueryScheduler.h"

#include <algorithm>

#include "servers/HostPort.h"
#include "servers/MasterWire.h"

namespace fd {

std::string MasterStatusText(const MasterStatus& master) {
    std::string text = FormatHostPort(master.entry.address) + ": ";
    switch (master.state) {
        case MasterState::Resolving:
            return text + "resolving";
        case MasterState::Unresolved:
            return text + "does not resolve (" + master.why + ")";
        case MasterState::Asking:
            return text + "asking";
        case MasterState::Answered:
            text += std::to_string(master.listed) + (master.listed == 1 ? " server" : " servers");
            if (master.refusal != Refusal::None) {
                text += std::string(", a list refused: ") + RefusalText(master.refusal);
            }
            return text;
        case MasterState::NoAnswer:
            return text + (master.why.empty() ? "no answer" : "no answer (" + master.why + ")");
        case MasterState::Stopped:
            return text + "stopped";
    }
    return text;
}

// masters_ and masterPending_ grow together and share an index. The returned number adds
// masterOffset_ to it, and masterResolved() takes it off again.
size_t QueryScheduler::addMaster(const MasterEntry& entry) {
    MasterStatus master;
    master.entry = entry;
    masters_.push_back(master);
    masterPending_.push_back(0);
    return masterOffset_ + masters_.size() - 1;
}

void QueryScheduler::masterResolved(size_t number, const Resolved& resolved) {
    // A number outside the present list is ignored. The lower bound is tested first, so the
    // subtraction cannot wrap.
    if (number < masterOffset_ || number - masterOffset_ >= masters_.size()) {
        return;
    }
    const size_t master = number - masterOffset_;
    MasterStatus& status = masters_[master];
    // Only the first result for a master counts; a second one would queue its addresses again.
    if (status.state != MasterState::Resolving) {
        return;
    }
    if (!resolved.error.empty() || resolved.addresses.empty()) {
        status.state = MasterState::Unresolved;
        status.why = resolved.error;
        return;
    }
    status.state = MasterState::Asking;
    bool askedForAnotherGame = false;
    for (const NetAddress& address : resolved.addresses) {
        if (!address.isV4() && !ipv6_) {
            continue;
        }
        const auto asked = masterAddresses_.find(address);
        if (asked != masterAddresses_.end()) {
            // The join stands left of the || so that it runs for each address; the other way
            // round, one mismatch would skip all later joins.
            askedForAnotherGame = !joinMasterQuery(asked->second, master) || askedForAnotherGame;
            continue;
        }
        Exchange exchange;
        exchange.kind = Kind::Master;
        exchange.to = address;
        exchange.masters = {master};
        // Recording the address here lets received() route its datagrams to this exchange and lets
        // a later master join it.
        masterAddresses_[address] = add(std::move(exchange), true);
        ++masterPending_[master];
    }
    // Nothing was queued or joined. If some addresses were skipped as IPv6 and another belongs to
    // a different game, the game is the reason shown.
    if (masterPending_[master] == 0) {
        status.state = MasterState::NoAnswer;
        status.why =
            askedForAnotherGame ? "its address is asked for another game" : "no IPv4 address";
    }
}

// Another master of this refresh asks the same at this address (the same master under two
// names): one query and its list serve both. A list for another game would be no list of its.
bool QueryScheduler::joinMasterQuery(uint32_t id, size_t master) {
    Exchange& exchange = exchanges_.at(id);
    // Comparing with the first master is enough, since each one that joined had to match it.
    const MasterEntry& asking = masters_.at(exchange.masters.front()).entry;
    MasterStatus& joining = masters_.at(master);
    if (asking.kind != joining.entry.kind || asking.gameName != joining.entry.gameName) {
        return false;
    }
    exchange.masters.push_back(master);
    ++masterPending_.at(master);
    // The newcomer catches up on servers already counted: if 40 were listed before it joined, it
    // starts with those 40 and then counts along with the others.
    joining.listed += exchange.listed;
    if (exchange.heard) {
        joining.state = MasterState::Answered;
    }
    return true;
}

void QueryScheduler::setNetworkBroadcasts(std::vector<NetAddress> broadcasts) {
    networkBroadcasts_ = std::move(broadcasts);
}

void QueryScheduler::masterAddressDone(size_t master, bool answered) {
    MasterStatus& status = masters_.at(master);
    if (answered) {
        status.state = MasterState::Answered;
    }
    // One answered address is enough: the state is then no longer Asking, and silence from the
    // remaining addresses does not undo it.
    if (--masterPending_.at(master) == 0 && status.state == MasterState::Asking) {
        status.state = MasterState::NoAnswer;
    }
}

bool QueryScheduler::isNetworkBroadcast(const NetAddress& address) const {
    // Unmapping first lets an IPv4-mapped address match a broadcast address held in IPv4 form.
    const NetAddress asked = UnmappedAddress(address);
    return std::any_of(networkBroadcasts_.begin(), networkBroadcasts_.end(),
                       [&asked](const NetAddress& broadcast) { return broadcast.sameHost(asked); });
}

void QueryScheduler::onMasterReply(uint32_t id, const Datagram& datagram) {
    Exchange& exchange = exchanges_.at(id);
    const bool quake2 =
        masters_.at(exchange.masters.front()).entry.kind == MasterKind::Quake2Master;
    const Decoded<MasterList> list =
        quake2 ? DecodeQuake2MasterList(datagram.bytes) : DecodeDpmasterList(datagram.bytes);
    // Any datagram shows the master is there; the list ends when it has been quiet a second.
    exchange.heard = true;
    // Each datagram moves the deadline on from its arrival, so a list in many parts stays open
    // while the gaps are short.
    exchange.timeoutAt = datagram.received + limits_.quietEnd;
    for (size_t master : exchange.masters) {
        masters_.at(master).state = MasterState::Answered;
        if (!list) {
            masters_.at(master).refusal = list.refusal();
        }
    }
    // The count includes this datagram: with a limit of 10, the eleventh closes the exchange and
    // its servers are not used.
    if (++exchange.datagrams > limits_.masterDatagrams) {
        giveUp(id);
        return;
    }
    // A refused datagram leaves the exchange open, so a later good one can still add servers.
    if (!list) {
        return;
    }
    const bool onLoopback = IsLoopback(exchange.to);
    const ServerGame game = quake2 ? ServerGame::Quake2 : ServerGame::Quake;
    for (const NetAddress& server : list->servers) {
        // asked_ is not kept per master, so the limit holds across all of them. Leaving the loop
        // still lets the end marker below be handled.
        if (asked_.size() >= limits_.servers) {
            break;
        }
        if (IsListedServerUsable(server, onLoopback) &&
            (onLoopback || !isNetworkBroadcast(server)) && (server.isV4() || ipv6_) &&
            roomFor(server)) {
            // The exchange keeps its own count for masters that join later.
            ++exchange.listed;
            for (size_t master : exchange.masters) {
                ++masters_.at(master).listed;
            }
            askServer(server, kInternetSource, game);
        }
    }
    // The end marker closes the query at once, without the quiet wait.
    if (list->end) {
        giveUp(id);
    }
}

}  // namespace fd
