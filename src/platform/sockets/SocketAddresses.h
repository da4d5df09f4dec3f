#pragma once

// Between the program's addresses and the socket API's, the same on POSIX and Winsock.

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <optional>

#include "core/services/Datagrams.h"

namespace fd {

struct SocketAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&storage); }
};

SocketAddress ToSocketAddress(const NetAddress& address);
// Nothing for a family other than IPv4 and IPv6.
std::optional<NetAddress> FromSocketAddress(const sockaddr* address);

// getaddrinfo for UDP, IPv4 and IPv6, each address once, in the order the system gives them.
Resolved ResolveHost(const std::string& host, uint16_t port);

}  // namespace fd
