/*
 * Sends and receives UDP datagrams over two non-blocking sockets, one for IPv4 and one for IPv6,
 * and lists the machine's network interfaces. open() creates the sockets and sizes the receive
 * buffer, so it comes before any traffic. After that wait() sleeps until a socket has something or
 * the deadline passes, and receive() takes one datagram or returns nothing at once. Times are
 * given on the steady clock, in microseconds.
 */
#include "platform/posix/PosixDatagrams.h"

#include <errno.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/sockets/SocketAddresses.h"

namespace fd {

namespace {

// Larger than any UDP datagram, so none is ever cut.
constexpr size_t kLargestDatagram = 65536;

int openSocket(int family) {
    const int socket = ::socket(family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_UDP);
    if (socket < 0) {
        return -1;
    }
    const int on = 1;
    // IPV6_V6ONLY keeps IPv4 traffic out of the IPv6 socket, so a datagram arrives at the socket
    // of its own family. If this option cannot be set, the socket is given up.
    const bool ready = family == AF_INET
                           ? ::setsockopt(socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0
                           : ::setsockopt(socket, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on) == 0;
    // The kernel's time of arrival comes with each datagram; without it the time of reading
    // stands in.
    ::setsockopt(socket, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    const NetAddress any =
        family == AF_INET ? NetAddress{} : NetAddress::V6(std::array<uint8_t, 16>{}, 0);
    const SocketAddress local = ToSocketAddress(any);
    if (!ready || ::bind(socket, local.get(), local.length) != 0) {
        // close may change errno, and open() builds its message from the value the failed call
        // left.
        const int error = errno;
        ::close(socket);
        errno = error;
        return -1;
    }
    return socket;
}

// Answers 0 for a socket that is not open or whose address cannot be read.
uint16_t boundPort(int socket) {
    SocketAddress local;
    local.length = sizeof local.storage;
    if (socket < 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&local.storage), &local.length) != 0) {
        return 0;
    }
    const std::optional<NetAddress> address = FromSocketAddress(local.get());
    return address ? address->port : 0;
}

// Takes the descriptor by reference to reset it to -1, so closing twice does nothing.
void closeSocket(int& socket) {
    if (socket >= 0) {
        ::close(socket);
        socket = -1;
    }
}

}  // namespace

PosixDatagrams::~PosixDatagrams() {
    closeSocket(v4_);
    closeSocket(v6_);
}

std::string PosixDatagrams::open() {
    // A socket that is already open is kept, so calling open() again only tries the missing ones.
    if (v4_ < 0) {
        v4_ = openSocket(AF_INET);
        if (v4_ < 0) {
            return std::string("Could not open a UDP socket: ") + std::strerror(errno);
        }
    }
    // Missing IPv6 is no error: v6_ stays -1, hasIPv6() answers false and only sends to IPv6
    // addresses fail.
    if (v6_ < 0) {
        v6_ = openSocket(AF_INET6);
    }
    buffer_.resize(kLargestDatagram);
    return std::string();
}

uint16_t PosixDatagrams::localPort(NetAddress::Family family) const {
    return boundPort(family == NetAddress::Family::V4 ? v4_ : v6_);
}

// An empty answer means the datagram was handed to the system. As the socket does not block, a
// full send buffer comes back as an error message instead of a wait.
std::string PosixDatagrams::send(const NetAddress& to, std::string_view bytes) {
    const int socket = to.isV4() ? v4_ : v6_;
    if (socket < 0) {
        return to.isV4() ? "The UDP socket is not open." : "IPv6 is not available.";
    }
    const SocketAddress target = ToSocketAddress(to);
    ssize_t sent;
    do {
        sent = ::sendto(socket, bytes.data(), bytes.size(), 0, target.get(), target.length);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) {
        return std::strerror(errno);
    }
    return std::string();
}

std::optional<Datagram> PosixDatagrams::receiveFrom(int socket) {
    if (socket < 0) {
        return std::nullopt;
    }
    SocketAddress source;
    iovec data{buffer_.data(), buffer_.size()};
    // Room for one time stamp, aligned because the CMSG macros read the headers in place.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    msghdr message{};
    ssize_t length;
    // recvmsg uses the name and control lengths as input and output, so each attempt sets them
    // anew.
    do {
        message.msg_name = &source.storage;
        message.msg_namelen = sizeof source.storage;
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        length = ::recvmsg(socket, &message, 0);
    } while (length < 0 && errno == EINTR);
    // An empty queue and a real error look alike to the caller: no datagram.
    if (length < 0) {
        return std::nullopt;
    }
    const std::optional<NetAddress> from = FromSocketAddress(source.get());
    if (!from) {
        return std::nullopt;
    }
    // Copies out only the bytes that arrived and leaves buffer_ at full size for the next call. A
    // datagram of length 0 is still returned, with empty bytes.
    return Datagram{*from, buffer_.substr(0, static_cast<size_t>(length)), arrival(message)};
}

// When the kernel took the datagram in, on the steady clock: a program busy elsewhere reads
// it late, and its ping must not grow by that.
NetTime PosixDatagrams::arrival(const msghdr& message) const {
    const NetTime read = now();
    for (const cmsghdr* part = CMSG_FIRSTHDR(&message); part != nullptr;
         part = CMSG_NXTHDR(const_cast<msghdr*>(&message), const_cast<cmsghdr*>(part))) {
        if (part->cmsg_level != SOL_SOCKET || part->cmsg_type != SCM_TIMESTAMPNS) {
            continue;
        }
        timespec stamp;
        std::memcpy(&stamp, CMSG_DATA(part), sizeof stamp);
        timespec wall;
        ::clock_gettime(CLOCK_REALTIME, &wall);
        // The stamp is wall-clock time, so only its age is used and taken off the steady time. A
        // stamp of 10.9999 s read at 11.0004 s gives 1000000 - 999500 = 500 microseconds.
        const int64_t waited = (int64_t(wall.tv_sec) - stamp.tv_sec) * 1000000 +
                               (int64_t(wall.tv_nsec) - stamp.tv_nsec) / 1000;
        // A wall clock set meanwhile gives nonsense: then the time of reading stands.
        if (waited >= 0 && waited < 1000000) {
            return read - NetTime(waited);
        }
    }
    return read;
}

std::optional<Datagram> PosixDatagrams::receive() {
    const int first = v6First_ ? v6_ : v4_;
    const int second = v6First_ ? v4_ : v6_;
    v6First_ = !v6First_;
    if (std::optional<Datagram> datagram = receiveFrom(first)) {
        return datagram;
    }
    // Tried within the same call, so one empty socket does not hide a datagram waiting on the
    // other.
    return receiveFrom(second);
}

std::vector<intptr_t> PosixDatagrams::descriptors() const {
    std::vector<intptr_t> result;
    for (int socket : {v4_, v6_}) {
        if (socket >= 0) {
            result.push_back(socket);
        }
    }
    return result;
}

// With no socket open the count stays 0 and ppoll merely sleeps until the deadline.
void PosixDatagrams::wait(NetTime deadline) {
    pollfd waiting[2];
    nfds_t count = 0;
    for (int socket : {v4_, v6_}) {
        if (socket >= 0) {
            waiting[count++] = pollfd{socket, POLLIN, 0};
        }
    }
    for (;;) {
        // Worked out again after each interruption, so signals do not lengthen the wait. A
        // deadline already past gives 0, which makes ppoll look once and return.
        const NetTime left = std::max(deadline - now(), NetTime(0));
        // 2500000 microseconds become 2 s and 500000 * 1000 = 500000000 ns.
        const timespec timeout{static_cast<time_t>(left.count() / 1000000),
                               static_cast<long>(left.count() % 1000000 * 1000)};
        if (::ppoll(waiting, count, &timeout, nullptr) >= 0 || errno != EINTR) {
            return;
        }
    }
}

NetTime PosixDatagrams::now() const {
    return std::chrono::duration_cast<NetTime>(std::chrono::steady_clock::now().time_since_epoch());
}

NetInterfaces PosixDatagrams::interfaces() const {
    NetInterfaces result;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return result;
    }
    // The list has an entry for each address, so an interface with several IPv6 addresses comes up
    // several times; the search in multicast keeps its index from being added twice.
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || (entry->ifa_flags & IFF_UP) == 0) {
            continue;
        }
        const std::optional<NetAddress> address = FromSocketAddress(entry->ifa_addr);
        if (!address) {
            continue;
        }
        result.addresses.push_back(WithPort(*address, 0));
        if (address->isV4() && (entry->ifa_flags & IFF_BROADCAST) != 0 &&
            entry->ifa_broadaddr != nullptr) {
            if (const auto broadcast = FromSocketAddress(entry->ifa_broadaddr)) {
                result.broadcasts.push_back(WithPort(*broadcast, 0));
            }
        }
        // An index of 0 means the name is no longer known.
        const unsigned index = ::if_nametoindex(entry->ifa_name);
        auto& multicast = result.multicastInterfaces;
        if (!address->isV4() && (entry->ifa_flags & IFF_MULTICAST) != 0 && index != 0 &&
            std::find(multicast.begin(), multicast.end(), index) == multicast.end()) {
            multicast.push_back(index);
        }
    }
    ::freeifaddrs(list);
    return result;
}

Resolved PosixDatagrams::resolve(const std::string& host, uint16_t port) const {
    return ResolveHost(host, port);
}

}  // namespace fd
