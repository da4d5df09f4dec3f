/*
 * Sends and receives UDP datagrams over one IPv4 and one IPv6 socket, neither of which blocks. The
 * constructor starts Winsock, and open must succeed before datagrams can flow, as it creates the
 * sockets and the receive buffer they share. A caller typically sleeps in wait and then takes
 * datagrams with receive until it returns none. IPv6 may be missing without making open fail.
 * Deadlines and arrival times come from the same steady clock, so they can be compared.
 */
#include "platform/windows/WinsockDatagrams.h"

// winsock2.h and ws2tcpip.h before the others, which need their types.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <iphlpapi.h>
#include <mstcpip.h>

#include <algorithm>

#include "platform/sockets/SocketAddresses.h"
#include "platform/windows/AnsiText.h"

namespace fd {

namespace {

// More than the 16-bit length field of a UDP header can express, so a received datagram is not cut
// short.
constexpr size_t kLargestDatagram = 65536;

// Not in every SDK's headers (mingw-w64 lacks it); the value is Winsock's own.
#ifndef SIO_UDP_CONNRESET
#define SIO_UDP_CONNRESET _WSAIOW(IOC_VENDOR, 12)
#endif

std::string lastError() {
    return SystemMessage(static_cast<unsigned long>(::WSAGetLastError()));
}

// Returns a bound, non-blocking socket, or INVALID_SOCKET with the cause left as Winsock's last
// error. Any option that can't be set fails the whole socket.
SOCKET openSocket(int family) {
    const SOCKET socket = ::socket(family, SOCK_DGRAM, IPPROTO_UDP);
    if (socket == INVALID_SOCKET) {
        return INVALID_SOCKET;
    }
    u_long nonBlocking = 1;
    const BOOL on = TRUE;
    BOOL reportReset = FALSE;
    DWORD returned = 0;
    bool ready = ::ioctlsocket(socket, FIONBIO, &nonBlocking) == 0 &&
                 ::WSAIoctl(socket, SIO_UDP_CONNRESET, &reportReset, sizeof reportReset, nullptr, 0,
                            &returned, nullptr, nullptr) == 0;
    // IPv4 may send to broadcast addresses, which Winsock refuses without this option. The IPv6
    // socket carries IPv6 alone, so IPv4 traffic stays on its own socket.
    ready = ready &&
            (family == AF_INET ? ::setsockopt(socket, SOL_SOCKET, SO_BROADCAST,
                                              reinterpret_cast<const char*>(&on), sizeof on) == 0
                               : ::setsockopt(socket, IPPROTO_IPV6, IPV6_V6ONLY,
                                              reinterpret_cast<const char*>(&on), sizeof on) == 0);
    const NetAddress any =
        family == AF_INET ? NetAddress{} : NetAddress::V6(std::array<uint8_t, 16>{}, 0);
    const SocketAddress local = ToSocketAddress(any);
    if (!ready || ::bind(socket, local.get(), local.length) != 0) {
        // closesocket may change the last error, so it is saved and put back for open to report.
        const int error = ::WSAGetLastError();
        ::closesocket(socket);
        ::WSASetLastError(error);
        return INVALID_SOCKET;
    }
    return socket;
}

// Gives 0 for a closed socket or a failed query. The length goes in as the room available and
// comes back as the size of the address.
uint16_t boundPort(uintptr_t socket) {
    SocketAddress local;
    local.length = sizeof local.storage;
    if (socket == INVALID_SOCKET ||
        ::getsockname(static_cast<SOCKET>(socket), reinterpret_cast<sockaddr*>(&local.storage),
                      &local.length) != 0) {
        return 0;
    }
    const std::optional<NetAddress> address = FromSocketAddress(local.get());
    return address ? address->port : 0;
}

// The broadcast address of an IPv4 address with a prefix of that many bits; /31 and /32 have
// none.
std::optional<NetAddress> broadcastOf(const NetAddress& address, unsigned prefixLength) {
    if (prefixLength > 30) {
        return std::nullopt;
    }
    NetAddress broadcast = WithPort(address, 0);
    for (unsigned bit = prefixLength; bit < 32; ++bit) {
        broadcast.bytes[bit / 8] |= static_cast<uint8_t>(0x80u >> (bit % 8));
    }
    return broadcast;
}

// Adapters that are not up add nothing. Loopback addresses are listed but give no broadcast
// address.
void addAdapter(const IP_ADAPTER_ADDRESSES& adapter, NetInterfaces& result) {
    if (adapter.OperStatus != IfOperStatusUp) {
        return;
    }
    bool hasIPv6 = false;
    for (auto* unicast = adapter.FirstUnicastAddress; unicast; unicast = unicast->Next) {
        const std::optional<NetAddress> address = FromSocketAddress(unicast->Address.lpSockaddr);
        if (!address) {
            continue;
        }
        result.addresses.push_back(WithPort(*address, 0));
        hasIPv6 = hasIPv6 || !address->isV4();
        if (address->isV4() && !IsLoopback(*address)) {
            if (const auto broadcast = broadcastOf(*address, unicast->OnLinkPrefixLength)) {
                result.broadcasts.push_back(*broadcast);
            }
        }
    }
    auto& multicast = result.multicastInterfaces;
    const uint32_t index = adapter.Ipv6IfIndex;
    // An interface counts for multicast only if it has an IPv6 address and an index, allows
    // multicast and is not the loopback. The search keeps an index from being listed twice.
    if (hasIPv6 && index != 0 && (adapter.Flags & IP_ADAPTER_NO_MULTICAST) == 0 &&
        adapter.IfType != IF_TYPE_SOFTWARE_LOOPBACK &&
        std::find(multicast.begin(), multicast.end(), index) == multicast.end()) {
        multicast.push_back(index);
    }
}

}  // namespace

WinsockDatagrams::WinsockDatagrams() {
    WSADATA data;
    // WSAStartup returns its error directly, as WSAGetLastError can't be used before Winsock has
    // started. The text is kept for open and resolve to report.
    const int status = ::WSAStartup(MAKEWORD(2, 2), &data);
    started_ = status == 0;
    if (!started_) {
        startError_ = SystemMessage(static_cast<unsigned long>(status));
    }
}

WinsockDatagrams::~WinsockDatagrams() {
    for (Handle socket : {v4_, v6_}) {
        if (socket != kClosed) {
            ::closesocket(static_cast<SOCKET>(socket));
        }
    }
    // Runs after the sockets are closed, and only to balance a start that succeeded.
    if (started_) {
        ::WSACleanup();
    }
}

// Can be called again: sockets already open are kept. An empty string means success.
std::string WinsockDatagrams::open() {
    if (!started_) {
        return "Could not start Winsock: " + startError_;
    }
    if (v4_ == kClosed) {
        v4_ = openSocket(AF_INET);
        if (v4_ == kClosed) {
            return "Could not open a UDP socket: " + lastError();
        }
    }
    if (v6_ == kClosed) {
        // A failure here is not reported. v6_ then equals kClosed, which has the same value as
        // INVALID_SOCKET, so hasIPv6 is false and the next open tries again.
        v6_ = openSocket(AF_INET6);
    }
    buffer_.resize(kLargestDatagram);
    return std::string();
}

uint16_t WinsockDatagrams::localPort(NetAddress::Family family) const {
    return boundPort(family == NetAddress::Family::V4 ? v4_ : v6_);
}

std::string WinsockDatagrams::send(const NetAddress& to, std::string_view bytes) {
    const Handle socket = to.isV4() ? v4_ : v6_;
    if (socket == kClosed) {
        return to.isV4() ? "The UDP socket is not open." : "IPv6 is not available.";
    }
    const SocketAddress target = ToSocketAddress(to);
    // Also keeps the size within the int that sendto takes.
    if (bytes.size() > kLargestDatagram) {
        return SystemMessage(WSAEMSGSIZE);
    }
    // The socket does not block, so a full send buffer comes back as an error text and the
    // datagram is not queued for later.
    if (::sendto(static_cast<SOCKET>(socket), bytes.data(), static_cast<int>(bytes.size()), 0,
                 target.get(), target.length) == SOCKET_ERROR) {
        return lastError();
    }
    return std::string();
}

std::optional<Datagram> WinsockDatagrams::receiveFrom(Handle socket) {
    if (socket == kClosed) {
        return std::nullopt;
    }
    SocketAddress source;
    source.length = sizeof source.storage;
    const int length =
        ::recvfrom(static_cast<SOCKET>(socket), buffer_.data(), static_cast<int>(buffer_.size()), 0,
                   reinterpret_cast<sockaddr*>(&source.storage), &source.length);
    // Nothing waiting and a real error look alike to the caller. A length of 0 is a valid empty
    // datagram and is returned.
    if (length == SOCKET_ERROR) {
        return std::nullopt;
    }
    const NetTime received = now();
    const std::optional<NetAddress> from = FromSocketAddress(source.get());
    if (!from) {
        return std::nullopt;
    }
    return Datagram{*from, buffer_.substr(0, static_cast<size_t>(length)), received};
}

std::optional<Datagram> WinsockDatagrams::receive() {
    const Handle first = v6First_ ? v6_ : v4_;
    const Handle second = v6First_ ? v4_ : v6_;
    // The socket asked first changes with each call, so a busy one can't keep the other from being
    // read.
    v6First_ = !v6First_;
    if (std::optional<Datagram> datagram = receiveFrom(first)) {
        return datagram;
    }
    return receiveFrom(second);
}

std::vector<intptr_t> WinsockDatagrams::descriptors() const {
    std::vector<intptr_t> result;
    for (Handle socket : {v4_, v6_}) {
        if (socket != kClosed) {
            result.push_back(static_cast<intptr_t>(socket));
        }
    }
    return result;
}

// Returns when a socket has something to read or report, or at the deadline. A deadline already
// past still polls once, with a timeout of 0.
void WinsockDatagrams::wait(NetTime deadline) {
    WSAPOLLFD waiting[2];
    ULONG count = 0;
    for (Handle socket : {v4_, v6_}) {
        if (socket != kClosed) {
            waiting[count++] = WSAPOLLFD{static_cast<SOCKET>(socket), POLLRDNORM, 0};
        }
    }
    for (;;) {
        const NetTime left = std::max(deadline - now(), NetTime(0));
        // Whole milliseconds, rounded up, so that a wait that times out has reached the deadline.
        const int milliseconds = static_cast<int>((left.count() + 999) / 1000);
        // WSAPoll fails on an empty list, so without sockets the time is slept away.
        if (count == 0) {
            ::Sleep(static_cast<DWORD>(milliseconds));
        } else if (::WSAPoll(waiting, count, milliseconds) != 0) {
            return;
        }
        // A timeout that ends a little early goes round again with the time that is left.
        if (now() >= deadline) {
            return;
        }
    }
}

NetTime WinsockDatagrams::now() const {
    // A steady clock does not jump when the system's time is set.
    return std::chrono::duration_cast<NetTime>(std::chrono::steady_clock::now().time_since_epoch());
}

NetInterfaces WinsockDatagrams::interfaces() const {
    NetInterfaces result;
    const ULONG flags = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
    ULONG size = 16384;
    // Words, so the adapters' records lie aligned.
    std::vector<uint64_t> buffer;
    ULONG status = ERROR_BUFFER_OVERFLOW;
    // Each call that finds the buffer too small writes the needed size into size. Adapters can
    // appear between two calls, so this is repeated, up to four calls in all.
    for (int attempt = 0; attempt < 4 && status == ERROR_BUFFER_OVERFLOW; ++attempt) {
        // Rounded up to whole words: 16384 bytes give 2049 words, never less than size.
        buffer.resize(size / sizeof(uint64_t) + 1);
        status =
            ::GetAdaptersAddresses(AF_UNSPEC, flags, nullptr,
                                   reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    // A failed query gives empty lists, not an error.
    if (status != NO_ERROR) {
        return result;
    }
    for (auto* adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter;
         adapter = adapter->Next) {
        addAdapter(*adapter, result);
    }
    return result;
}

Resolved WinsockDatagrams::resolve(const std::string& host, uint16_t port) const {
    // Looking up a name needs Winsock started but no open socket.
    if (!started_) {
        return Resolved{{}, "Could not start Winsock: " + startError_};
    }
    return ResolveHost(host, port);
}

}  // namespace fd
