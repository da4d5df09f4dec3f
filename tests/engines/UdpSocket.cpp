/*
 * Wraps non-blocking UDP sockets for IPv4 and IPv6, turning numeric addresses into socket
 * structures and back. Sending and receiving report failure through their return values, while a
 * socket that cannot be made or bound throws. A timed receive repeats the non-blocking read and
 * sleeps in poll between tries, and the one-shot query builds on it with a deadline of its own.
 * Arrival times come from the kernel where it supplies them, so they do not depend on when the
 * reader gets round to reading.
 */
#include "engines/UdpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace fd::test {

namespace {

// UDP's 16-bit length field cannot describe a datagram this large, so received ones are not cut
// short.
constexpr size_t kLargestDatagram = 65536;

bool isIpv6(const std::string& address) {
    return address.find(':') != std::string::npos;
}

// Returns the length to pass to the kernel, or 0 when the address does not parse. Host names end
// up there too, as inet_pton takes numeric forms only.
socklen_t toSockaddr(const Endpoint& endpoint, sockaddr_storage& storage) {
    std::memset(&storage, 0, sizeof storage);
    if (isIpv6(endpoint.address)) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(endpoint.port);
        if (::inet_pton(AF_INET6, endpoint.address.c_str(), &in6->sin6_addr) != 1) {
            return 0;
        }
        return sizeof *in6;
    }
    auto* in4 = reinterpret_cast<sockaddr_in*>(&storage);
    in4->sin_family = AF_INET;
    in4->sin_port = htons(endpoint.port);
    if (::inet_pton(AF_INET, endpoint.address.c_str(), &in4->sin_addr) != 1) {
        return 0;
    }
    return sizeof *in4;
}

Endpoint fromSockaddr(const sockaddr_storage& storage) {
    char text[INET6_ADDRSTRLEN] = {};
    if (storage.ss_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&storage);
        ::inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
        return {text, ntohs(in6->sin6_port)};
    }
    const auto* in4 = reinterpret_cast<const sockaddr_in*>(&storage);
    ::inet_ntop(AF_INET, &in4->sin_addr, text, sizeof text);
    return {text, ntohs(in4->sin_port)};
}

// Reads errno, so it has to run before another call can change it.
std::runtime_error socketError(const std::string& what, const Endpoint& endpoint) {
    return std::runtime_error(what + " " + endpoint.text() + ": " + std::strerror(errno));
}

// The kernel's receive time (SO_TIMESTAMPNS, on the real-time clock) moved to the steady clock.
std::chrono::steady_clock::time_point arrivalTime(msghdr& message) {
    const auto now = std::chrono::steady_clock::now();
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
            timespec kernel;
            std::memcpy(&kernel, CMSG_DATA(c), sizeof kernel);
            timespec real;
            ::clock_gettime(CLOCK_REALTIME, &real);
            // The two differences may have opposite signs: from 10.9 s to 11.1 s is 1 s - 800 ms =
            // 200 ms, which is then taken off the steady time.
            const auto age = std::chrono::seconds(real.tv_sec - kernel.tv_sec) +
                             std::chrono::nanoseconds(real.tv_nsec - kernel.tv_nsec);
            // The real-time clock can be set back between arrival and reading; the floor of zero
            // keeps the arrival from landing in the future.
            return now - std::max(std::chrono::nanoseconds::zero(),
                                  std::chrono::duration_cast<std::chrono::nanoseconds>(age));
        }
    }
    // Without a kernel timestamp the time of reading has to do.
    return now;
}

