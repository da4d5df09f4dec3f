#include "core/NetAddress.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace fd {

namespace {

// How many leading bytes count for the family. Comparing two addresses over this length is right
// only once their families are known to match.
size_t hostLength(const NetAddress& address) {
    return address.isV4() ? 4 : 16;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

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

// Dotted IPv4 into four bytes; leading zeros are refused, as they read as octal elsewhere.
bool parseDotted(std::string_view text, uint8_t* out) {
    int part = 0;
    size_t at = 0;
    while (part < 4) {
        size_t end = at;
        // The scan stops at a fourth digit, enough to refuse the part by its length, so value
        // never exceeds 999 and cannot overflow.
        while (end < text.size() && isDigit(text[end]) && end - at < 4) {
            ++end;
        }
        const size_t digits = end - at;
        if (digits == 0 || digits > 3 || (digits > 1 && text[at] == '0')) {
            return false;
        }
        int value = 0;
        for (size_t i = at; i < end; ++i) {
            value = value * 10 + (text[i] - '0');
        }
        if (value > 255) {
            return false;
        }
        out[part++] = static_cast<uint8_t>(value);
        if (part < 4) {
            if (end >= text.size() || text[end] != '.') {
                return false;
            }
            // For "1.2.3." this lands on text.size(); the next pass then finds no digits and
            // refuses the text.
            at = end + 1;
        } else if (end != text.size()) {
            return false;
        }
    }
    return true;
}

// Colon-separated hexadecimal groups, the last of which may be dotted IPv4; empty text gives
// no groups.
bool parseGroups(std::string_view text, std::vector<uint16_t>& groups) {
    if (text.empty()) {
        return true;
    }
    size_t at = 0;
    while (true) {
        const size_t colon = text.find(':', at);
        const std::string_view group =
            text.substr(at, colon == std::string_view::npos ? std::string_view::npos : colon - at);
        if (colon == std::string_view::npos && group.find('.') != std::string_view::npos) {
            uint8_t v4[4];
            if (!parseDotted(group, v4)) {
                return false;
            }
            groups.push_back(static_cast<uint16_t>(v4[0] << 8 | v4[1]));
            groups.push_back(static_cast<uint16_t>(v4[2] << 8 | v4[3]));
            return true;
        }
        // A stray leading or trailing colon shows up here as an empty group. More than four digits
        // would not fit the 16-bit cast below.
        if (group.empty() || group.size() > 4) {
            return false;
        }
        unsigned value = 0;
        for (const char c : group) {
            const int digit = hexValue(c);
            if (digit < 0) {
                return false;
            }
            value = value * 16 + static_cast<unsigned>(digit);
        }
        groups.push_back(static_cast<uint16_t>(value));
        if (colon == std::string_view::npos) {
            return true;
        }
        at = colon + 1;
    }
}

std::optional<uint32_t> parseScope(std::string_view text) {
    // Ten digits at most keep the sum well within 64 bits, so the range check can wait until after
    // the loop: 4294967295 passes and 4294967296 is refused.
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    uint64_t value = 0;
    for (const char c : text) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFu) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

// Cuts off the scope, then splits at "::" into the groups before and after it. For "fe80::1%3" the
// scope is 3, head holds 0xFE80 and tail holds 1, which lands in bytes 14 and 15.
std::optional<NetAddress> parseV6(std::string_view text, uint16_t port) {
    uint32_t scope = 0;
    const size_t percent = text.find('%');
    if (percent != std::string_view::npos) {
        const auto parsed = parseScope(text.substr(percent + 1));
        if (!parsed) {
            return std::nullopt;
        }
        scope = *parsed;
        text = text.substr(0, percent);
    }
    std::vector<uint16_t> head;
    std::vector<uint16_t> tail;
    const size_t gap = text.find("::");
    if (gap == std::string_view::npos) {
        if (!parseGroups(text, head) || head.size() != 8) {
            return std::nullopt;
        }
    } else {
        // Searching from gap + 1 also catches ":::", whose second pair overlaps the first. At most
        // seven written groups are allowed, so "::" stands for at least one zero group.
        if (text.find("::", gap + 1) != std::string_view::npos ||
            !parseGroups(text.substr(0, gap), head) || !parseGroups(text.substr(gap + 2), tail) ||
            head.size() + tail.size() > 7) {
            return std::nullopt;
        }
    }
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < head.size(); ++i) {
        bytes[2 * i] = static_cast<uint8_t>(head[i] >> 8);
        bytes[2 * i + 1] = static_cast<uint8_t>(head[i]);
    }
    // The tail sits flush with the end, and the groups between it and the head keep the zeros they
    // were initialized with. Without "::" the tail is empty and its loop does nothing.
    const size_t tailStart = 8 - tail.size();
    for (size_t i = 0; i < tail.size(); ++i) {
        bytes[2 * (tailStart + i)] = static_cast<uint8_t>(tail[i] >> 8);
        bytes[2 * (tailStart + i) + 1] = static_cast<uint8_t>(tail[i]);
    }
    return NetAddress::V6(bytes, port, scope);
}

bool isV4Mapped(const NetAddress& address) {
    static const uint8_t prefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    return std::memcmp(address.bytes.data(), prefix, 12) == 0;
}

std::string dotted(const uint8_t* bytes) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            text += '.';
        }
        text += std::to_string(bytes[i]);
    }
    return text;
}

// Leading zeros are dropped, but the last digit is written even when it is zero: 0x00A0 gives "a0"
// and 0 gives "0".
std::string hexGroup(unsigned value) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    bool started = false;
    for (int shift = 12; shift >= 0; shift -= 4) {
        const unsigned digit = (value >> shift) & 0xF;
        if (digit != 0 || started || shift == 0) {
            text += digits[digit];
            started = true;
        }
    }
    return text;
}

