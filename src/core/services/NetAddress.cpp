/*
 * Turns text into numeric IPv4 and IPv6 addresses and back, and tells what kind of address one is.
 * Parsing runs in stages: SplitHostAndPort parts host from port, then a colon left in the host
 * chooses parseIPv6 over parseIPv4, and the bytes found go through the NetAddress factories.
 * Malformed text gives nullopt at whichever stage meets it. Printing goes the other way: HostText
 * picks the form by family and AddressText adds the port. No function here looks up a name or
 * keeps mutable state between calls.
 */
#include "core/services/NetAddress.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

namespace fd {

namespace {

bool allZero(const uint8_t* bytes, size_t count) {
    return std::all_of(bytes, bytes + count, [](uint8_t b) { return b == 0; });
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives -1 for a character that is no hex digit, which parseGroups takes as a refusal.
int hexValue(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A decimal number of at most maxDigits digits, nothing else.
std::optional<uint32_t> decimal(std::string_view text, size_t maxDigits) {
    // The length limit also keeps the sum below from overflowing: the longest number a caller
    // allows has nine digits, and 999999999 fits in 32 bits.
    if (text.empty() || text.size() > maxDigits) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (char c : text) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    return value;
}

std::optional<uint16_t> portNumber(std::string_view text) {
    const std::optional<uint32_t> value = decimal(text, 5);
    // Five digits reach 99999, so the range still needs a check. Leading zeros count as digits:
    // "00080" is port 80, "000080" is refused.
    if (!value || *value == 0 || *value > 65535) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(*value);
}

std::optional<std::array<uint8_t, 4>> parseIPv4(std::string_view text) {
    std::array<uint8_t, 4> bytes{};
    for (size_t i = 0; i < 4; ++i) {
        const size_t dot = text.find('.');
        // The first three parts must be followed by a dot and the fourth must not: "1.2.3" fails
        // at i == 2, "1.2.3.4.5" at i == 3.
        if ((dot == std::string_view::npos) != (i == 3)) {
            return std::nullopt;
        }
        const std::string_view part = text.substr(0, dot);
        const std::optional<uint32_t> value = decimal(part, 3);
        // A leading zero reads as octal elsewhere: refuse it rather than guess.
        if (!value || *value > 255 || (part.size() > 1 && part[0] == '0')) {
            return std::nullopt;
        }
        bytes[i] = static_cast<uint8_t>(*value);
        text.remove_prefix(i < 3 ? dot + 1 : text.size());
    }
    return bytes;
}

// Groups of up to four hex digits between colons; an IPv4 tail fills the last two groups.
std::optional<std::vector<uint16_t>> parseGroups(std::string_view text, bool allowIPv4Tail) {
    std::vector<uint16_t> groups;
    // No groups is a valid result, since either side of "::" may be empty; parseIPv6 checks the
    // count.
    if (text.empty()) {
        return groups;
    }
    for (;;) {
        const size_t colon = text.find(':');
        const std::string_view part = text.substr(0, colon);
        if (colon == std::string_view::npos && allowIPv4Tail &&
            part.find('.') != std::string_view::npos) {
            const auto v4 = parseIPv4(part);
            if (!v4) {
                return std::nullopt;
            }
            groups.push_back(static_cast<uint16_t>((*v4)[0] << 8 | (*v4)[1]));
            groups.push_back(static_cast<uint16_t>((*v4)[2] << 8 | (*v4)[3]));
            return groups;
        }
        // An empty part means a stray colon at either end or a second "::", as in "1::2::3", whose
        // tail "2::3" has nothing between its colons.
        if (part.empty() || part.size() > 4) {
            return std::nullopt;
        }
        uint16_t value = 0;
        for (char c : part) {
            const int digit = hexValue(c);
            if (digit < 0) {
                return std::nullopt;
            }
            value = static_cast<uint16_t>(value << 4 | digit);
        }
        groups.push_back(value);
        if (colon == std::string_view::npos) {
            return groups;
        }
        text.remove_prefix(colon + 1);
    }
}

std::optional<NetAddress> parseIPv6(std::string_view text, uint16_t port) {
    uint32_t scope = 0;
    const size_t percent = text.find('%');
    if (percent != std::string_view::npos) {
        // The scope must be a number; an interface name after the percent sign is refused. Nine
        // digits at most keep it within 32 bits.
        const std::optional<uint32_t> value = decimal(text.substr(percent + 1), 9);
        if (!value) {
            return std::nullopt;
        }
        scope = *value;
        text = text.substr(0, percent);
    }
    const size_t gap = text.find("::");
    std::optional<std::vector<uint16_t>> head;
    std::optional<std::vector<uint16_t>> tail;
    if (gap == std::string_view::npos) {
        head = parseGroups(text, true);
        // With no gap the head holds all eight groups, and an empty tail lets the code below serve
        // both cases.
        tail = std::vector<uint16_t>();
        if (!head || head->size() != 8) {
            return std::nullopt;
        }
    } else {
        // A dotted IPv4 part may only end the whole address, so it is not allowed before the gap.
        head = parseGroups(text.substr(0, gap), false);
        tail = parseGroups(text.substr(gap + 2), true);
        // The gap stands for at least one zero group, so at most seven may be written out.
        if (!head || !tail || head->size() + tail->size() > 7) {
            return std::nullopt;
        }
    }
    std::array<uint8_t, 16> bytes{};
    auto put = [&bytes](size_t group, uint16_t value) {
        bytes[group * 2] = static_cast<uint8_t>(value >> 8);
        bytes[group * 2 + 1] = static_cast<uint8_t>(value & 0xff);
    };
    for (size_t i = 0; i < head->size(); ++i) {
        put(i, (*head)[i]);
    }
    for (size_t i = 0; i < tail->size(); ++i) {
        // The tail is aligned to the end: for "2001:db8::1" its single group lands at 7, bytes 14
        // and 15, and the groups between stay zero.
        put(8 - tail->size() + i, (*tail)[i]);
    }
    return NetAddress::IPv6(bytes, port, scope);
}

std::string ipv4Text(const uint8_t* bytes) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            text += '.';
        }
        text += std::to_string(bytes[i]);
    }
    return text;
}

// The longest run of two or more zero groups becomes "::", the first of equal runs.
std::string ipv6Text(const NetAddress& address) {
    const uint8_t* b = address.bytes.data();
    static const uint8_t kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    // An IPv4-mapped address is written with its dotted tail, a form parseGroups reads back.
    if (std::memcmp(b, kMapped, 12) == 0) {
        return "::ffff:" + ipv4Text(b + 12);
    }
    uint16_t groups[8];
    for (int i = 0; i < 8; ++i) {
        groups[i] = static_cast<uint16_t>(b[i * 2] << 8 | b[i * 2 + 1]);
    }
    int bestStart = -1;
    // Starting at 1 keeps a lone zero group from being shortened, and the strict comparison below
    // keeps the first of equal runs.
    int bestLength = 1;
    for (int i = 0; i < 8;) {
        int j = i;
        while (j < 8 && groups[j] == 0) {
            ++j;
        }
        if (j - i > bestLength) {
            bestStart = i;
            bestLength = j - i;
        }
        i = j == i ? i + 1 : j;
    }
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 8; ++i) {
        if (i == bestStart) {
            text += "::";
            // Skips the run but for one group, which the loop's own increment passes.
            i += bestLength - 1;
            continue;
        }
        // After "::" the text already ends in a colon, so none is added: 2001:db8:0:0:0:0:0:1
        // becomes "2001:db8::1".
        if (!text.empty() && text.back() != ':') {
            text += ':';
        }
        bool started = false;
        for (int shift = 12; shift >= 0; shift -= 4) {
            const int digit = (groups[i] >> shift) & 0xf;
            // Leading zeros are dropped, but the last digit is always written, so 0db8 gives "db8"
            // and 0000 gives "0".
            if (digit != 0 || started || shift == 0) {
                text += kHex[digit];
                started = true;
            }
        }
    }
    if (address.scope != 0) {
        text += '%' + std::to_string(address.scope);
    }
    return text;
}

}  // namespace

