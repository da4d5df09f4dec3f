/*
 * Gives tests a scheduler wired to a fake network, and ways to read back what it sent. A test sets
 * up servers, asks the scheduler for them and calls run, which alternates between pumping queries
 * and waiting until the next deadline. The network's record of sent datagrams then tells when each
 * query left, and the list holds the resulting rows.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "FakeServers.h"
#include "servers/QueryPump.h"
#include "servers/QueryScheduler.h"
#include "servers/ServerList.h"
#include "support/FakeNetwork.h"

namespace fd::test {

using std::chrono::milliseconds;
using std::chrono::seconds;

// The scheduler on a fake network whose clock moves only as the queries wait.
class QueryFixture : public testing::Test {
  protected:
    QueryFixture() {
        datagrams.open();
        start = network.now();
    }

    // Turns until the scheduler is finished, or the time given has passed.
    void run(NetTime limit = seconds(60)) {
        const NetTime end = network.now() + limit;
        // The pump comes before the check, so work due at the present moment is done even when the
        // limit is reached. The wait ends by the scheduler's deadline or the limit, whichever is
        // earlier; with no deadline, the limit alone bounds it.
        for (;;) {
            PumpQueries(datagrams, scheduler);
            if (scheduler.finished() || network.now() >= end) {
                return;
            }
            datagrams.wait(std::min(scheduler.deadline().value_or(end), end));
        }
    }

    // The queries that went out, each once: datagrams that left together to one address
    // (a probe's pair) are one query.
    struct Query {
        NetTime at;
        NetAddress to;
        std::vector<std::string> datagrams;
    };
    std::vector<Query> queries() const {
        std::vector<Query> result;
        // The network records what every socket sends, the fake servers' replies too. Comparing
        // the source with this socket's own IPv4 address leaves just the queries.
        const NetAddress own =
            LoopbackAddress(NetAddress::Family::V4, datagrams.localPort(NetAddress::Family::V4));
        for (const FakeNetwork::Sent& sent : network.sent) {
            if (sent.from != own) {
                continue;
            }
            // Comparing with the last entry is enough, because the datagrams of a probe are
            // recorded one after another.
            if (!result.empty() && result.back().at == sent.at && result.back().to == sent.to) {
                result.back().datagrams.push_back(sent.bytes);
            } else {
                result.push_back(Query{sent.at, sent.to, {sent.bytes}});
            }
        }
        return result;
    }
    std::vector<Query> queriesTo(const NetAddress& address) const {
        std::vector<Query> result;
        for (const Query& query : queries()) {
            if (query.to == address) {
                result.push_back(query);
            }
        }
        return result;
    }
    double since(NetTime at) const {
        return std::chrono::duration<double, std::milli>(at - start).count();
    }
    const ServerRow& rowOf(const NetAddress& address) const {
        // The address must already be in the list, as the result of find is used unchecked.
        return list.row(*list.find(address));
    }

    static NetAddress remote(int n, uint16_t port = 26000) {
        return NetAddress::V4(192, 0, 2 + n / 250, 1 + n % 250, port);
    }

    // The order of these members matters: the sockets and the list are built from the network, and
    // the scheduler from the list, so each must come after what it uses.
    FakeNetwork network;
    FakeDatagrams datagrams{network};
    ServerList list{network.interfaces.addresses};
    QueryScheduler scheduler{list, 7, true};
    NetTime start{};
};

}  // namespace fd::test
