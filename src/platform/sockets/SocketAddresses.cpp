/*
 * Converts NetAddress to and from the socket API's structures and looks up host names.
 * ToSocketAddress and FromSocketAddress mirror each other: ports change byte order, address bytes
 * are copied as they stand, and an IPv6 scope goes along. ResolveHost passes what getaddrinfo
 * finds through FromSocketAddress and gathers the results, or leaves a text in error when there
 * are none.
 */
#include "platform/sockets/SocketAddresses.h"

#include <algorithm>
#include <cstring>

#ifndef _WIN32
#include <arpa/inet.h>
#include <netdb.h>
#endif

namespace fd {

namespace {

std::string resolutionError(int status) {
#ifdef _WIN32
    return gai_strerrorA(status);
#else
    return gai_strerror(status);
#endif
}

}  // namespace

SocketAddress ToSocketAddress(const NetAddress& address) {
    SocketAddress result;
    if (!address.isV4()) {
        sockaddr_in6 v6{};
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(address.port);
        std::memcpy(&v6.sin6_addr, address.bytes.data(), 16);
        v6.sin6_scope_id = address.scope;
        // Filled as its own type and then copied, so the storage is never written through a
        // pointer of another type; length tells the socket calls how much of it counts.
        std::memcpy(&result.storage, &v6, sizeof v6);
        result.length = sizeof v6;
    } else {
        sockaddr_in v4{};
        v4.sin_family = AF_INET;
        v4.sin_port = htons(address.port);
        std::memcpy(&v4.sin_addr, address.bytes.data(), 4);
        std::memcpy(&result.storage, &v4, sizeof v4);
        result.length = sizeof v4;
    }
    return result;
}

std::optional<NetAddress> FromSocketAddress(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        sockaddr_in v4;
        std::memcpy(&v4, address, sizeof v4);
        uint8_t b[4];
        std::memcpy(b, &v4.sin_addr, 4);
        return NetAddress::V4(b[0], b[1], b[2], b[3], ntohs(v4.sin_port));
    }
    if (address->sa_family == AF_INET6) {
        sockaddr_in6 v6;
        std::memcpy(&v6, address, sizeof v6);
        std::array<uint8_t, 16> bytes;
        std::memcpy(bytes.data(), &v6.sin6_addr, 16);
        return NetAddress::V6(bytes, ntohs(v6.sin6_port), v6.sin6_scope_id);
    }
    return std::nullopt;
}

Resolved ResolveHost(const std::string& host, uint16_t port) {
    Resolved result;
    if (host.empty()) {
        result.error = "No host name given.";
        return result;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type, getaddrinfo may list the same address once for each type.
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    addrinfo* found = nullptr;
    const int status = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (status != 0) {
        result.error = host + ": " + resolutionError(status);
        return result;
    }
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        std::optional<NetAddress> address = FromSocketAddress(entry->ai_addr);
        // A family the program cannot use is passed over and does not fail the lookup.
        if (!address) {
            continue;
        }
        // No service was given to getaddrinfo, so the port is filled in here, before the search,
        // to compare the address in the form in which the others are stored.
        address->port = port;
        if (std::find(result.addresses.begin(), result.addresses.end(), *address) ==
            result.addresses.end()) {
            result.addresses.push_back(*address);
        }
    }
    ::freeaddrinfo(found);
    // The lookup can succeed and still leave nothing, when the entries were all of other families.
    if (result.addresses.empty()) {
        result.error = host + ": no IPv4 or IPv6 address";
    }
    return result;
}

}  // namespace fd