NetAddress NetAddress::IPv4(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint16_t port) {
    // The family starts as IPv4 and the twelve bytes not set here stay zero, so sameHost and the
    // ordering can compare the whole array.
    NetAddress address;
    address.bytes[0] = a;
    address.bytes[1] = b;
    address.bytes[2] = c;
    address.bytes[3] = d;
    address.port = port;
    return address;
}

NetAddress NetAddress::IPv6(const std::array<uint8_t, 16>& bytes, uint16_t port, uint32_t scope) {
    NetAddress address;
    address.family = AddressFamily::IPv6;
    address.bytes = bytes;
    address.port = port;
    address.scope = scope;
    return address;
}

NetAddress NetAddress::Loopback(AddressFamily family, uint16_t port) {
    if (family == AddressFamily::IPv4) {
        return IPv4(127, 0, 0, 1, port);
    }
    std::array<uint8_t, 16> bytes{};
    bytes[15] = 1;
    return IPv6(bytes, port);
}

NetAddress NetAddress::withPort(uint16_t other) const {
    NetAddress copy = *this;
    copy.port = other;
    return copy;
}

bool NetAddress::sameHost(const NetAddress& other) const {
    return family == other.family && bytes == other.bytes && scope == other.scope;
}

bool NetAddress::isUnspecified() const {
    // Only the first four bytes belong to an IPv4 address.
    return allZero(bytes.data(), isIPv6() ? 16 : 4);
}

