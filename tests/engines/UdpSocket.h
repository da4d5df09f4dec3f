#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace fd::test {

// A numeric address ("127.0.0.1", "::1") and a port.
struct Endpoint {
    std::string address;
    uint16_t port = 0;

    bool operator==(const Endpoint& other) const {
        return address == other.address && port == other.port;
    }
    bool operator!=(const Endpoint& other) const { return !(*this == other); }
    // "127.0.0.1:26000", "[::1]:26000"
    std::string text() const;
};

struct Datagram {
    std::string bytes;
    Endpoint from;
    // When the kernel took it in, on the steady clock: a busy reader does not delay it.
    std::chrono::steady_clock::time_point arrived{};
};

// A UDP socket for tests and stand-ins; IPv6 sockets take IPv6 only.
class UdpSocket {
  public:
    // Bound to a numeric address and a port (0: a free one); throws std::runtime_error.
    explicit UdpSocket(const std::string& address = "127.0.0.1", uint16_t port = 0);
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    int descriptor() const { return fd_; }
    const Endpoint& local() const { return local_; }
    uint16_t port() const { return local_.port; }
    void allowBroadcast();

    bool sendTo(const Endpoint& to, const std::string& bytes);
    // The next datagram to arrive within the timeout.
    std::optional<Datagram> receive(std::chrono::milliseconds timeout);
    // A datagram already waiting, without blocking.
    std::optional<Datagram> receiveWaiting();

  private:
    int fd_ = -1;
    Endpoint local_;
};

// A UDP port that nothing holds on 0.0.0.0 or [::] at the moment of asking.
uint16_t FreeUdpPort();

// Sends one datagram from a fresh socket bound to `from` and waits for a reply from `to`;
// datagrams from elsewhere are dropped.
std::optional<std::string> AskOnce(const Endpoint& to, const std::string& bytes,
                                   std::chrono::milliseconds timeout,
                                   const std::string& from = "127.0.0.1");

}  // namespace fd::test
