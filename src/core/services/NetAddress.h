#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fd {

enum class AddressFamily : uint8_t { IPv4, IPv6 };

// An IPv4 or IPv6 address with a UDP port, as the datagram service sends to and receives from.
struct NetAddress {
    AddressFamily family = AddressFamily::IPv4;
    // Network order; an IPv4 address fills the first four.
    std::array<uint8_t, 16> bytes{};
    uint16_t port = 0;
    // The interface of an IPv6 link-local or multicast address; 0 otherwise.
    uint32_t scope = 0;

    static NetAddress IPv4(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint16_t port);
    static NetAddress IPv6(const std::array<uint8_t, 16>& bytes, uint16_t port, uint32_t scope = 0);
    static NetAddress Loopback(AddressFamily family, uint16_t port);

    bool isIPv6() const { return family == AddressFamily::IPv6; }
    NetAddress withPort(uint16_t other) const;
    // The same machine address, whatever the port.
    bool sameHost(const NetAddress& other) const;

    // 0.0.0.0 or ::
    bool isUnspecified() const;
    // 127.0.0.0/8 or ::1
    bool isLoopback() const;
    // 224.0.0.0/4 or ff00::/8
    bool isMulticast() const;
    // 255.255.255.255 (a directed broadcast cannot be told from the address alone)
    bool isLimitedBroadcast() const;
};

bool operator==(const NetAddress& a, const NetAddress& b);
bool operator!=(const NetAddress& a, const NetAddress& b);
// IPv4 before IPv6, then by address bytes, scope and port: a stable order for lists.
bool operator<(const NetAddress& a, const NetAddress& b);

// "192.0.2.7:26000", "[2001:db8::1]:26000", "[fe80::1%2]:26000".
std::string AddressText(const NetAddress& address);
// The address without its port: "192.0.2.7", "2001:db8::1", "fe80::1%2".
std::string HostText(const NetAddress& address);

// A numeric address with an optional port: "192.0.2.7", "192.0.2.7:26001", "::1", "[::1]",
// "[fe80::1%2]:26000". A missing port is defaultPort; nothing for a name or a malformed text.
std::optional<NetAddress> ParseNumericAddress(std::string_view text, uint16_t defaultPort);

// A host and port as a player writes them: "host", "host:port", "[v6]" or "[v6]:port", the host
// a name or a number. Nothing when the port is not a number from 1 to 65535 or the host is empty.
struct HostAndPort {
    std::string host;
    uint16_t port = 0;
};
std::optional<HostAndPort> SplitHostAndPort(std::string_view text, uint16_t defaultPort);

}  // namespace fd
