#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/services/BackgroundWork.h"
#include "core/services/Datagrams.h"
#include "servers/Favourites.h"
#include "servers/QueryScheduler.h"
#include "servers/ServerFiles.h"
#include "servers/ServerList.h"

namespace fd {

// What a refresh asks: the files' entries and the connect history.
struct SearchPlan {
    std::vector<LanPort> lanPorts;
    std::vector<MasterEntry> masters;
    std::vector<Favourite> favourites;
    std::vector<std::string> recent;  // host or host:port, as the connect box keeps them
    // Where a LAN search sends, without ports; nothing: every address LanSearchAddresses names.
    std::optional<std::vector<NetAddress>> lanAddresses;
};

// 255.255.255.255, each interface's broadcast address and 127.255.255.255 (so a server on this
// machine is found too), and ff02::1 on each IPv6 multicast interface where IPv6 is up.
std::vector<NetAddress> LanSearchAddresses(const NetInterfaces& interfaces, bool ipv6);

// A refresh of the server list from its sources: names are resolved in background work, the
// queries run on the datagram service. The window pumps it on socket and timer events;
// programs without a window run it to its end. A refresh that runs to its end takes away the
// servers its sources no longer name; the list holds twice the servers a refresh may ask.
class ServerSearch {
  public:
    // The service must be open.
    ServerSearch(Datagrams& datagrams, BackgroundWork& work, uint64_t seed,
                 QueryLimits limits = {});
    ~ServerSearch();
    ServerSearch(const ServerSearch&) = delete;
    ServerSearch& operator=(const ServerSearch&) = delete;

    ServerList& list() { return list_; }
    QueryScheduler& scheduler() { return scheduler_; }

    // Asks the sources named, for one game or both (Unknown).
    void refresh(const SearchPlan& plan, ServerSources sources, ServerGame game);
    // One turn: see PumpQueries. A window calls it when a socket is readable and when its
    // timer fires; a name resolved in background work turns it too.
    void pump();
    // Runs after every turn, so a window sets its timer to deadline() there and redraws the
    // rows the list has changed.
    void setAfterTurn(std::function<void()> afterTurn) { afterTurn_ = std::move(afterTurn); }
    std::optional<NetTime> deadline() const { return scheduler_.deadline(); }
    // Nothing is asked, waited for or being resolved.
    bool finished() const;
    // For programs without an event loop: turns until finished, waiting on the sockets in
    // between.
    void runToEnd();

  private:
    struct Named {
        std::string label;
        ServerSource source;
        ServerGame game;
        std::vector<uint16_t> ports;  // more than one: one host asked on each
    };
    void askLan(const SearchPlan& plan, ServerGame game);
    bool internetReached() const;
    void askNamed(Named named);
    void askResolved(const Named& named, const Resolved& resolved);
    void resolveMaster(size_t master, const MasterEntry& entry);
    void settle();

    Datagrams& datagrams_;
    BackgroundWork& work_;
    ServerList list_;
    QueryScheduler scheduler_;
    // Gone with this object, so background work finishing later touches nothing.
    std::shared_ptr<bool> alive_;
    std::function<void()> afterTurn_;
    int resolving_ = 0;
    // The rows of one history entry without a port, asked on both games' ports.
    std::vector<std::pair<RowId, RowId>> alternatives_;
    // What the refresh under way asked, once all of it is asked: its sources and game.
    std::optional<std::pair<ServerSources, ServerGame>> refreshed_;
};

}  // namespace fd
