// How exactly the simulated fleet keeps its reply delay: its 500 servers (10% dead, 20% losing
// 5% of replies, a master listing them in 3 datagrams) each asked once at 200 sends a second;
// prints the list's shape and the reply time less the set delay. This is the error floor of
// any ping measured against the fleet; the replies are timed by the kernel's time of arrival.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engines/ServerFleet.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using fd::test::Datagram;
using fd::test::ServerFleet;
using fd::test::UdpSocket;

const std::string kPrefix("\xFF\xFF\xFF\xFF", 4);
const std::string kEndOfList("\\EOT\0\0\0", 7);

int listDatagrams(UdpSocket& client, const ServerFleet& fleet) {
    client.sendTo(fleet.master(), kPrefix + "getservers DarkPlaces-Quake 3 empty full");
    int datagrams = 0;
    while (const auto datagram = client.receive(1s)) {
        ++datagrams;
        const std::string& bytes = datagram->bytes;
        if (bytes.size() >= kEndOfList.size() &&
            bytes.compare(bytes.size() - kEndOfList.size(), kEndOfList.size(), kEndOfList) == 0) {
            break;
        }
    }
    return datagrams;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main() {
    ServerFleet fleet;
    UdpSocket client;
    const int datagrams = listDatagrams(client, fleet);

    std::map<std::string, Clock::time_point> sent;
    std::vector<double> errors;
    const double delay = fleet.setup().replyDelay.count() / 1000.0;
    const auto take = [&](const Datagram& reply) {
        const auto asked = sent.find(reply.from.text());
        if (asked != sent.end()) {
            const std::chrono::duration<double, std::milli> time = reply.arrived - asked->second;
            errors.push_back(time.count() - delay);
            sent.erase(asked);
        }
    };
    // Replies are taken as they come, also while waiting for the next send.
    const auto takeUntil = [&](Clock::time_point until) {
        for (auto now = Clock::now(); now < until; now = Clock::now()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
            if (const auto reply = client.receive(left)) {
                take(*reply);
            }
        }
    };
    auto next = Clock::now();
    for (const auto& server : fleet.servers()) {
        takeUntil(next);
        sent[server.address.text()] = Clock::now();
        client.sendTo(server.address, kPrefix + "getinfo bench");
        next += 5ms;
    }
    takeUntil(Clock::now() + 1s);
    std::printf("servers %zu, alive %zu, master datagrams %d, answered %zu\n",
                fleet.servers().size(), fleet.aliveCount(), datagrams, errors.size());
    std::printf("reply time less the %.1f ms delay: median %.3f ms, p95 %.3f ms, max %.3f ms\n",
                delay, percentile(errors, 0.5), percentile(errors, 0.95), percentile(errors, 1.0));
    return 0;
}
