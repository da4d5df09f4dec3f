/*
 * Builds the queries to master servers, decodes the server lists they send back and judges the
 * listed addresses. A dpmaster list marks each entry with a byte that tells its size, and may
 * close with an end mark; a Quake II list is bare six-byte entries. Both decoders check the size
 * and the header before they read entries, and one bad entry refuses the whole datagram.
 * IsListedServerUsable is a separate step, as decoding keeps every address it reads.
 */
#include "servers/MasterWire.h"

#include <algorithm>
#include <cstring>

namespace fd {

namespace {

constexpr std::string_view kPrefix = "\xFF\xFF\xFF\xFF";
constexpr std::string_view kDpmasterReply = "getserversResponse";
constexpr std::string_view kDpmasterExtReply = "getserversExtResponse";
constexpr std::string_view kQuake2Reply = "servers ";
constexpr std::string_view kEndOfList("EOT\0\0\0", 6);
constexpr size_t kV4Entry = 6;
constexpr size_t kV6Entry = 18;

uint16_t bigEndianPort(const char* bytes) {
    // Without the casts to uint8_t a byte from 0x80 up could be negative and spoil the sum. 0x69
    // 0x87 gives 0x6987, port 27015.
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[0]) << 8 |
                                 static_cast<uint8_t>(bytes[1]));
}

NetAddress v4Entry(const char* bytes) {
    return NetAddress::V4(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                          static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]),
                          bigEndianPort(bytes + 4));
}

NetAddress v6Entry(const char* bytes) {
    std::array<uint8_t, 16> host{};
    std::memcpy(host.data(), bytes, host.size());
    return NetAddress::V6(host, bigEndianPort(bytes + 16));
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The entries after the reply's name.
Decoded<MasterList> dpmasterEntries(std::string_view entries, bool extended) {
    MasterList list;
    while (!entries.empty()) {
        // Tested at the top of the round, so an end mark passes as the last entry, but one more
        // byte after it is refused.
        if (list.end) {
            return Refusal::ExtraBytes;
        }
        const char mark = entries.front();
        entries.remove_prefix(1);
        // Any mark but a backslash gets the IPv6 size for now; the next test refuses the wrong
        // ones before the size is used.
        const size_t size = mark == '\\' ? kV4Entry : kV6Entry;
        if (mark != '\\' && (mark != '/' || !extended)) {
            return Refusal::WrongHeader;
        }
        if (entries.size() < size) {
            return Refusal::CutShort;
        }
        if (mark == '\\' && entries.substr(0, size) == kEndOfList) {
            list.end = true;
        } else {
            list.servers.push_back(size == kV4Entry ? v4Entry(entries.data())
                                                    : v6Entry(entries.data()));
        }
        entries.remove_prefix(size);
    }
    return list;
}

}  // namespace

std::optional<std::string> EncodeGetServers(std::string_view gameName, int protocol, bool ipv6) {
    if (gameName.empty() || gameName.size() > kMaxText) {
        return std::nullopt;
    }
    for (const char c : gameName) {
        // A blank in the name would split it into two words of the query. The cast lets bytes from
        // 0x80 up pass, which a signed char would make negative.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) {
            return std::nullopt;
        }
    }
    std::string bytes(kPrefix);
    bytes += ipv6 ? "getserversExt " : "getservers ";
    bytes.append(gameName);
    bytes += ' ' + std::to_string(protocol) + " empty full";
    if (ipv6) {
        bytes += " ipv4 ipv6";
    }
    return bytes;
}

std::string EncodeQuake2MasterQuery() {
    // The length is given because the closing NUL is part of the query; without it the string
    // would stop at six bytes.
    return std::string("query\n\0", 7);
}

bool IsDpmasterList(std::string_view datagram) {
    const std::string_view body = datagram.substr(std::min(kPrefix.size(), datagram.size()));
    return startsWith(datagram, kPrefix) &&
           (startsWith(body, kDpmasterReply) || startsWith(body, kDpmasterExtReply));
}

bool IsQuake2MasterList(std::string_view datagram) {
    // The second test runs only when the four prefix bytes are there, so its substr cannot start
    // past the end.
    return startsWith(datagram, kPrefix) &&
           startsWith(datagram.substr(kPrefix.size()), kQuake2Reply);
}

Decoded<MasterList> DecodeDpmasterList(std::string_view datagram) {
    if (datagram.size() > kMaxDatagram) {
        return Refusal::TooLong;
    }
    if (!startsWith(datagram, kPrefix)) {
        return Refusal::WrongHeader;
    }
    const std::string_view body = datagram.substr(kPrefix.size());
    if (startsWith(body, kDpmasterExtReply)) {
        return dpmasterEntries(body.substr(kDpmasterExtReply.size()), true);
    }
    if (startsWith(body, kDpmasterReply)) {
        return dpmasterEntries(body.substr(kDpmasterReply.size()), false);
    }
    return Refusal::WrongHeader;
}

Decoded<MasterList> DecodeQuake2MasterList(std::string_view datagram) {
    if (datagram.size() > kMaxDatagram) {
        return Refusal::TooLong;
    }
    if (!IsQuake2MasterList(datagram)) {
        return Refusal::WrongHeader;
    }
    std::string_view entries = datagram.substr(kPrefix.size() + kQuake2Reply.size());
    // With no marks between entries, only the length shows a cut: 12 bytes are two servers, 13 are
    // refused.
    if (entries.size() % kV4Entry != 0) {
        return Refusal::CutShort;
    }
    MasterList list;
    list.servers.reserve(entries.size() / kV4Entry);
    for (; !entries.empty(); entries.remove_prefix(kV4Entry)) {
        list.servers.push_back(v4Entry(entries.data()));
    }
    return list;
}

NetAddress UnmappedAddress(const NetAddress& address) {
    static const uint8_t mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    if (address.isV4() || std::memcmp(address.bytes.data(), mapped, sizeof(mapped)) != 0) {
        return address;
    }
    return NetAddress::V4(address.bytes[12], address.bytes[13], address.bytes[14],
                          address.bytes[15], address.port);
}

bool IsListedServerUsable(const NetAddress& listed, bool masterOnLoopback) {
    const NetAddress server = UnmappedAddress(listed);
    if (server.port == 0 || IsUnspecified(server)) {
        return false;
    }
    if (masterOnLoopback) {
        return true;
    }
    return !IsLimitedBroadcast(server) && !IsMulticast(server) && !IsLoopback(server);
}

}  // namespace fd
