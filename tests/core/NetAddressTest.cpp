/*
 * Checks how numeric IPv4 and IPv6 hosts are parsed, written, classified, compared and hashed.
 * Most checks go through ParseNumericHost, whose result is empty for text that is no numeric host,
 * and then through the formatter or the predicates.
 */
#include "core/NetAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace fd::test {
namespace {

TEST(NetAddressTest, NumericHostsReadAndWriteBack) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"10.0.0.1", "10.0.0.1"},
        {"255.255.255.255", "255.255.255.255"},
        {"::1", "::1"},
        {"::", "::"},
        {"2001:DB8:0:0:0:0:2:1", "2001:db8::2:1"},
        {"2001:db8:0:1:1:1:1:1", "2001:db8:0:1:1:1:1:1"},  // one zero group stays
        {"2001:0:0:1:0:0:0:1", "2001:0:0:1::1"},           // the longer run is shortened
        {"2001:db8:0:0:1:0:0:1", "2001:db8::1:0:0:1"},     // the first of equal runs
        {"fe80::1%2", "fe80::1%2"},
        {"::ffff:192.0.2.1", "::ffff:192.0.2.1"},
        {"1::", "1::"},
    };
    // Each text is parsed, written in its short form and parsed again. The second parse must equal
    // the first address, so shortening may lose neither a group nor the scope after the percent
    // sign.
    for (const auto& each : cases) {
        const auto address = ParseNumericHost(each.text, 26000);
        ASSERT_TRUE(address) << each.text;
        EXPECT_EQ(FormatHost(*address), each.written) << each.text;
        EXPECT_EQ(ParseNumericHost(FormatHost(*address), 26000), address) << each.text;
    }
    // An IPv6 host gets brackets before the port, since its own colons would otherwise run into
    // it.
    EXPECT_EQ(FormatAddress(*ParseNumericHost("::1", 26000)), "[::1]:26000");
    EXPECT_EQ(FormatAddress(*ParseNumericHost("127.0.0.1", 27910)), "127.0.0.1:27910");
}

TEST(NetAddressTest, NamesAndMalformedNumbersAreNoNumericHost) {
    for (const char* text :
         {"", "quake.example.org", "1.2.3", "1.2.3.4.5", "256.1.1.1", "01.2.3.4", "1.2.3.4 ",
          "1..2.3", ":::", "1:::2", "1::2::3", "12345::", "g::1", "1:2:3:4:5:6:7:8:9",
          "1:2:3:4:5:6:7::8", "fe80::1%", "fe80::1%eth0", "::1.2.3", "[::1]"}) {
        EXPECT_FALSE(ParseNumericHost(text)) << text;
    }
}

TEST(NetAddressTest, KindsOfAddress) {
    // Gives one letter for each predicate that holds, so an expected "L" also proves that the
    // other three are false. The result is dereferenced unchecked: use only texts that parse.
    const auto kinds = [](const char* text) {
        const NetAddress address = *ParseNumericHost(text);
        return std::string(IsLoopback(address) ? "L" : "") + (IsUnspecified(address) ? "U" : "") +
               (IsMulticast(address) ? "M" : "") + (IsLimitedBroadcast(address) ? "B" : "");
    };
    EXPECT_EQ(kinds("127.1.2.3"), "L");
    EXPECT_EQ(kinds("::1"), "L");
    EXPECT_EQ(kinds("0.0.0.0"), "U");
    EXPECT_EQ(kinds("::"), "U");
    EXPECT_EQ(kinds("239.1.1.1"), "M");
    EXPECT_EQ(kinds("ff02::1"), "M");
    EXPECT_EQ(kinds("255.255.255.255"), "B");
    EXPECT_EQ(kinds("192.0.2.1"), "");
}

TEST(NetAddressTest, EqualityOrderAndHashFollowFamilyHostPortAndScope) {
    const NetAddress v4 = NetAddress::V4(10, 0, 0, 1, 26000);
    const NetAddress mapped = *ParseNumericHost("::ffff:10.0.0.1", 26000);
    const NetAddress otherPort = NetAddress::V4(10, 0, 0, 1, 26001);
    const NetAddress link2 = *ParseNumericHost("fe80::1%2", 26000);
    const NetAddress link3 = *ParseNumericHost("fe80::1%3", 26000);
    EXPECT_NE(v4, mapped);
    EXPECT_NE(v4, otherPort);
    EXPECT_TRUE(v4.sameHost(otherPort));
    EXPECT_NE(link2, link3);
    EXPECT_TRUE(v4 < otherPort);
    EXPECT_TRUE(v4 < mapped);
    EXPECT_TRUE(NetAddress::V4(9, 255, 255, 255, 65535) < v4);
    const std::unordered_set<NetAddress, NetAddressHash> set = {v4,    mapped, otherPort,
                                                                link2, link3,  v4};
    // Six addresses go in, but v4 is there twice, which leaves five.
    EXPECT_EQ(set.size(), 5u);
}

}  // namespace
}  // namespace fd::test
