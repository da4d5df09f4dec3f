#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/NetAddress.h"
#include "core/services/Datagrams.h"
#include "servers/QueryRequests.h"
#include "servers/ServerFiles.h"
#include "servers/ServerList.h"
#include "servers/ServerReply.h"

namespace fd {

// The pace of the queries. DarkPlaces answers one query a second from one address: asking
// faster loses answers, and asking many servers at once inflates their pings.
struct QueryLimits {
    // Between two queries to one address, and how long one waits for its answer.
    NetTime spacing = std::chrono::milliseconds(1050);
    int retries = 2;
    // The player and rule queries that follow an answer at once.
    NetTime followUpTimeout = std::chrono::milliseconds(1000);
    int followUpRetries = 1;
    // A master list without its end marker ends when the master has been quiet this long.
    NetTime quietEnd = std::chrono::milliseconds(1000);
    size_t inFlight = 64;
    int sendsPerSecond = 200;
    size_t rules = 64;
    // What outside input may make a refresh ask at most: servers, and datagrams of one master.
    size_t servers = 10000;
    int masterDatagrams = 256;
};

enum class MasterState : uint8_t { Resolving, Unresolved, Asking, Answered, NoAnswer, Stopped };

// A master of the Internet source. Its trouble shows here, never as a server row.
struct MasterStatus {
    MasterEntry entry;
    MasterState state = MasterState::Resolving;
    std::string why;  // why its name did not resolve or it could not be asked
    size_t listed = 0;
    Refusal refusal = Refusal::None;  // of the last list datagram it refused, if any
};

// "ghdigital.com:27950: 12 servers", "...: no answer", "...: does not resolve (reason)".
std::string MasterStatusText(const MasterStatus& master);

// A datagram to send now, for the exchange of the scheduler that asks.
struct Outgoing {
    NetAddress to;
    std::string bytes;
    uint32_t exchange = 0;
};

struct RefreshProgress {
    size_t asked = 0;
    size_t answered = 0;
};

// Queries servers and masters and fills the server list, as a state machine: datagrams that
// arrived go in with their time and source, the queries due come out of advance(), and
// deadline() says when advance() is next due. Nothing here waits or reads a clock.
class QueryScheduler {
  public:
    // The seed makes the challenges; ipv6 says whether IPv6 servers can be asked at all.
    QueryScheduler(ServerList& list, uint64_t seed, bool ipv6, QueryLimits limits = {});

    // A new refresh, and a new round of the list; whatever the last one was still asking ends
    // as stop() ends it.
    void beginRefresh();
    // A LAN search datagram to a broadcast or multicast address and a port of LAN.DEF.
    void askLan(const NetAddress& target, ServerGame game);
    // A server a source names; it is asked once in a refresh however many sources name it.
    RowId askServer(const NetAddress& address, ServerSource source, ServerGame game,
                    std::string_view label = {});
    // A server's players and, from a NetQuake server, its rules, asked again now.
    void askDetails(RowId row);
    // A master, before its name resolves, so that the Internet source's state shows it.
    size_t addMaster(const MasterEntry& entry);
    void masterResolved(size_t master, const Resolved& resolved);
    // Ends every query; the servers still unanswered show no answer.
    void stop();
    // Whether stop() ended this refresh before it was over, so its sources named less than
    // they would have.
    bool cutShort() const { return cutShort_; }
    // Takes each of the sources from the rows it did not name in this refresh (rows of another
    // game than the one given apart) and removes the rows no source names, ending their
    // queries first.
    void dropUnnamed(ServerSources sources, ServerGame game);
    // The broadcast addresses of this machine's networks: a master not on loopback may not list
    // them, as it may not list 255.255.255.255.
    void setNetworkBroadcasts(std::vector<NetAddress> broadcasts);

    void received(const Datagram& datagram);
    std::vector<Outgoing> advance(NetTime now);
    // A datagram advance() gave could not be sent: its query ends at once.
    void sendFailed(const Outgoing& outgoing, const std::string& why);
    std::optional<NetTime> deadline() const;
    // Nothing is asked, waited for or being resolved.
    bool finished() const;

    RefreshProgress progress() const;
    const std::vector<MasterStatus>& masters() const { return masters_; }

