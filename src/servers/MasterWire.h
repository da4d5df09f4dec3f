#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/NetAddress.h"
#include "servers/Refusal.h"

namespace fd {

// The DarkPlaces master protocol number the game's own client asks with.
constexpr int kDarkPlacesProtocol = 3;

// "\xFF\xFF\xFF\xFFgetservers <game> <protocol> empty full", or with ipv6 the extended query
// "getserversExt <game> <protocol> empty full ipv4 ipv6", which lists IPv6 servers too. Nothing
// for a game name that is empty, over kMaxText bytes, or holds a blank or a control byte.
std::optional<std::string> EncodeGetServers(std::string_view gameName,
                                            int protocol = kDarkPlacesProtocol, bool ipv6 = true);

// "query\n\0", as Quake II browsers ask a Quake II master.
std::string EncodeQuake2MasterQuery();

// One datagram of a master's list.
struct MasterList {
    std::vector<NetAddress> servers;  // in the order listed
    bool end = false;                 // dpmaster's EOT: the master's last datagram
    bool operator==(const MasterList& other) const {
        return servers == other.servers && end == other.end;
    }
};

// Whether the datagram claims to be a dpmaster list (getserversResponse or
// getserversExtResponse) or a Quake II master's "servers " list.
bool IsDpmasterList(std::string_view datagram);
bool IsQuake2MasterList(std::string_view datagram);

// getserversResponse: entries of "\" + 4-byte IPv4 + 2-byte port; getserversExtResponse also
// "/" + 16-byte IPv6 + port; all big-endian. A list may span several datagrams; only the last
// ends with "\EOT\0\0\0". A datagram with an entry cut short or bytes after EOT is refused.
Decoded<MasterList> DecodeDpmasterList(std::string_view datagram);
// "servers " then 6-byte IPv4 entries, with no end marker: the list ends after a quiet second.
Decoded<MasterList> DecodeQuake2MasterList(std::string_view datagram);

// The IPv4 address an IPv4-mapped IPv6 address (::ffff:a.b.c.d) stands for; any other address
// as it is. A query to a mapped address goes to the IPv4 one.
NetAddress UnmappedAddress(const NetAddress& address);

// Whether a listed address is worth a query. Port 0 and the unspecified address never are; a
// master that is not on this machine's loopback may not name broadcast, multicast or loopback
// addresses either (it would turn queries onto the player's own network).
bool IsListedServerUsable(const NetAddress& server, bool masterOnLoopback);

}  // namespace fd
