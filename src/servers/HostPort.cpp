/*
 * Reads and writes the host and port of a server as text. ParseHostPort takes the host off first,
 * by its brackets or up to the first colon, and leaves the rest with its colon for ParsePort.
 * FormatHostPort puts the brackets back, which HostPort does not store.
 */
#include "servers/HostPort.h"

#include "core/NetAddress.h"
#include "core/TextHelpers.h"

namespace fd {

namespace {

constexpr size_t kMaxHostName = 253;

bool isNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

bool isHostName(std::string_view host) {
    if (host.empty() || host.size() > kMaxHostName) {
        return false;
    }
    for (const char c : host) {
        if (!isNameByte(c)) {
            return false;
        }
    }
    return true;
}

// The text inside the brackets: a numeric IPv6 address, with an optional zone that may name
// the interface ("fe80::1%eth0"); a numeric one is kept in its one written form.
std::optional<std::string> bracketedHost(std::string_view inside) {
    const size_t percent = inside.find('%');
    // Without a percent sign the position is npos, and substr gives the whole text.
    const std::string_view address = inside.substr(0, percent);
    const auto parsed = ParseNumericHost(address);
    if (!parsed || parsed->isV4()) {
        return std::nullopt;
    }
    std::string host = FormatHost(*parsed);
    if (percent != std::string_view::npos) {
        const std::string_view zone = inside.substr(percent + 1);
        // The zone is held to the rules of a host name, so "fe80::1%" with nothing after the sign
        // is refused.
        if (!isHostName(zone)) {
            return std::nullopt;
        }
        host += '%';
        host.append(zone);
    }
    return host;
}

}  // namespace

bool HostPort::operator==(const HostPort& other) const {
    return port == other.port && EqualsIgnoreCase(host, other.host);
}

std::optional<uint16_t> ParsePort(std::string_view text) {
    // At most five digits keep the sum to 99999, which cannot overflow. Leading zeros count
    // towards the five: "00080" is port 80, "000080" is refused.
    if (text.empty() || text.size() > 5) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(value);
}

std::optional<HostPort> ParseHostPort(std::string_view text, uint16_t defaultPort) {
    HostPort result;
    std::string_view rest;
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        auto host = bracketedHost(text.substr(1, close - 1));
        if (!host) {
            return std::nullopt;
        }
        result.host = std::move(*host);
        rest = text.substr(close + 1);
    } else {
        // An IPv6 address without brackets fails from here on: "::1" has an empty host, and
        // "fe80::1" leaves ":1" as its port, which is not all digits.
        const size_t colon = text.find(':');
        const std::string_view host = text.substr(0, colon);
        if (!isHostName(host)) {
            return std::nullopt;
        }
        result.host = std::string(host);
        rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
    }
    // Only a text with nothing after the host gets the default port; "host:" leaves a colon and is
    // refused for its empty port.
    if (rest.empty()) {
        if (defaultPort == 0) {
            return std::nullopt;
        }
        result.port = defaultPort;
        return result;
    }
    // Only the bracketed form can fail here, as in "[::1]x"; the other rest begins at its colon.
    if (rest.front() != ':') {
        return std::nullopt;
    }
    const auto port = ParsePort(rest.substr(1));
    if (!port) {
        return std::nullopt;
    }
    result.port = *port;
    return result;
}

std::string FormatHostPort(const HostPort& address) {
    const std::string port = std::to_string(address.port);
    // isHostName lets no colon through, so among parsed hosts a colon means IPv6.
    if (address.host.find(':') != std::string::npos) {
        return '[' + address.host + "]:" + port;
    }
    return address.host + ':' + port;
}

}  // namespace fd
