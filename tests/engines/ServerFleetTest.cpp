/*
 * Checks the simulated fleet from outside, through real UDP sockets on loopback: the master's
 * list, the servers' replies with their delay and flood window, and the repeatability of a seed.
 * The tests share one small fleet setup whose shares give exact counts to compare against. Client
 * source addresses are chosen with care, because the fleet limits answers by address and a reused
 * one would be refused.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "engines/ServerFleet.h"

namespace fd::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kPrefix("\xFF\xFF\xFF\xFF", 4);
// The length is explicit because the text contains NUL bytes. At 7 bytes it is as long as one list
// entry: a backslash, 4 address bytes and 2 port bytes.
const std::string kEndOfList("\\EOT\0\0\0", 7);

// Of the 20 servers 5 are dead, 5 are alive but dropping, and 10 are alive and steady. The tests
// below rely on these numbers.
FleetSetup smallFleet() {
    FleetSetup setup;
    setup.servers = 20;
    setup.deadShare = 0.25;
    setup.droppingShare = 0.25;
    setup.dropRate = 0.5;
    setup.replyDelay = 30ms;
    setup.masterDatagrams = 3;
    return setup;
}

std::string infoValue(const std::string& reply, const std::string& key) {
    const size_t at = reply.find("\\" + key + "\\");
    if (at == std::string::npos) {
        return "<none>";
    }
    const size_t start = at + key.size() + 2;
    return reply.substr(start, reply.find_first_of("\\\n", start) - start);
}

TEST(ServerFleet, TheMasterListsEveryServerInTheDatagramsAsked) {
    ServerFleet fleet(smallFleet());
    UdpSocket client;
    client.sendTo(fleet.master(), kPrefix + "getservers DarkPlaces-Quake 3");
    std::set<std::string> listed;
    std::vector<bool> ended;
    // Reads until a datagram ends with the end mark, recording for each whether it did. A lost
    // datagram fails the test after 2 seconds instead of hanging it.
    while (ended.empty() || !ended.back()) {
        const auto datagram = client.receive(2s);
        ASSERT_TRUE(datagram);
        const std::string& bytes = datagram->bytes;
        const std::string header = kPrefix + "getserversResponse";
        ASSERT_EQ(bytes.rfind(header, 0), 0u);
        ended.push_back(
            bytes.size() >= kEndOfList.size() &&
            bytes.compare(bytes.size() - kEndOfList.size(), kEndOfList.size(), kEndOfList) == 0);
        // Leaves the end mark out of the entries, as it would otherwise parse as one more address.
        const size_t end = bytes.size() - (ended.back() ? kEndOfList.size() : 0);
        for (size_t at = header.size(); at + 7 <= end; at += 7) {
            EXPECT_EQ(bytes[at], '\\');
            char text[INET_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET, bytes.data() + at + 1, text, sizeof text);
            // The port comes high byte first: 0x65 0x90 is 101 * 256 + 144 = 26000. The casts to
            // unsigned char keep bytes from 0x80 up from turning negative.
            const auto port = static_cast<uint16_t>(static_cast<unsigned char>(bytes[at + 5]) << 8 |
                                                    static_cast<unsigned char>(bytes[at + 6]));
            listed.insert(Endpoint{text, port}.text());
        }
    }
    std::set<std::string> all;
    for (const FleetServer& server : fleet.servers()) {
        all.insert(server.address.text());
    }
    EXPECT_EQ(listed, all);
    // 20 servers at 7 per datagram make three, and only the last carries the end mark.
    EXPECT_EQ(ended, (std::vector<bool>{false, false, true}));
}

TEST(ServerFleet, LiveServersAnswerAfterTheDelayOnceAWindowPerAddress) {
    const FleetSetup setup = smallFleet();
    ServerFleet fleet(setup);
    EXPECT_EQ(fleet.aliveCount(), 15u);
    UdpSocket client("127.0.0.1");
    std::map<std::string, Clock::time_point> sent;
    // One client address can ask all 15 of these servers because each keeps its own flood table.
    // Dropping servers are left out since their replies may be lost by chance. The send time is
    // taken before sending, so the measured delay cannot come out short by the time spent in the
    // call.
    for (const FleetServer& server : fleet.servers()) {
        if (!server.dropping) {
            sent[server.address.text()] = Clock::now();
            client.sendTo(server.address, kPrefix + "getinfo c" + std::to_string(server.players));
        }
    }
    std::map<std::string, std::string> replies;
    // Ends after a second of silence, far beyond the 30 ms delay. A second reply from the same
    // server makes emplace fail.
    while (const auto datagram = client.receive(1s)) {
        EXPECT_GE(datagram->arrived - sent[datagram->from.text()], setup.replyDelay);
        EXPECT_TRUE(replies.emplace(datagram->from.text(), datagram->bytes).second);
    }
    for (const FleetServer& server : fleet.servers()) {
        if (server.dropping) {
            continue;
        }
        const auto reply = replies.find(server.address.text());
        // Works both ways: a live server must have replied and a dead one must not.
        ASSERT_EQ(reply != replies.end(), server.alive) << server.hostname;
        if (server.alive) {
            EXPECT_EQ(reply->second.rfind(kPrefix + "infoResponse\n", 0), 0u);
            EXPECT_EQ(infoValue(reply->second, "hostname"), server.hostname);
            EXPECT_EQ(infoValue(reply->second, "mapname"), server.map);
            EXPECT_EQ(infoValue(reply->second, "clients"), std::to_string(server.players));
            EXPECT_EQ(infoValue(reply->second, "challenge"), "c" + std::to_string(server.players));
        }
    }

    // Within the window the same address is refused and another one answered.
    const auto live = std::find_if(fleet.servers().begin(), fleet.servers().end(),
                                   [](const FleetServer& s) { return s.alive && !s.dropping; });
    EXPECT_TRUE(AskOnce(live->address, kPrefix + "getinfo", 300ms, "127.0.0.3"));
    // Refused although the command differs, because both commands share the window of 1000 ms that
    // the query before it opened.
    EXPECT_FALSE(AskOnce(live->address, kPrefix + "getstatus x", 300ms, "127.0.0.3"));
    const auto status = AskOnce(live->address, kPrefix + "getstatus x", 300ms, "127.0.0.4");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->rfind(kPrefix + "statusResponse\n", 0), 0u);
    EXPECT_EQ(infoValue(*status, "challenge"), "x");
    std::string players;
    for (int k = 1; k <= live->players; ++k) {
        players += std::to_string(k) + " " + std::to_string(20 + k) + " \"Player " +
                   std::to_string(k) + "\"\n";
    }
    // Skips the response line and the info line by their newlines, leaving just the player lines.
    EXPECT_EQ(status->substr(status->find('\n', status->find('\n') + 1) + 1), players);

    const FleetCounts counts = fleet.counts();
    // The 15 queries of the first round plus the 3 single ones make 18; 10 live servers plus the 2
    // successful single queries make 12 answers.
    EXPECT_EQ(counts.queries, sent.size() + 3);
    EXPECT_EQ(counts.answered, replies.size() + 2);
    EXPECT_EQ(counts.flooded, 1u);
    EXPECT_EQ(counts.dropped, 0u);
}

struct SeedRun {
    std::vector<bool> dead;
    std::vector<bool> dropping;
    std::vector<bool> answered;  // of 40 queries to the first dropping server
    uint64_t dropped = 0;
};

// Each query from an address of its own, so none is refused as a flood.
SeedRun runWithSeed(uint32_t seed) {
    FleetSetup setup = smallFleet();
    setup.seed = seed;
    setup.replyDelay = 0ms;
    ServerFleet fleet(setup);
    SeedRun run;
    for (const FleetServer& server : fleet.servers()) {
        run.dead.push_back(!server.alive);
        run.dropping.push_back(server.dropping);
    }
    const auto dropping = std::find_if(fleet.servers().begin(), fleet.servers().end(),
                                       [](const FleetServer& s) { return s.dropping; });
    // Keeps the sockets open until the replies are collected; a closed one would lose its reply.
    // Queries go out one after another to the same server, so its generator draws for them in that
    // order, which makes the answered pattern comparable between runs.
    std::vector<std::unique_ptr<UdpSocket>> clients;
    for (int k = 1; k <= 40; ++k) {
        clients.push_back(std::make_unique<UdpSocket>("127.0.3." + std::to_string(k)));
        clients.back()->sendTo(dropping->address, kPrefix + "getinfo");
    }
    // Replies have no added delay here, so this pause lets them all reach the clients' sockets,
    // which are then read without waiting.
    std::this_thread::sleep_for(300ms);
    for (const auto& client : clients) {
        run.answered.push_back(client->receiveWaiting().has_value());
    }
    run.dropped = fleet.counts().dropped;
    return run;
}

TEST(ServerFleet, ItsSeedPicksTheDeadAndDroppingServersAndTheLostReplies) {
    const SeedRun first = runWithSeed(7);
    const SeedRun again = runWithSeed(7);
    const SeedRun other = runWithSeed(8);
    EXPECT_EQ(std::count(first.dead.begin(), first.dead.end(), true), 5);
    EXPECT_EQ(std::count(first.dropping.begin(), first.dropping.end(), true), 5);
    EXPECT_EQ(first.dead, again.dead);
    EXPECT_EQ(first.dropping, again.dropping);
    EXPECT_EQ(first.answered, again.answered);
    EXPECT_NE(first.dead, other.dead);
    EXPECT_NE(first.answered, other.answered);
    const auto answered = std::count(first.answered.begin(), first.answered.end(), true);
    // Each missing reply must be one the fleet dropped on purpose, so nothing else got lost on the
    // way.
    EXPECT_EQ(first.dropped, static_cast<uint64_t>(40 - answered));
    EXPECT_GT(answered, 8);  // half of 40 is lost, give or take the luck of the seed
    EXPECT_LT(answered, 32);
}

}  // namespace
}  // namespace fd::test
