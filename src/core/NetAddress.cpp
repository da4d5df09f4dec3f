#include "core/NetAddress.h"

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

std::optional<std::array<uint8_t, 4>> parseIPv4(std::string_view text) {
    std::array<uint8_t, 4> bytes{};
    for (size_t i = 0; i < 4; ++i) {
        const size_t dot = text.find('.');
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
        tail = std::vector<uint16_t>();
        if (!head || head->size() != 8) {
            return std::nullopt;
        }
    } else {
        head = parseGroups(text.substr(0, gap), false);
        tail = parseGroups(text.substr(gap + 2), true);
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
        put(8 - tail->size() + i, (*tail)[i]);
    }
    return NetAddress::V6(bytes, port, scope);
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
    if (std::memcmp(b, kMapped, 12) == 0) {
        return "::ffff:" + ipv4Text(b + 12);
    }
    uint16_t groups[8];
    for (int i = 0; i < 8; ++i) {
        groups[i] = static_cast<uint16_t>(b[i * 2] << 8 | b[i * 2 + 1]);
    }
    int bestStart = -1;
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
            i += bestLength - 1;
            continue;
        }
        if (!text.empty() && text.back() != ':') {
            text += ':';
        }
        bool started = false;
        for (int shift = 12; shift >= 0; shift -= 4) {
            const int digit = (groups[i] >> shift) & 0xf;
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

bool NetAddress::sameHost(const NetAddress& other) const {
    return family == other.family && bytes == other.bytes && scope == other.scope;
}

bool NetAddress::operator==(const NetAddress& other) const {
    return sameHost(other) && port == other.port;
}

bool NetAddress::operator<(const NetAddress& other) const {
    return std::tie(family, bytes, scope, port) <
           std::tie(other.family, other.bytes, other.scope, other.port);
}

size_t NetAddressHash::operator()(const NetAddress& address) const {
    size_t hash = static_cast<size_t>(address.family) * 1000003u ^ address.port ^
                  static_cast<size_t>(address.scope) << 16;
    for (uint8_t byte : address.bytes) {
        hash = hash * 31 + byte;
    }
    return hash;
}

bool IsUnspecified(const NetAddress& address) {
    return allZero(address.bytes.data(), address.isV4() ? 4 : 16);
}

bool IsLoopback(const NetAddress& address) {
    if (address.isV4()) {
        return address.bytes[0] == 127;
    }
    return allZero(address.bytes.data(), 15) && address.bytes[15] == 1;
}

bool IsMulticast(const NetAddress& address) {
    return address.isV4() ? (address.bytes[0] & 0xf0) == 0xe0 : address.bytes[0] == 0xff;
}

bool IsLimitedBroadcast(const NetAddress& address) {
    const auto& b = address.bytes;
    return address.isV4() && b[0] == 255 && b[1] == 255 && b[2] == 255 && b[3] == 255;
}

std::string FormatHost(const NetAddress& address) {
    return address.isV4() ? ipv4Text(address.bytes.data()) : ipv6Text(address);
}

std::string FormatAddress(const NetAddress& address) {
    const std::string port = ':' + std::to_string(address.port);
    return address.isV4() ? FormatHost(address) + port : '[' + FormatHost(address) + ']' + port;
}

std::optional<NetAddress> ParseNumericHost(std::string_view text, uint16_t port) {
    if (text.find(':') != std::string_view::npos) {
        return parseIPv6(text, port);
    }
    const auto v4 = parseIPv4(text);
    if (!v4) {
        return std::nullopt;
    }
    return NetAddress::V4((*v4)[0], (*v4)[1], (*v4)[2], (*v4)[3], port);
}

}  // namespace fd
