/*
 * Checks the encoder of master server queries and the decoders of their replies. The encoder is
 * held to captured bytes given by Sent, and the decoders run over captured replies given by
 * Received. Lists that the captures lack, with IPv6 entries or split over datagrams, are built by
 * DpmasterListBytes and decoded again. The last test takes single addresses and asks whether a
 * listed one may be queried, which depends on where the master itself is.
 */
#include "servers/MasterWire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Captures.h"
#include "ReplyBytes.h"

namespace fd::test {
namespace {

// The bytes given fill the front of the address and the rest stay zero, so {0x20, 0x01, 0x0d,
// 0xb8, 15, 0xFF} is 2001:db8:fff::. The copy has no bound of its own: give at most 16 bytes.
std::array<uint8_t, 16> v6(std::initializer_list<uint8_t> bytes) {
    std::array<uint8_t, 16> host{};
    std::copy(bytes.begin(), bytes.end(), host.begin());
    return host;
}

TEST(MasterWireTest, QueriesAreExactlyTheBytesAMasterAnswered) {
    // qstat sends four bytes more than these; a master must get the query alone.
    EXPECT_EQ(EncodeGetServers("DarkPlaces-Quake", 3, false), Sent("dpmaster-getservers.txt")[0]);
    // With the name alone, the defaults of the other arguments give the extended query,
    // getserversExt. Changing a default breaks this line and not the one before.
    EXPECT_EQ(EncodeGetServers("DarkPlaces-Quake"), Sent("dpmaster-getserversExt.txt")[0]);
    EXPECT_EQ(EncodeQuake2MasterQuery(), Sent("q2master-query.txt")[0]);
    // A game name that is empty, or holds a space, a tab or another control byte, yields no query
    // at all.
    for (const char* bad : {"", "Dark Places", "tab\tname", "\x01"}) {
        EXPECT_FALSE(EncodeGetServers(bad)) << bad;
    }
}

TEST(MasterWireTest, CapturedListsAreRead) {
    const std::vector<NetAddress> twoServers = {NetAddress::V4(127, 0, 0, 1, 26110),
                                                NetAddress::V4(127, 0, 0, 1, 26111)};
    // Both list forms must decode to the same servers in the same order, so one expected list
    // serves the two captures.
    for (const char* capture : {"dpmaster-getservers.txt", "dpmaster-getserversExt.txt"}) {
        const auto list = DecodeDpmasterList(Received(capture)[0]);
        ASSERT_TRUE(list) << capture << ": " << RefusalText(list.refusal());
        EXPECT_EQ(list->servers, twoServers) << capture;
        EXPECT_TRUE(list->end) << capture;
    }
    const auto quake2 = DecodeQuake2MasterList(Received("q2master-query.txt")[0]);
    ASSERT_TRUE(quake2);
    EXPECT_EQ(quake2->servers, (std::vector<NetAddress>{NetAddress::V4(127, 0, 0, 1, 27910)}));
    // Quake II's list has no end marker, so end stays false even though this one datagram is the
    // whole list. A caller can't wait for it.
    EXPECT_FALSE(quake2->end);
}

TEST(MasterWireTest, ExtendedListsCarryIpv6AndSpanDatagrams) {
    const NetAddress first = NetAddress::V4(192, 0, 2, 7, 26000);
    const NetAddress second = NetAddress::V6(v6({0x20, 0x01, 0x0d, 0xb8, 15, 0xFF}), 26001);
    const NetAddress third = NetAddress::V4(198, 51, 100, 1, 65535);

    // A datagram without EOT is a good list with end false, which tells the caller that more may
    // follow. The port 65535 in the second datagram is the highest there is, and checks that both
    // port bytes are read.
    const auto start = DecodeDpmasterList(DpmasterListBytes({{first, second}, false}, true));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->servers, (std::vector<NetAddress>{first, second}));
    EXPECT_FALSE(start->end);
    const auto last = DecodeDpmasterList(DpmasterListBytes({{third}, true}, true));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->servers, (std::vector<NetAddress>{third}));
    EXPECT_TRUE(last->end);

    // The plain list has no IPv6 entries: a '/' there is no entry of it.
    EXPECT_EQ(DecodeDpmasterList(TextReply("getserversResponse/" + std::string(18, 'x'))).refusal(),
              Refusal::WrongHeader);
}

TEST(MasterWireTest, ListedAddressesThatNoServerHasAreDropped) {
    const struct {
        NetAddress server;
        bool fromRemoteMaster;
        bool fromLoopbackMaster;
    } cases[] = {
        {NetAddress::V4(192, 0, 2, 1, 26000), true, true},
        {NetAddress::V4(10, 0, 0, 1, 26000), true, true},
        {NetAddress::V4(192, 0, 2, 1, 0), false, false},
        {NetAddress::V4(0, 0, 0, 0, 26000), false, false},
        {NetAddress::V4(255, 255, 255, 255, 26000), false, true},
        {NetAddress::V4(224, 0, 0, 1, 26000), false, true},
        {NetAddress::V4(239, 255, 255, 250, 26000), false, true},
        {NetAddress::V4(127, 0, 0, 1, 26000), false, true},
        {NetAddress::V4(127, 9, 9, 9, 26000), false, true},
        {NetAddress::V6(v6({}), 26000), false, false},
        {NetAddress::V6(v6({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}), 26000), false, true},
        {NetAddress::V6(v6({0xFF, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}), 26000), false,
         true},
        {NetAddress::V6(v6({0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}), 26000),
         true, true},
        // An IPv4-mapped entry is asked at the IPv4 address it maps, and judged as that one.
        {*ParseNumericHost("::ffff:192.0.2.1", 26000), true, true},
        {*ParseNumericHost("::ffff:255.255.255.255", 26000), false, true},
        {*ParseNumericHost("::ffff:224.0.0.1", 26000), false, true},
        {*ParseNumericHost("::ffff:127.0.0.1", 26000), false, true},
        {*ParseNumericHost("::ffff:0.0.0.0", 26000), false, false},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(IsListedServerUsable(each.server, false), each.fromRemoteMaster)
            << FormatAddress(each.server);
        EXPECT_EQ(IsListedServerUsable(each.server, true), each.fromLoopbackMaster)
            << FormatAddress(each.server);
    }
}

}  // namespace
}  // namespace fd::test
