/*
 * Checks DpmasterStandin over real UDP sockets: askList sends it a query and takes the raw answer
 * apart into a ListReply. The first test starts a real server and waits until its heartbeat gets
 * it listed; the others fill the master through list() or let it make servers up. askList reports
 * a malformed entry itself, but a timeout shows only as endedLast being false, so a test needs
 * that flag to know that the entries are complete.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <set>

#include "engines/DpmasterStandin.h"
#include "engines/RunningServer.h"

namespace fd::test {
namespace {

using namespace std::chrono_literals;

const std::string kPrefix("\xFF\xFF\xFF\xFF", 4);
// The length is given because a plain C string would end at the first zero byte.
const std::string kEndOfList("\\EOT\0\0\0", 7);

struct ListReply {
    std::vector<std::string> entries;  // "a.b.c.d:port", "[v6]:port"
    std::vector<size_t> datagramSizes;
    size_t endMarks = 0;
    // Stays false when bytes follow the mark in its datagram; askList then waits for another one.
    bool endedLast = false;
};

// Reads the master's datagrams byte by byte until the one that ends with the end mark.
ListReply askList(const Endpoint& master, const std::string& query, const std::string& header) {
    // A socket for this query alone, so that a late datagram of an earlier answer is not counted
    // here.
    UdpSocket client;
    client.sendTo(master, kPrefix + query);
    ListReply reply;
    while (!reply.endedLast) {
        const auto datagram = client.receive(2s);
        if (!datagram) {
            break;
        }
        const std::string& bytes = datagram->bytes;
        EXPECT_EQ(bytes.rfind(kPrefix + header, 0), 0u);
        reply.datagramSizes.push_back(bytes.size());
        size_t at = kPrefix.size() + header.size();
        while (at < bytes.size()) {
            if (bytes.compare(at, kEndOfList.size(), kEndOfList) == 0) {
                ++reply.endMarks;
                reply.endedLast = at + kEndOfList.size() == bytes.size();
                break;
            }
            const bool v6 = bytes[at] == '/';
            const size_t length = v6 ? 16 : 4;
            // An IPv4 entry takes 1 + 4 + 2 = 7 bytes, an IPv6 one 1 + 16 + 2 = 19. The check
            // keeps the reads below inside the datagram, and an unknown first byte gives no length
            // to skip by, so reading stops.
            if ((bytes[at] != '\\' && !v6) || at + 1 + length + 2 > bytes.size()) {
                ADD_FAILURE() << "a broken entry at byte " << at;
                return reply;
            }
            char text[INET6_ADDRSTRLEN] = {};
            ::inet_ntop(v6 ? AF_INET6 : AF_INET, bytes.data() + at + 1, text, sizeof text);
            // The port is in network order: 26000 comes as 0x65 0x90, and 101 * 256 + 144 gives it
            // back. Without the casts a signed char would turn 0x90 negative and spoil the sum.
            const auto high = static_cast<unsigned char>(bytes[at + 1 + length]);
            const auto low = static_cast<unsigned char>(bytes[at + 2 + length]);
            reply.entries.push_back(Endpoint{text, static_cast<uint16_t>(high << 8 | low)}.text());
            at += 1 + length + 2;
        }
    }
    return reply;
}

TEST(DpmasterStandin, ADarkPlacesServerHeartbeatsToItAndIsListed) {
    DpmasterStandin master;
    ServerSetup setup;
    // The plain query below does not ask for empty servers, so the server needs a player to be in
    // its answer.
    setup.bots = {{"Listed Bot", 1}};
    setup.arguments = {"+sv_public", "1", "+sv_master1", master.ipv4().text()};
    if (master.ipv6()) {
        setup.arguments.insert(setup.arguments.end(), {"+sv_master2", master.ipv6()->text()});
    }
    RunningServer server(setup);
    const Endpoint v6Server{"::1", server.port()};
    ASSERT_TRUE(master.waitForListed(server.address(), 10s)) << server.console();
    if (master.ipv6()) {
        ASSERT_TRUE(master.waitForListed(v6Server, 10s)) << server.console();
    }

    const ListReply plain =
        askList(master.ipv4(), "getservers DarkPlaces-Quake 3", "getserversResponse");
    EXPECT_EQ(plain.entries, std::vector<std::string>{server.address().text()});
    EXPECT_TRUE(plain.endedLast);

    const ListReply extended = askList(master.ipv4(), "getserversExt DarkPlaces-Quake 3 ipv4 ipv6",
                                       "getserversExtResponse");
    std::vector<std::string> expected = {server.address().text()};
    if (master.ipv6()) {
        expected.push_back(v6Server.text());
    }
    // The order of the two families does not matter, but a server listed twice would fail.
    EXPECT_EQ(std::multiset<std::string>(extended.entries.begin(), extended.entries.end()),
              std::multiset<std::string>(expected.begin(), expected.end()));
    EXPECT_TRUE(extended.endedLast);
}

// The header takes 4 + 18 = 22 bytes. With 195 entries a datagram has 22 + 1365 = 1387 bytes, and
// the 7 of an end mark would still fit in 1400; with 196 they would not (1401). So 400 servers go
// out as 195, 195 and 10.
TEST(DpmasterStandin, SplitsALongListAndEndsOnlyTheLastDatagram) {
    DpmasterStandin master;
    std::set<std::string> all;
    for (int i = 0; i < 400; ++i) {
        const Endpoint address{"10.0." + std::to_string(i / 200) + "." + std::to_string(i % 200),
                               static_cast<uint16_t>(26000 + i)};
        master.list({address, "DarkPlaces-Quake", 3, 1, 8});
        all.insert(address.text());
    }
    const ListReply reply =
        askList(master.ipv4(), "getservers DarkPlaces-Quake 3", "getserversResponse");
    EXPECT_EQ(std::set<std::string>(reply.entries.begin(), reply.entries.end()), all);
    // The sets above hide duplicates; the count shows them.
    EXPECT_EQ(reply.entries.size(), all.size());
    // dpmaster's 1400-byte datagrams hold 195 entries each.
    EXPECT_EQ(reply.datagramSizes,
              (std::vector<size_t>{22 + 195 * 7, 22 + 195 * 7, 22 + 10 * 7 + 7}));
    EXPECT_EQ(reply.endMarks, 1u);
    EXPECT_TRUE(reply.endedLast);
}

TEST(DpmasterStandin, AHostileOneListsServersItNeverListedBeforeAtEachQuery) {
    DpmasterSetup setup;
    setup.freshServers = 300;
    DpmasterStandin master(setup);
    const std::string query = "getservers DarkPlaces-Quake 3 empty full";
    const ListReply first = askList(master.ipv4(), query, "getserversResponse");
    const ListReply second = askList(master.ipv4(), query, "getserversResponse");
    ASSERT_TRUE(first.endedLast);
    ASSERT_TRUE(second.endedLast);
    std::set<std::string> all(first.entries.begin(), first.entries.end());
    all.insert(second.entries.begin(), second.entries.end());
    EXPECT_EQ(first.entries.size(), 300u);
    EXPECT_EQ(second.entries.size(), 300u);
    // Two answers of 300 make 600 different entries only if nothing repeats within or between
    // them.
    EXPECT_EQ(all.size(), 600u) << "no server listed twice";
    EXPECT_EQ(first.entries.front().rfind("127.10.0.1:", 0), 0u) << first.entries.front();
}

TEST(DpmasterStandin, ListsWhatEachQueryAsksFor) {
    DpmasterStandin master;
    master.list({{"10.1.0.1", 26000}, "DarkPlaces-Quake", 3, 2, 8});   // playing
    master.list({{"10.1.0.2", 26000}, "DarkPlaces-Quake", 3, 0, 8});   // empty
    master.list({{"10.1.0.3", 26000}, "DarkPlaces-Quake", 3, 8, 8});   // full
    master.list({{"10.1.0.4", 26000}, "Nexuiz", 3, 2, 8});             // another game
    master.list({{"10.1.0.5", 26000}, "DarkPlaces-Quake", 15, 2, 8});  // another protocol
    // Left out of getservers answers, which carry IPv4 entries only; getserversExt gives both
    // families unless the query names one.
    master.list({{"2001:db8::1", 26000}, "DarkPlaces-Quake", 3, 2, 8});

    struct Case {
        const char* query;
        const char* header;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"getservers DarkPlaces-Quake 3", "getserversResponse", {"10.1.0.1:26000"}},
        {"getservers DarkPlaces-Quake 3 empty full",
         "getserversResponse",
         {"10.1.0.1:26000", "10.1.0.2:26000", "10.1.0.3:26000"}},
        {"getservers Nexuiz 3", "getserversResponse", {"10.1.0.4:26000"}},
        {"getservers DarkPlaces-Quake 15", "getserversResponse", {"10.1.0.5:26000"}},
        {"getserversExt DarkPlaces-Quake 3",
         "getserversExtResponse",
         {"10.1.0.1:26000", "[2001:db8::1]:26000"}},
        {"getserversExt DarkPlaces-Quake 3 ipv6", "getserversExtResponse", {"[2001:db8::1]:26000"}},
        {"getserversExt DarkPlaces-Quake 3 ipv4", "getserversExtResponse", {"10.1.0.1:26000"}},
        {"getservers Quake 3", "getserversResponse", {}},
    };
    for (const Case& c : cases) {
        const ListReply reply = askList(master.ipv4(), c.query, c.header);
        EXPECT_EQ(std::set<std::string>(reply.entries.begin(), reply.entries.end()),
                  std::set<std::string>(c.expected.begin(), c.expected.end()))
            << c.query;
        // Tells an empty list, which is still answered with an end mark, from no answer at all:
        // both leave the entries empty.
        EXPECT_TRUE(reply.endedLast) << c.query;
    }
}

}  // namespace
}  // namespace fd::test
