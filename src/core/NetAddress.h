#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fd {

// A UDP peer: an IPv4 or IPv6 address and a port, as numbers. It is what a datagram came from
// or goes to; names are resolved into it elsewhere.
struct NetAddress {
    enum class Family : uint8_t { V4, V6 };

    Family family = Family::V4;
    // In network order: the first four bytes for IPv4, all sixteen for IPv6.
    std::array<uint8_t, 16> bytes{};
    uint16_t port = 0;
    // The interface a link-local IPv6 address belongs to (its index); 0 for none.
    uint32_t scope = 0;

    static NetAddress V4(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint16_t port);
    static NetAddress V6(const std::array<uint8_t, 16>& bytes, uint16_t port, uint32_t scope = 0);

    bool isV4() const { return family == Family::V4; }
    // The same host, whatever the port.
    bool sameHost(const NetAddress& other) const;

    bool operator==(const NetAddress& other) const;
    bool operator!=(const NetAddress& other) const { return !(*this == other); }
    // IPv4 before IPv6, then by the address's bytes, then the port: the order of a list sorted
    // by address.
    bool operator<(const NetAddress& other) const;
};

struct NetAddressHash {
    size_t operator()(const NetAddress& address) const;
};

// 127.0.0.0/8 or ::1.
bool IsLoopback(const NetAddress& address);
// 0.0.0.0 or ::.
bool IsUnspecified(const NetAddress& address);
// 224.0.0.0/4 or ff00::/8.
bool IsMulticast(const NetAddress& address);
// 255.255.255.255.
bool IsLimitedBroadcast(const NetAddress& address);

// "192.168.1.5" or "fe80::1%2" (RFC 5952 form, the scope as its number).
std::string FormatHost(const NetAddress& address);
// "192.168.1.5:26000" or "[fe80::1%2]:26000".
std::string FormatAddress(const NetAddress& address);

// A numeric host: dotted IPv4 ("10.0.0.1") or IPv6 ("::1", "fe80::1%3", "::ffff:10.0.0.1"),
// without brackets or port. Nothing for a name or a malformed number.
std::optional<NetAddress> ParseNumericHost(std::string_view text, uint16_t port = 0);

}  // namespace fd
