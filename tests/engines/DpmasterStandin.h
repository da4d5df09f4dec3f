#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engines/DatagramLoop.h"
#include "engines/UdpSocket.h"

namespace fd::test {

// A server as a master keeps it.
struct ListedServer {
    Endpoint address;
    std::string game = "DarkPlaces-Quake";
    int protocol = 3;
    int clients = 0;
    int maxClients = 8;
};

struct DpmasterSetup {
    std::string address = "127.0.0.1";  // its IPv4 socket; [::1] on the same port too
    bool ipv6 = true;
    size_t largestDatagram = 1400;  // dpmaster's: 195 IPv4 entries to a getserversResponse
    size_t entriesPerDatagram = 0;  // a tighter limit when not 0, to split a short list
    // Not 0: a hostile master, that answers each list query with this many servers it never
    // listed before, on loopback addresses from 127.10.0.1 and one port nothing held when it
    // began, in place of those listed.
    size_t freshServers = 0;
};

// A DarkPlaces master, written from dpmaster's documented protocol. A server's
// "heartbeat DarkPlaces\n" gets "getinfo <challenge>"; an infoResponse with that challenge,
// a gamename, a protocol, clients and sv_maxclients lists it. "getservers <game> <protocol>
// [empty] [full]" and "getserversExt ... [ipv4] [ipv6]" are answered with the matching servers
// in as many datagrams as the limits need, only the last ending "\EOT\0\0\0"; empty and full
// servers only when asked. Unlike dpmaster it asks again (up to 3 times, 1.1 s apart) when no
// infoResponse comes, since DarkPlaces answers one getinfo a second per address.
class DpmasterStandin {
  public:
    explicit DpmasterStandin(DpmasterSetup setup = {});
    ~DpmasterStandin();

    Endpoint ipv4() const { return loop_.socket(0).local(); }
    std::optional<Endpoint> ipv6() const;
    uint16_t port() const { return ipv4().port; }

    // Lists a server at once, as if it had answered getinfo.
    void list(const ListedServer& server);
    std::vector<ListedServer> listed() const;
    // Waits until a server at that address is listed.
    bool waitForListed(const Endpoint& address, std::chrono::milliseconds timeout) const;

  private:
    struct Pending {
        std::string challenge;
        int asked = 0;
    };

    void receive(size_t socket, Datagram&& datagram);
    void askForInfo(size_t socket, const Endpoint& server);
    void sendGetinfo(size_t socket, const Endpoint& server, const std::string& challenge);
    void takeInfo(const Endpoint& server, const std::string& reply);
    void answerList(size_t socket, const Endpoint& client, const std::string& query);
    std::vector<std::string> listDatagrams(const std::string& header,
                                           const std::vector<ListedServer>& servers) const;
    std::vector<ListedServer> freshServers();

    DpmasterSetup setup_;
    DatagramLoop loop_;
    std::mt19937 random_;
    std::map<std::string, Pending> pending_;  // by server address text, on the loop's thread
    size_t freshListed_ = 0;                  // on the loop's thread
    uint16_t freshPort_ = 0;
    mutable std::mutex mutex_;
    std::vector<ListedServer> listed_;
};

}  // namespace fd::test