  private:
    enum class Kind : uint8_t { Server, Lan, Master };
    enum class Step : uint8_t { Probe, Players, Rules };
    struct Attempt {
        NetTime sentAt{};
        std::string challenge;
    };
    // One query under way: to a server (its probe, then for NetQuake its players and rules), a
    // LAN broadcast, or one address of a master.
    struct Exchange {
        Kind kind = Kind::Server;
        NetAddress to;
        RowId row = 0;
        Probe probe = Probe::AllKinds;
        ServerGame game = ServerGame::Unknown;
        Step step = Step::Probe;
        bool details = false;
        bool active = false;
        bool needsSend = true;
        int sends = 0;     // of the current request
        NetTime sentAt{};  // its latest send
        NetTime timeoutAt{};
        std::vector<Attempt> attempts;  // of the probe, each with its own challenge
        int player = 0;
        int players = 0;
        std::string lastRule;
        KeyValues rules;
        std::vector<size_t> masters;  // of this refresh, each asking the same at this address
        bool heard = false;           // a master: a list datagram came, so it ends when quiet
        int datagrams = 0;            // a master's list datagrams so far
        size_t listed = 0;            // and the servers they listed
    };

    uint32_t add(Exchange exchange, bool first);
    void activate(uint32_t id);
    void finish(uint32_t id);
    void giveUp(uint32_t id);
    void expire(NetTime now);
    std::optional<uint32_t> nextToSend(NetTime now);
    std::optional<NetTime> eligibleAt(const Exchange& exchange) const;
    void emit(uint32_t id, NetTime now, std::vector<Outgoing>& out);
    NetTime timeoutOf(const Exchange& exchange) const;
    int triesOf(const Exchange& exchange) const;
    void noteSent(const NetAddress& address, NetTime at);
    NetTime sendsAllowedAt() const;
    void notePaced(NetTime now);
    void forgetOldSends(NetTime now);

    bool onServerReply(uint32_t id, const Decoded<ServerReply>& reply, const Datagram& datagram);
    bool onLanReply(uint32_t id, const Decoded<ServerReply>& reply, const Datagram& datagram);
    void onMasterReply(uint32_t id, const Datagram& datagram);
    void answeredNetQuake(uint32_t id, const NetQuakeServerInfo& info);
    void nextFollowUp(uint32_t id);
    void foundOnLan(uint32_t id, const ServerReply& reply, const Datagram& datagram,
                    NetTime sentAt);
    bool joinMasterQuery(uint32_t id, size_t master);
    void masterAddressDone(size_t master, bool answered);
    bool isNetworkBroadcast(const NetAddress& address) const;
    bool roomFor(const NetAddress& server);
    void removeRows(const std::vector<RowId>& rows);
    const Attempt* attemptWith(const Exchange& exchange, std::string_view challenge) const;
    double pingMs(const Datagram& datagram, NetTime sentAt) const;

    ServerList& list_;
    QueryLimits limits_;
    bool ipv6_;
    std::mt19937_64 challenges_;
    uint32_t nextId_ = 1;
    NetTime nextSendAt_{};
    std::deque<NetTime> recentSends_;  // the times of the last second's worth of sends
    std::unordered_map<uint32_t, Exchange> exchanges_;
    std::deque<uint32_t> queue_;    // waiting for a place among those in flight
    std::vector<uint32_t> active_;  // in flight
    // Keyed by the row's address; each asks where its source named the server.
    std::unordered_map<NetAddress, uint32_t, NetAddressHash> servers_;
    std::unordered_map<NetAddress, uint32_t, NetAddressHash> masterAddresses_;
    // When each address was last sent a query, kept from refresh to refresh.
    std::unordered_map<NetAddress, NetTime, NetAddressHash> lastSent_;
    std::unordered_set<RowId> asked_;
    std::unordered_set<RowId> answered_;
    // The masters of this refresh; those of earlier ones are numbered below the offset.
    std::vector<MasterStatus> masters_;
    size_t masterOffset_ = 0;
    std::vector<int> masterPending_;  // addresses of each master still being asked
    std::vector<NetAddress> networkBroadcasts_;
    bool cutShort_ = false;
};

}  // namespace fd