bool NetAddress::isLoopback() const {
    if (!isIPv6()) {
        return bytes[0] == 127;
    }
    return allZero(bytes.data(), 15) && bytes[15] == 1;
}

bool NetAddress::isMulticast() const {
    // The IPv4 mask keeps the top four bits, so a first byte from 224 to 239 matches.
    return isIPv6() ? bytes[0] == 0xff : (bytes[0] & 0xf0) == 0xe0;
}

bool NetAddress::isLimitedBroadcast() const {
    return !isIPv6() && bytes[0] == 255 && bytes[1] == 255 && bytes[2] == 255 && bytes[3] == 255;
}

bool operator==(const NetAddress& a, const NetAddress& b) {
    return a.sameHost(b) && a.port == b.port;
}

bool operator!=(const NetAddress& a, const NetAddress& b) {
    return !(a == b);
}

bool operator<(const NetAddress& a, const NetAddress& b) {
    // Compares the same four fields as operator==, so two addresses are equal exactly when neither
    // sorts before the other.
    return std::tie(a.family, a.bytes, a.scope, a.port) <
           std::tie(b.family, b.bytes, b.scope, b.port);
}

std::string HostText(const NetAddress& address) {
    return address.isIPv6() ? ipv6Text(address) : ipv4Text(address.bytes.data());
}

std::string AddressText(const NetAddress& address) {
    const std::string port = ':' + std::to_string(address.port);
    // The brackets keep the port's colon apart from those within an IPv6 address.
    return address.isIPv6() ? '[' + HostText(address) + ']' + port : HostText(address) + port;
}

std::optional<HostAndPort> SplitHostAndPort(std::string_view text, uint16_t defaultPort) {
    std::string_view host = text;
    std::string_view port;
    bool hasPort = false;
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        host = text.substr(1, close - 1);
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') {
                return std::nullopt;
            }
            port = rest.substr(1);
            hasPort = true;
        }
    } else if (std::count(text.begin(), text.end(), ':') == 1) {
        // More than one colon without brackets is taken as a bare IPv6 host, so "::1" stays whole
        // and gets defaultPort.
        const size_t colon = text.find(':');
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        hasPort = true;
    }
    if (host.empty()) {
        return std::nullopt;
    }
    HostAndPort result{std::string(host), defaultPort};
    if (hasPort) {
        // A colon with nothing after it, as in "host:", counts as a malformed port and does not
        // fall back to defaultPort. The default itself is not range-checked.
        const std::optional<uint16_t> number = portNumber(port);
        if (!number) {
            return std::nullopt;
        }
        result.port = *number;
    }
    return result;
}

std::optional<NetAddress> ParseNumericAddress(std::string_view text, uint16_t defaultPort) {
    const std::optional<HostAndPort> split = SplitHostAndPort(text, defaultPort);
    if (!split) {
        return std::nullopt;
    }
    if (split->host.find(':') != std::string::npos) {
        return parseIPv6(split->host, split->port);
    }
    if (!text.empty() && text.front() == '[') {
        return std::nullopt;
    }
    const auto v4 = parseIPv4(split->host);
    if (!v4) {
        return std::nullopt;
    }
    return NetAddress::IPv4((*v4)[0], (*v4)[1], (*v4)[2], (*v4)[3], split->port);
}

}  // namespace fd
