#pragma once

#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "core/services/Datagrams.h"

namespace fd::test {

// Datagrams between addresses on a virtual clock. Time passes only when asked (advanceTo, or a
// FakeDatagrams waiting), so a test decides to the microsecond when each datagram arrives.
// A datagram to a broadcast address reaches every listener on its port whose address agrees
// with it wherever its bytes are not 255 (255.255.255.255: every IPv4 listener); one to an
// IPv6 multicast address reaches every IPv6 listener on its port.
class FakeNetwork {
  public:
    using Listener = std::function<void(const Datagram&, const NetAddress& to)>;

    NetTime now() const { return now_; }
    // Delivers, in order of arrival, every datagram due until then, then sets the clock there.
    void advanceTo(NetTime time);
    // When the next datagram arrives; nothing when none is under way.
    std::optional<NetTime> nextArrival() const;

    // A listener at an exact address and port gets what reaches it. Replaces an earlier one.
    void listen(const NetAddress& address, Listener listener);
    void stopListening(const NetAddress& address);

    // Puts a datagram on the wire, arriving after the delay.
    void post(const NetAddress& from, const NetAddress& to, std::string bytes, NetTime delay);

    // What resolve() knows beyond numeric addresses: "localhost" from the start.
    std::map<std::string, std::vector<NetAddress>> names;
    // What interfaces() tells; loopback only from the start.
    NetInterfaces interfaces;
    bool ipv6 = true;
    // How long a datagram sent through a FakeDatagrams takes to arrive.
    NetTime delay{0};

    // Every datagram posted, in order, as a test's record of the traffic.
    struct Sent {
        NetTime at;
        NetAddress from;
        NetAddress to;
        std::string bytes;
    };
    std::vector<Sent> sent;

    // A port of the fake's own for an endpoint that asks for any.
    uint16_t freePort() { return nextPort_++; }

    FakeNetwork();

  private:
    struct InFlight {
        NetTime arrival;
        uint64_t order;
        NetAddress from;
        NetAddress to;
        std::string bytes;
        bool operator>(const InFlight& other) const;
    };
    void deliver(const InFlight& datagram);
    std::vector<NetAddress> reached(const NetAddress& to) const;

    NetTime now_{1000000};
    uint64_t order_ = 0;
    uint16_t nextPort_ = 50000;
    std::map<NetAddress, Listener> listeners_;
    std::priority_queue<InFlight, std::vector<InFlight>, std::greater<InFlight>> inFlight_;
};

// The datagram service on a FakeNetwork: its IPv4 socket at 127.0.0.1, its IPv6 one at ::1,
// each on a port of the network's own.
class FakeDatagrams : public Datagrams {
  public:
    explicit FakeDatagrams(FakeNetwork& network) : network_(network) {}
    ~FakeDatagrams() override;
    FakeDatagrams(const FakeDatagrams&) = delete;
    FakeDatagrams& operator=(const FakeDatagrams&) = delete;

    std::string open() override;
    bool hasIPv6() const override { return port6_ != 0; }
    uint16_t localPort(NetAddress::Family family) const override;
    std::string send(const NetAddress& to, std::string_view bytes) override;
    std::optional<Datagram> receive() override;
    std::vector<intptr_t> descriptors() const override;
    void wait(NetTime deadline) override;
    NetTime now() const override { return network_.now(); }
    NetInterfaces interfaces() const override { return network_.interfaces; }
    Resolved resolve(const std::string& host, uint16_t port) const override;

  private:
    FakeNetwork& network_;
    uint16_t port4_ = 0;
    uint16_t port6_ = 0;
    std::queue<Datagram> inbox_;
};

}  // namespace fd::test
