/*
 * Matches each arriving datagram to the query it answers and moves that query on. received() tries
 * a master at the sender's address, then the server asked there, then the active LAN searches; the
 * last two share one decoded reply. A handler returns true once the datagram is used and false to
 * let the next one try. A NetQuake server info starts a chain of player queries, one at a time,
 * then rules if details were asked. foundOnLan() turns an answer to a broadcast into a row and can
 * start the same chain.
 */
#include "servers/QueryScheduler.h"

#include <variant>

namespace fd {

namespace {

// What a datagram says when a reply of its kind was asked for.
bool ignorable(Refusal refusal, Probe probe) {
    // A datagram of no kind asked, or a Quake II message where status was one of several
    // queries, is not the server's answer.
    return refusal == Refusal::UnknownReply ||
           (refusal == Refusal::NotStatusReply && probe != Probe::Quake2Status);
}

}  // namespace

// The arrival time comes from the datagram, so time it spent waiting to be handled is not counted
// as ping.
double QueryScheduler::pingMs(const Datagram& datagram, NetTime sentAt) const {
    return std::chrono::duration<double, std::milli>(datagram.received - sentAt).count();
}

const QueryScheduler::Attempt* QueryScheduler::attemptWith(const Exchange& exchange,
                                                           std::string_view challenge) const {
    // The challenge tells which send a reply belongs to. If a second query went out before the
    // first was answered, the ping is still measured from the first.
    for (const Attempt& attempt : exchange.attempts) {
        if (attempt.challenge == challenge) {
            return &attempt;
        }
    }
    return nullptr;
}

void QueryScheduler::received(const Datagram& datagram) {
    const auto master = masterAddresses_.find(datagram.from);
    if (master != masterAddresses_.end()) {
        // Once a master's query is over, its late datagrams are dropped here and not tried as
        // server replies.
        if (exchanges_.at(master->second).active) {
            onMasterReply(master->second, datagram);
        }
        return;
    }
    std::optional<uint32_t> server;
    const auto found = servers_.find(list_.rowAddress(datagram.from));
    if (found != servers_.end()) {
        const Exchange& exchange = exchanges_.at(found->second);
        // The lookup goes by the row's address, but the sender must be the very address asked, and
        // a query must have gone out: nothing can answer before that.
        if (exchange.sends > 0 && exchange.to == datagram.from) {
            server = found->second;
        }
    }
    std::vector<uint32_t> lan;
    for (uint32_t id : active_) {
        const Exchange& exchange = exchanges_.at(id);
        // Servers answer a broadcast from their own hosts, so only the port and the address family
        // can be compared.
        if (exchange.kind == Kind::Lan && exchange.to.port == datagram.from.port &&
            exchange.to.family == datagram.from.family) {
            lan.push_back(id);
        }
    }
    if (!server && lan.empty()) {
        return;
    }
    const Decoded<ServerReply> reply = DecodeReply(datagram.bytes);
    if (server && onServerReply(*server, reply, datagram)) {
        return;
    }
    for (uint32_t id : lan) {
        // The first search to accept the reply ends the loop, so one datagram is not counted for
        // two searches.
        if (onLanReply(id, reply, datagram)) {
            return;
        }
    }
}

bool QueryScheduler::onServerReply(uint32_t id, const Decoded<ServerReply>& reply,
                                   const Datagram& datagram) {
    Exchange& exchange = exchanges_.at(id);
    if (!reply) {
        // The query stays open here, as the real answer may still come; other refusals mark the
        // row and end it.
        if (ignorable(reply.refusal(), exchange.probe)) {
            return false;
        }
        list_.refused(exchange.row, reply.refusal());
        finish(id);
        return true;
    }
    const RowId row = exchange.row;
    const bool probing = exchange.step == Step::Probe;
    const NetTime sentAt = exchange.sentAt;
    if (const auto* status = std::get_if<DarkPlacesReply>(&*reply)) {
        // Also while NetQuake's follow-ups run: a server answering both kinds is DarkPlaces.
        const Attempt* attempt = attemptWith(exchange, status->challenge());
        // Without a challenge from one of this exchange's attempts, the reply cannot be tied to a
        // query and is left alone.
        if (!AsksDarkPlaces(exchange.probe) || attempt == nullptr) {
            return false;
        }
        list_.answered(row, *status, pingMs(datagram, attempt->sentAt));
        list_.answeredFrom(row, datagram.from);
        answered_.insert(row);
        finish(id);
        return true;
    }
    if (const auto* info = std::get_if<NetQuakeServerInfo>(&*reply)) {
        // A second copy of the info arrives after the step has moved on; accepting it would
        // restart the player queries from 0.
        if (!probing || !AsksNetQuake(exchange.probe)) {
            return false;
        }
        list_.answered(row, *info, pingMs(datagram, sentAt));
        list_.answeredFrom(row, datagram.from);
        answered_.insert(row);
        answeredNetQuake(id, *info);
        return true;
    }
    if (const auto* status = std::get_if<Quake2Status>(&*reply)) {
        if (!probing || !AsksQuake2(exchange.probe)) {
            return false;
        }
        list_.answered(row, *status, pingMs(datagram, sentAt));
        list_.answeredFrom(row, datagram.from);
        answered_.insert(row);
        finish(id);
        return true;
    }
    if (const auto* player = std::get_if<NetQuakePlayerInfo>(&*reply)) {
        // Only the awaited index counts: a late copy of player 2 while player 3 is asked for
        // changes nothing.
        if (exchange.step != Step::Players || player->index != exchange.player) {
            return false;
        }
        list_.playerAnswered(row, *player);
        list_.pingSample(row, pingMs(datagram, sentAt));
        // This has to come before nextFollowUp(), which compares it with the player count: with 2
        // players, indexes 0 and 1 are asked, and 2 ends the step.
        ++exchange.player;
        nextFollowUp(id);
        return true;
    }
    if (const auto* rule = std::get_if<NetQuakeRuleInfo>(&*reply)) {
        // A late copy of the rule answered last is no answer to the request after it.
        if (exchange.step != Step::Rules ||
            (!rule->end && !exchange.rules.empty() && rule->name == exchange.lastRule)) {
            return false;
        }
        list_.pingSample(row, pingMs(datagram, sentAt));
        // A server naming a rule a second time would go round in circles: its rules end there.
        const bool repeated = !rule->end && exchange.rules.find(rule->name).has_value();
        if (!rule->end && !repeated) {
            exchange.rules.add(rule->name, rule->value);
            exchange.lastRule = rule->name;
        }
        // The rules end at the server's end mark, at a repeated name or at the limit. The list
        // gets them together here, so rules gathered so far are kept in the last two cases as
        // well.
        if (rule->end || repeated || exchange.rules.size() >= limits_.rules) {
            list_.rulesAnswered(row, exchange.rules);
            finish(id);
        } else {
            nextFollowUp(id);
        }
        return true;
    }
    return false;
}

void QueryScheduler::answeredNetQuake(uint32_t id, const NetQuakeServerInfo& info) {
    Exchange& exchange = exchanges_.at(id);
    exchange.step = Step::Players;
    exchange.player = 0;
    // The server's own count sets how many players are asked for; with 0, nextFollowUp() goes
    // straight to the rules or the end.
    exchange.players = info.players;
    nextFollowUp(id);
}

// The next player query, then the rules when the details are asked, then the end.
void QueryScheduler::nextFollowUp(uint32_t id) {
    Exchange& exchange = exchanges_.at(id);
    if (exchange.step == Step::Players && exchange.player >= exchange.players) {
        if (!exchange.details) {
            finish(id);
            return;
        }
        exchange.step = Step::Rules;
        // An empty last name makes the next request ask for the first rule.
        exchange.lastRule.clear();
        exchange.rules = KeyValues();
    }
    // Each follow-up starts its own count of sends, so tries spent on the one before do not count
    // against it.
    exchange.sends = 0;
    exchange.needsSend = true;
}

bool QueryScheduler::onLanReply(uint32_t id, const Decoded<ServerReply>& reply,
                                const Datagram& datagram) {
    // A broken reply to a broadcast cannot show it answered this search: it names no row.
    if (!reply) {
        return false;
    }
    const Exchange& exchange = exchanges_.at(id);
    if (const auto* status = std::get_if<DarkPlacesReply>(&*reply)) {
        const Attempt* attempt = attemptWith(exchange, status->challenge());
        if (!AsksDarkPlaces(exchange.probe) || attempt == nullptr) {
            return false;
        }
        foundOnLan(id, *reply, datagram, attempt->sentAt);
        return true;
    }
    // Only a server info or a status can announce a server; player and rule replies answer no
    // broadcast.
    const bool asked =
        (std::holds_alternative<NetQuakeServerInfo>(*reply) && AsksNetQuake(exchange.probe)) ||
        (std::holds_alternative<Quake2Status>(*reply) && AsksQuake2(exchange.probe));
    if (!asked) {
        return false;
    }
    // These replies carry no challenge, so the ping is taken from the search's latest send.
    foundOnLan(id, *reply, datagram, exchange.sentAt);
    return true;
}

void QueryScheduler::foundOnLan(uint32_t id, const ServerReply& reply, const Datagram& datagram,
                                NetTime sentAt) {
    const ServerGame game = exchanges_.at(id).game;
    const std::optional<RowId> known = list_.find(datagram.from);
    // The server limit stops only those not asked yet; one already asked can still be updated when
    // the limit is reached. roomFor() applies to both.
    if (((!known || asked_.count(*known) == 0) && asked_.size() >= limits_.servers) ||
        !roomFor(datagram.from)) {
        return;
    }
    const RowId row = list_.name(datagram.from, kLanSource, game);
    // The row's address may differ from the sender's, so the send is noted for both.
    const NetAddress to = list_.row(row).address;
    list_.answeredFrom(row, datagram.from);
    // The broadcast was a query to this server too, for the pace of the next one.
    noteSent(datagram.from, sentAt);
    noteSent(to, sentAt);
    const double ping = pingMs(datagram, sentAt);
    // A server that has answered before, perhaps to another search, adds a ping sample only: its
    // data stays and no second chain starts.
    if (answered_.count(row) > 0) {
        list_.pingSample(row, ping);
        return;
    }
    asked_.insert(row);
    answered_.insert(row);
    std::visit(
        [&](const auto& each) {
            using T = std::decay_t<decltype(each)>;
            // visit compiles this body for each kind of reply, so the test must be at compile time
            // to keep the other kinds out of the answered() call.
            if constexpr (std::is_same_v<T, DarkPlacesReply> || std::is_same_v<T, Quake2Status> ||
                          std::is_same_v<T, NetQuakeServerInfo>) {
                list_.answered(row, each, ping);
            }
        },
        reply);
    // A query of this server that has not gone out yet is answered already.
    const auto queued = servers_.find(to);
    // A query that is already active is left to run its course.
    if (queued != servers_.end() && !exchanges_.at(queued->second).active) {
        finish(queued->second);
    }
    const auto* info = std::get_if<NetQuakeServerInfo>(&reply);
    // Only NetQuake needs follow-ups, and a server that still has an entry in servers_ gets no
    // second exchange.
    if (info == nullptr || servers_.count(to) > 0) {
        return;
    }
    Exchange players;
    // The queries go to the address that replied, while servers_ is keyed by the row's address;
    // received() relies on both to match the answers.
    players.to = datagram.from;
    players.row = row;
    players.probe = Probe::NetQuakeInfo;
    const uint32_t follow = add(std::move(players), true);
    servers_[to] = follow;
    // The info is already in hand, so the new exchange skips the probe and starts with the
    // players.
    answeredNetQuake(follow, *info);
}

}  // namespace fd
