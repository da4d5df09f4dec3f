#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "engines/DatagramLoop.h"
#include "engines/InfoText.h"
#include "engines/UdpSocket.h"

namespace fd::test {

struct Quake2Player {
    int frags = 0;
    int ping = 0;
    std::string name;
};

struct Quake2ServerSetup {
    // The server's info string, in order; add {"needpass", "1"} for a password server.
    InfoPairs info = {
        {"mapname", "q2dm1"},
        {"gamedate", "Nov 30 1997"},
        {"gamename", "baseq2"},
        {"maxclients", "8"},
        {"timelimit", "20"},
        {"fraglimit", "25"},
        {"dmflags", "16"},
        {"deathmatch", "1"},
        {"version", "3.20 x86 Nov 30 1997 Linux"},
        {"hostname", "Q2 Stand-in"},
        {"cheats", "0"},
        {"protocol", "34"},
    };
    std::vector<Quake2Player> players = {{12, 48, "Grunt"}, {3, 112, "Slipgate Sam"}};
    std::string address = "127.0.0.1";
};

// A Quake II server's out-of-band answers as the released source gives them (server/sv_main.c):
// "status" -> "print\n" + the info string + "\n" + one line a player, `<frags> <ping> "<name>"`
// (as many as fit in 1384 bytes); "info 34" -> "info\n" + "%16s %8s %2i/%2i\n" of hostname,
// map, players and maxclients ("<hostname>: wrong version\n" for another protocol, nothing
// when maxclients is 1); "ping" -> "ack". On a free port of its address.
class Quake2ServerStandin {
  public:
    explicit Quake2ServerStandin(Quake2ServerSetup setup = {});
    ~Quake2ServerStandin();

    Endpoint address() const { return loop_.socket(0).local(); }
    // The info string and the player lines, as "status" and a heartbeat carry them.
    std::string statusText() const;
    // "heartbeat\n" + the status text to a master, from the server's port.
    void heartbeat(const Endpoint& master);
    // "shutdown", which takes it off a master's list.
    void shutdown(const Endpoint& master);

  private:
    void receive(const Datagram& datagram);
    std::string infoValue(const std::string& key) const;

    Quake2ServerSetup setup_;
    DatagramLoop loop_;
};

// A Quake II master: servers' "heartbeat\n..." lists them and "shutdown" takes them off;
// "ping" -> "ack"; a browser's "query\n\0" (no prefix) -> "\xFF\xFF\xFF\xFFservers " + 6-byte
// entries (address and port, big-endian), several datagrams when long, with no end mark.
class Quake2MasterStandin {
  public:
    // entriesPerDatagram 0: as many as fit in 1400 bytes.
    explicit Quake2MasterStandin(const std::string& address = "127.0.0.1",
                                 size_t entriesPerDatagram = 0);
    ~Quake2MasterStandin();

    Endpoint address() const { return loop_.socket(0).local(); }
    void list(const Endpoint& server);
    std::vector<Endpoint> listed() const;
    bool waitForListed(const Endpoint& server, std::chrono::milliseconds timeout) const;

  private:
    void receive(const Datagram& datagram);
    void unlist(const Endpoint& server);

    size_t entriesPerDatagram_;
    DatagramLoop loop_;
    mutable std::mutex mutex_;
    std::vector<Endpoint> listed_;
};

}  // namespace fd::test
