#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fd {

// A server or master as the player writes one: a host name, a dotted IPv4 address or a
// bracketed IPv6 address, and a port.
struct HostPort {
    std::string host;  // IPv6 without its brackets
    uint16_t port = 0;
    bool operator==(const HostPort& other) const;
    bool operator!=(const HostPort& other) const { return !(*this == other); }
};

// "host", "host:port", "[v6]", "[v6]:port". A missing port is defaultPort, and a text without
// one is refused when defaultPort is 0. Refused: an unbracketed IPv6 address (its last group
// would read as a port), a port outside 1-65535, a host name with a character no host name has.
std::optional<HostPort> ParseHostPort(std::string_view text, uint16_t defaultPort);
// "host:port", "[v6]:port".
std::string FormatHostPort(const HostPort& address);

// A port as the files write one: digits only, 1-65535.
std::optional<uint16_t> ParsePort(std::string_view text);

}  // namespace fd
