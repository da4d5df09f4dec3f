#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "servers/ServerRow.h"
#include "servers/StatusText.h"
#include "support/FakeNetwork.h"

namespace fd::test {

// A game server on a FakeNetwork that answers as the real ones do: DarkPlaces getstatus and
// getinfo (one answer a second to each client address), NetQuake's control packets, Quake
// II's status.
struct FakeServerSetup {
    ServerKind kind = ServerKind::DarkPlaces;
    std::string hostname = "Fake Server";
    std::string map = "start";
    int maxPlayers = 8;
    std::vector<StatusPlayer> players;
    std::vector<std::pair<std::string, std::string>> rules;  // NetQuake's rule replies
    NetTime delay = std::chrono::milliseconds(20);
    // Whether the n-th query of its kind it gets (from 0) goes unanswered.
    std::function<bool(int)> drops = [](int) { return false; };
    bool silent = false;
};

class FakeServer {
  public:
    FakeServer(FakeNetwork& network, const NetAddress& address, FakeServerSetup setup);
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    const NetAddress& address() const { return address_; }
    // When each query of its kind arrived, and how many were answered.
    const std::vector<NetTime>& queries() const { return queries_; }
    int answers() const { return answers_; }

  private:
    void answer(const Datagram& query);
    std::string reply(const std::string& query) const;
    std::string statusReply(bool status, std::string_view challenge) const;

    FakeNetwork& network_;
    NetAddress address_;
    FakeServerSetup setup_;
    std::vector<NetTime> queries_;
    int answers_ = 0;
    std::vector<std::pair<NetAddress, NetTime>> lastAnswered_;
};

// A master on a FakeNetwork: a list query gets the datagrams given, each after the delay and
// a millisecond apart; or those the function makes for the n-th query (from 0), as a master
// listing other servers each time.
class FakeMaster {
  public:
    using Lists = std::function<std::vector<std::string>(int query)>;
    FakeMaster(FakeNetwork& network, const NetAddress& address, std::vector<std::string> datagrams,
               NetTime delay = std::chrono::milliseconds(5));
    FakeMaster(FakeNetwork& network, const NetAddress& address, Lists lists,
               NetTime delay = std::chrono::milliseconds(5));
    ~FakeMaster();
    FakeMaster(const FakeMaster&) = delete;
    FakeMaster& operator=(const FakeMaster&) = delete;
    int queries() const { return queries_; }

  private:
    FakeNetwork& network_;
    NetAddress address_;
    int queries_ = 0;
};

// getserversResponse datagrams listing the servers, the last with EOT when asked.
std::vector<std::string> DpmasterDatagrams(const std::vector<NetAddress>& servers, size_t parts,
                                           bool endMarker = true);

}  // namespace fd::test