std::string formatV6(const NetAddress& address) {
    if (isV4Mapped(address)) {
        return "::ffff:" + dotted(address.bytes.data() + 12);
    }
    unsigned groups[8];
    for (int i = 0; i < 8; ++i) {
        groups[i] = static_cast<unsigned>(address.bytes[2 * i] << 8 | address.bytes[2 * i + 1]);
    }
    // The longest run of two or more zero groups is shortened, the first of equal runs.
    int bestStart = -1;
    // Starting at 1 keeps a lone zero group from winning, so it is written as 0.
    int bestLength = 1;
    for (int i = 0; i < 8;) {
        if (groups[i] != 0) {
            ++i;
            continue;
        }
        int end = i;
        while (end < 8 && groups[end] == 0) {
            ++end;
        }
        if (end - i > bestLength) {
            bestStart = i;
            bestLength = end - i;
        }
        i = end;
    }
    std::string text;
    for (int i = 0; i < 8; ++i) {
        if (i == bestStart) {
            text += "::";
            // The loop's own ++i takes the last step over the run. In fe80:0:0:0:0:0:0:1 the run
            // starts at 1 with length 6, so i becomes 6, then 7, and the text ends as "fe80::1".
            i += bestLength - 1;
            continue;
        }
        if (!text.empty() && text.back() != ':') {
            text += ':';
        }
        text += hexGroup(groups[i]);
    }
    if (address.scope != 0) {
        text += '%' + std::to_string(address.scope);
    }
    return text;
}

}  // namespace

// The family stays at its V4 default, and the last twelve bytes and the scope stay zero.
NetAddress NetAddress::V4(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint16_t port) {
    NetAddress address;
    address.bytes[0] = a;
    address.bytes[1] = b;
    address.bytes[2] = c;
    address.bytes[3] = d;
    address.port = port;
    return address;
}

NetAddress NetAddress::V6(const std::array<uint8_t, 16>& bytes, uint16_t port, uint32_t scope) {
    NetAddress address;
    address.family = Family::V6;
    address.bytes = bytes;
    address.port = port;
    address.scope = scope;
    return address;
}

// The family test comes first because hostLength(*this) suits both sides only when they match. The
// scope is part of the host: fe80::1%2 and fe80::1%3 are different.
bool NetAddress::sameHost(const NetAddress& other) const {
    return family == other.family && scope == other.scope &&
           std::memcmp(bytes.data(), other.bytes.data(), hostLength(*this)) == 0;
}

bool NetAddress::operator==(const NetAddress& other) const {
    return sameHost(other) && port == other.port;
}

bool NetAddress::operator<(const NetAddress& other) const {
    if (family != other.family) {
        return family < other.family;
    }
    const int order = std::memcmp(bytes.data(), other.bytes.data(), hostLength(*this));
    if (order != 0) {
        return order < 0;
    }
    if (port != other.port) {
        return port < other.port;
    }
    return scope < other.scope;
}

size_t NetAddressHash::operator()(const NetAddress& address) const {
    // FNV-1a over what equality compares.
    uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](uint64_t value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    mix(static_cast<uint64_t>(address.family));
    // Bytes past hostLength are left out because sameHost ignores them; mixing them in could give
    // equal IPv4 addresses different hashes.
    for (size_t i = 0; i < hostLength(address); ++i) {
        mix(address.bytes[i]);
    }
    mix(address.port);
    mix(address.scope);
    return static_cast<size_t>(hash);
}

bool IsLoopback(const NetAddress& address) {
    if (address.isV4()) {
        return address.bytes[0] == 127;
    }
    static const std::array<uint8_t, 16> loopback = {0, 0, 0, 0, 0, 0, 0, 0,
                                                     0, 0, 0, 0, 0, 0, 0, 1};
    return address.bytes == loopback;
}

bool IsUnspecified(const NetAddress& address) {
    const auto end = address.bytes.begin() + static_cast<std::ptrdiff_t>(hostLength(address));
    return std::all_of(address.bytes.begin(), end, [](uint8_t b) { return b == 0; });
}

bool IsMulticast(const NetAddress& address) {
    // The mask keeps the top four bits, so first bytes 224 to 239 match: 239 is 0xEF and gives
    // 0xE0, while 240 gives 0xF0.
    return address.isV4() ? (address.bytes[0] & 0xF0) == 0xE0 : address.bytes[0] == 0xFF;
}

bool IsLimitedBroadcast(const NetAddress& address) {
    return address.isV4() && address.bytes[0] == 255 && address.bytes[1] == 255 &&
           address.bytes[2] == 255 && address.bytes[3] == 255;
}

std::string FormatHost(const NetAddress& address) {
    return address.isV4() ? dotted(address.bytes.data()) : formatV6(address);
}

std::string FormatAddress(const NetAddress& address) {
    const std::string port = std::to_string(address.port);
    if (address.isV4()) {
        return FormatHost(address) + ':' + port;
    }
    // The brackets keep the colon before the port apart from those inside the address.
    return '[' + FormatHost(address) + "]:" + port;
}

std::optional<NetAddress> ParseNumericHost(std::string_view text, uint16_t port) {
    if (text.find(':') != std::string_view::npos) {
        return parseV6(text, port);
    }
    uint8_t v4[4];
    if (!parseDotted(text, v4)) {
        return std::nullopt;
    }
    return NetAddress::V4(v4[0], v4[1], v4[2], v4[3], port);
}

}  // namespace fd
