#pragma once

#include <cstdint>
#include <string>

#include "core/services/Datagrams.h"

namespace fd {

// Winsock. An ICMP "port unreachable" from one dead server is not reported to the socket
// (SIO_UDP_CONNRESET off), so it cannot fail the receive that follows.
class WinsockDatagrams : public Datagrams {
  public:
    WinsockDatagrams();
    ~WinsockDatagrams() override;
    WinsockDatagrams(const WinsockDatagrams&) = delete;
    WinsockDatagrams& operator=(const WinsockDatagrams&) = delete;

    std::string open() override;
    bool hasIPv6() const override { return v6_ != kClosed; }
    uint16_t localPort(NetAddress::Family family) const override;
    std::string send(const NetAddress& to, std::string_view bytes) override;
    std::optional<Datagram> receive() override;
    std::vector<intptr_t> descriptors() const override;
    void wait(NetTime deadline) override;
    NetTime now() const override;
    NetInterfaces interfaces() const override;
    Resolved resolve(const std::string& host, uint16_t port) const override;

  private:
    // A SOCKET, kept here without the system's headers.
    using Handle = uintptr_t;
    static constexpr Handle kClosed = ~Handle(0);
    std::optional<Datagram> receiveFrom(Handle socket);

    bool started_ = false;
    std::string startError_;
    Handle v4_ = kClosed;
    Handle v6_ = kClosed;
    bool v6First_ = false;
    std::string buffer_;
};

}  // namespace fd
