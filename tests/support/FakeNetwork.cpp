/*
 * Simulates a UDP network and its clock in memory. Sockets post datagrams into one shared queue
 * with an arrival time, and advancing the clock delivers those that are due to the listeners,
 * which for a FakeDatagrams means its inbox. Time moves only through advanceTo, so waiting takes
 * no real time and runs repeat exactly. A socket has to be opened before it can send, and its
 * network has to outlive it.
 */
#include "support/FakeNetwork.h"

#include <tuple>

namespace fd::test {

namespace {

// The largest payload of an IPv4 UDP datagram.
constexpr size_t kLargestDatagram = 65507;

// A 255 in the broadcast address matches any byte. Thus 10, 1, 2, 255 reaches listeners that start
// with 10, 1, 2, and four times 255 reaches every IPv4 listener.
bool broadcastReaches(const NetAddress& broadcast, const NetAddress& listener) {
    if (!listener.isV4()) {
        return false;
    }
    for (size_t i = 0; i < 4; ++i) {
        if (broadcast.bytes[i] != 255 && broadcast.bytes[i] != listener.bytes[i]) {
            return false;
        }
    }
    return true;
}

bool isBroadcast(const NetAddress& to) {
    // Judged by the last byte alone; no netmask takes part.
    return to.isV4() && to.bytes[3] == 255;
}

}  // namespace

FakeNetwork::FakeNetwork() {
    names["localhost"] = {LoopbackAddress(NetAddress::Family::V4, 0),
                          LoopbackAddress(NetAddress::Family::V6, 0)};
    interfaces.addresses = names["localhost"];
}

// Arrival decides first. The posting number breaks ties, so datagrams due at the same time have a
// fixed order.
bool FakeNetwork::InFlight::operator>(const InFlight& other) const {
    return std::tie(arrival, order) > std::tie(other.arrival, other.order);
}

void FakeNetwork::advanceTo(NetTime time) {
    // The queue is looked at afresh each round, so a reply posted by a listener during delivery
    // still arrives in this call if it is due by then.
    while (!inFlight_.empty() && inFlight_.top().arrival <= time) {
        // Copied out before the pop, since delivery may post and so change the queue.
        const InFlight datagram = inFlight_.top();
        inFlight_.pop();
        // The clock stands at the arrival time while the listener runs, so a reply's delay counts
        // from there. max keeps the clock from going back.
        now_ = std::max(now_, datagram.arrival);
        deliver(datagram);
    }
    now_ = std::max(now_, time);
}

std::optional<NetTime> FakeNetwork::nextArrival() const {
    if (inFlight_.empty()) {
        return std::nullopt;
    }
    return inFlight_.top().arrival;
}

void FakeNetwork::listen(const NetAddress& address, Listener listener) {
    listeners_[address] = std::move(listener);
}

void FakeNetwork::stopListening(const NetAddress& address) {
    listeners_.erase(address);
}

void FakeNetwork::post(const NetAddress& from, const NetAddress& to, std::string bytes,
                       NetTime delay) {
    // sent takes a copy of the bytes, so this has to come before they are moved into the queue.
    sent.push_back(Sent{now_, from, to, bytes});
    inFlight_.push(InFlight{now_ + delay, order_++, from, to, std::move(bytes)});
}

// An ordinary address is returned as it is, even if nobody listens there; deliver then drops the
// datagram.
std::vector<NetAddress> FakeNetwork::reached(const NetAddress& to) const {
    if (!isBroadcast(to) && !IsMulticast(to)) {
        return {to};
    }
    std::vector<NetAddress> result;
    for (const auto& [address, listener] : listeners_) {
        // Multicast reaches every IPv6 listener on the port, without any joining of groups.
        const bool reaches = IsMulticast(to) ? !address.isV4() : broadcastReaches(to, address);
        if (address.port == to.port && reaches) {
            result.push_back(address);
        }
    }
    return result;
}

void FakeNetwork::deliver(const InFlight& datagram) {
    for (const NetAddress& address : reached(datagram.to)) {
        // Looked up again for each: a listener may stop another one or itself.
        const auto found = listeners_.find(address);
        if (found != listeners_.end()) {
            // The listener is copied because it may remove itself from the map while it runs,
            // which would destroy the function being called.
            const Listener listener = found->second;
            listener(Datagram{datagram.from, datagram.bytes, now_}, datagram.to);
        }
    }
}

// The listeners set up in open point to this object, so they have to be removed before its inbox
// goes away.
FakeDatagrams::~FakeDatagrams() {
    if (port4_ != 0) {
        network_.stopListening(LoopbackAddress(NetAddress::Family::V4, port4_));
    }
    if (port6_ != 0) {
        network_.stopListening(LoopbackAddress(NetAddress::Family::V6, port6_));
    }
}

std::string FakeDatagrams::open() {
    auto keep = [this](const Datagram& datagram, const NetAddress&) { inbox_.push(datagram); };
    // Port 0 means not open. Calling open again therefore keeps the existing ports, and adds IPv6
    // if the network has gained it since.
    if (port4_ == 0) {
        port4_ = network_.freePort();
        network_.listen(LoopbackAddress(NetAddress::Family::V4, port4_), keep);
    }
    if (port6_ == 0 && network_.ipv6) {
        port6_ = network_.freePort();
        network_.listen(LoopbackAddress(NetAddress::Family::V6, port6_), keep);
    }
    return std::string();
}

uint16_t FakeDatagrams::localPort(NetAddress::Family family) const {
    return family == NetAddress::Family::V4 ? port4_ : port6_;
}

std::string FakeDatagrams::send(const NetAddress& to, std::string_view bytes) {
    // The family of the target picks the socket, and its port becomes the sender's port that a
    // reply goes to.
    const uint16_t port = to.isV4() ? port4_ : port6_;
    if (port == 0) {
        return to.isV4() ? "The UDP socket is not open." : "IPv6 is not available.";
    }
    if (to.port == 0) {
        return "Invalid argument";
    }
    if (bytes.size() > kLargestDatagram) {
        return "Message too long";
    }
    network_.post(LoopbackAddress(to.family, port), to, std::string(bytes), network_.delay);
    return std::string();
}

std::optional<Datagram> FakeDatagrams::receive() {
    // Delivers what is due at the present time without moving the clock, so a datagram sent with
    // no delay can be received at once.
    network_.advanceTo(network_.now());
    if (inbox_.empty()) {
        return std::nullopt;
    }
    Datagram datagram = std::move(inbox_.front());
    inbox_.pop();
    return datagram;
}

std::vector<intptr_t> FakeDatagrams::descriptors() const {
    return {};
}

void FakeDatagrams::wait(NetTime deadline) {
    network_.advanceTo(network_.now());
    while (inbox_.empty() && network_.now() < deadline) {
        const std::optional<NetTime> next = network_.nextArrival();
        // Jumps to the next arrival or to the deadline, whichever is earlier. With the deadline at
        // 100 and an arrival at 40 the clock stops at 40; if that datagram was for another socket,
        // the loop goes on, at most to 100.
        network_.advanceTo(next && *next < deadline ? *next : deadline);
    }
}

Resolved FakeDatagrams::resolve(const std::string& host, uint16_t port) const {
    Resolved result;
    // A numeric address is answered without looking at names, so it works for hosts the test never
    // listed.
    if (const std::optional<NetAddress> number = ParseNumericHost(host, port)) {
        result.addresses.push_back(WithPort(*number, port));
        return result;
    }
    const auto found = network_.names.find(host);
    if (found == network_.names.end()) {
        result.error = host.empty() ? "No host name given." : host + ": Name or service not known";
        return result;
    }
    for (const NetAddress& address : found->second) {
        result.addresses.push_back(WithPort(address, port));
    }
    return result;
}

}  // namespace fd::test
