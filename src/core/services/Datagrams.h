#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/NetAddress.h"

namespace fd {

// 127.0.0.1 or ::1 with a port.
inline NetAddress LoopbackAddress(NetAddress::Family family, uint16_t port) {
    std::array<uint8_t, 16> bytes{};
    if (family == NetAddress::Family::V4) {
        return NetAddress::V4(127, 0, 0, 1, port);
    }
    bytes[15] = 1;
    return NetAddress::V6(bytes, port);
}

inline NetAddress WithPort(NetAddress address, uint16_t port) {
    address.port = port;
    return address;
}

// A moment on the datagram service's own steady clock.
using NetTime = std::chrono::microseconds;

struct Datagram {
    NetAddress from;
    std::string bytes;
    NetTime received{};
};

// What this machine's interfaces are, for a LAN search and for telling its own replies apart.
struct NetInterfaces {
    // Every address of this machine, loopback included, with port 0.
    std::vector<NetAddress> addresses;
    // The IPv4 broadcast address of each interface that has one, with port 0.
    std::vector<NetAddress> broadcasts;
    // The indexes of the interfaces that carry IPv6 multicast, for ff02::1 on each.
    std::vector<uint32_t> multicastInterfaces;
};

struct Resolved {
    std::vector<NetAddress> addresses;
    std::string error;  // why there are none, in the player's words
};

// UDP datagrams: one IPv4 and, where the system has IPv6, one IPv6 socket, both non-blocking,
// IPv4 allowed to broadcast. Nothing here waits except wait() and resolve().
class Datagrams {
  public:
    virtual ~Datagrams() = default;

    // Opens the sockets on free ports. Empty when at least IPv4 is open, else why not.
    virtual std::string open() = 0;
    virtual bool hasIPv6() const = 0;
    // The port the socket of that family is bound to; 0 when it is not open.
    virtual uint16_t localPort(NetAddress::Family family) const = 0;

    // Sends one datagram. Empty when it went out, else why not.
    virtual std::string send(const NetAddress& to, std::string_view bytes) = 0;
    // The next datagram that has arrived on either socket; nothing when none has.
    virtual std::optional<Datagram> receive() = 0;

    // What a window waits on for reading: the sockets' native descriptors.
    virtual std::vector<intptr_t> descriptors() const = 0;
    // For programs without an event loop: returns when a datagram has arrived or the clock has
    // reached the deadline, whichever is first.
    virtual void wait(NetTime deadline) = 0;
    virtual NetTime now() const = 0;

    virtual NetInterfaces interfaces() const = 0;
    // A host's addresses, a name or a number, each with the port. May take seconds: call it
    // from background work; it is safe on any thread.
    virtual Resolved resolve(const std::string& host, uint16_t port) const = 0;
};

}  // namespace fd
