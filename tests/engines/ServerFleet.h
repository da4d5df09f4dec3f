#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engines/DatagramLoop.h"
#include "engines/DpmasterStandin.h"
#include "engines/UdpSocket.h"

namespace fd::test {

struct FleetSetup {
    size_t servers = 500;
    double deadShare = 0.10;      // take queries and never answer
    double droppingShare = 0.20;  // of all servers: live ones that lose dropRate of their replies
    double dropRate = 0.05;
    uint32_t seed = 1;  // picks the dead and dropping servers and which replies are lost
    std::chrono::microseconds replyDelay = std::chrono::milliseconds(10);
    std::chrono::milliseconds floodWindow{1000};  // one answer per client address per window
    size_t masterDatagrams = 3;                   // the master's list spans this many
};

struct FleetServer {
    Endpoint address;
    std::string hostname;  // "Fleet server <n>", n from 1
    std::string map;       // e1m1 .. e1m8
    int players = 0;       // 1 to 7 of 8, so no server is empty or full
    bool alive = true;
    bool dropping = false;
};

struct FleetCounts {
    uint64_t queries = 0;  // datagrams received, dead servers' too
    uint64_t answered = 0;
    uint64_t flooded = 0;  // refused: the client's address was answered within the window
    uint64_t dropped = 0;  // replies lost on purpose
};

// Simulated DarkPlaces servers (in the default DP7 protocol) on loopback addresses 127.0.x.y
// from 127.0.1.1, all on one free port, served by one thread: "getinfo [challenge]" and
// "getstatus [challenge]" get infoResponse and statusResponse (players "Player <k>") the reply
// delay after the query reached the kernel, at most one answer per client address per flood window
// (DarkPlaces' flood table, which getinfo and getstatus share); nothing else is answered. A
// dpmaster stand-in lists every server, dead ones too, in masterDatagrams datagrams, for
// "getservers DarkPlaces-Quake 3" with or without options. Each server holds a socket, so the
// process needs that many descriptors.
class ServerFleet {
  public:
    explicit ServerFleet(FleetSetup setup = {});
    ~ServerFleet();
    ServerFleet(const ServerFleet&) = delete;
    ServerFleet& operator=(const ServerFleet&) = delete;

    const FleetSetup& setup() const { return setup_; }
    const std::vector<FleetServer>& servers() const { return servers_; }
    size_t aliveCount() const;
    Endpoint master() const { return master_->ipv4(); }
    FleetCounts counts() const;

  private:
    struct Responder {
        std::mt19937 losses;
        std::unordered_map<std::string, DatagramLoop::Clock::time_point> lastAnswered;
    };

    void chooseKinds();
    void bindAll();
    void receive(size_t server, Datagram&& datagram);
    std::string reply(size_t server, bool status, const std::string& challenge) const;

    FleetSetup setup_;
    std::vector<FleetServer> servers_;
    std::vector<Responder> responders_;  // on the loop's thread
    std::unique_ptr<DatagramLoop> loop_;
    std::unique_ptr<DpmasterStandin> master_;
    std::atomic<uint64_t> queries_{0};
    std::atomic<uint64_t> answered_{0};
    std::atomic<uint64_t> flooded_{0};
    std::atomic<uint64_t> dropped_{0};
};

}  // namespace fd::test