// Any failure to make or bind the probe counts as taken. The probe closes on return, so the port
// is not reserved.
bool portFree(const std::string& address, uint16_t port) {
    try {
        UdpSocket probe(address, port);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

}  // namespace

std::string Endpoint::text() const {
    return isIpv6(address) ? "[" + address + "]:" + std::to_string(port)
                           : address + ":" + std::to_string(port);
}

UdpSocket::UdpSocket(const std::string& address, uint16_t port) {
    const Endpoint wanted{address, port};
    sockaddr_storage storage;
    const socklen_t length = toSockaddr(wanted, storage);
    if (length == 0) {
        throw std::runtime_error("not a numeric address: " + address);
    }
    fd_ = ::socket(storage.ss_family, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0) {
        throw socketError("cannot make a socket for", wanted);
    }
    const int one = 1;
    // Has to be set before bind: it lets an IPv6 socket on [::] share a port number with an IPv4
    // one on 0.0.0.0.
    if (storage.ss_family == AF_INET6) {
        ::setsockopt(fd_, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
    }
    ::setsockopt(fd_, SOL_SOCKET, SO_TIMESTAMPNS, &one, sizeof one);
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&storage), length) != 0) {
        // The error is built before close, which could overwrite errno. The descriptor is closed
        // by hand because the destructor does not run when the constructor throws.
        const auto error = socketError("cannot bind", wanted);
        ::close(fd_);
        throw error;
    }
    sockaddr_storage bound;
    // Asks the kernel for the bound address, since for port 0 it has picked the real port itself.
    socklen_t boundLength = sizeof bound;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&bound), &boundLength);
    local_ = fromSockaddr(bound);
}

UdpSocket::~UdpSocket() {
    ::close(fd_);
}

void UdpSocket::allowBroadcast() {
    const int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
}

// True means the kernel accepted the whole datagram, not that it was delivered. An address that
// does not parse gives false, as does a failed send.
bool UdpSocket::sendTo(const Endpoint& to, const std::string& bytes) {
    sockaddr_storage storage;
    const socklen_t length = toSockaddr(to, storage);
    return length != 0 &&
           ::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&storage),
                    length) == static_cast<ssize_t>(bytes.size());
}

std::optional<Datagram> UdpSocket::receiveWaiting() {
    // One buffer per thread spares a 64 KiB allocation on each call and lets sockets on different
    // threads read at once.
    static thread_local std::vector<char> buffer(kLargestDatagram);
    sockaddr_storage from;
    iovec data{buffer.data(), buffer.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    msghdr message{};
    message.msg_name = &from;
    message.msg_namelen = sizeof from;
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t got = ::recvmsg(fd_, &message, MSG_DONTWAIT);
    // An empty datagram gives 0 and is returned with empty bytes; only errors, nothing waiting
    // among them, give nullopt.
    if (got < 0) {
        return std::nullopt;
    }
    return Datagram{std::string(buffer.data(), static_cast<size_t>(got)), fromSockaddr(from),
                    arrivalTime(message)};
}

std::optional<Datagram> UdpSocket::receive(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Tried before the clock is checked, so even a timeout of 0 returns a datagram that is
        // already waiting.
        if (auto datagram = receiveWaiting()) {
            return datagram;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd wait{fd_, POLLIN, 0};
        ::poll(&wait, 1, static_cast<int>(left.count()) + 1);
    }
}

uint16_t FreeUdpPort() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const uint16_t port = UdpSocket("0.0.0.0", 0).port();
        if (portFree("::", port)) {
            return port;
        }
    }
    throw std::runtime_error("no free UDP port on both 0.0.0.0 and [::]");
}

std::optional<std::string> AskOnce(const Endpoint& to, const std::string& bytes,
                                   std::chrono::milliseconds timeout, const std::string& from) {
    UdpSocket socket(from, 0);
    if (!socket.sendTo(to, bytes)) {
        return std::nullopt;
    }
    // One deadline covers the whole wait, so datagrams from elsewhere cannot extend it.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        auto reply = socket.receive(left);
        // Addresses compare as text, so `to` must be written the way inet_ntop prints it: "::1",
        // not "0:0:0:0:0:0:0:1".
        if (reply && reply->from == to) {
            return std::move(reply->bytes);
        }
    }
}

}  // namespace fd::test
