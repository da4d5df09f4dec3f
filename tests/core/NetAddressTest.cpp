#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/NetAddress.h"

namespace fd::test {
namespace {

TEST(NetAddress, NumericAddressesReadAndWriteBack) {
    struct Case {
        std::string text;
        std::string written;  // empty: refused
    };
    const std::vector<Case> cases = {
        {"192.0.2.7", "192.0.2.7:26000"},
        {"192.0.2.7:26001", "192.0.2.7:26001"},
        {"0.0.0.0:1", "0.0.0.0:1"},
        {"255.255.255.255:65535", "255.255.255.255:65535"},
        {"::1", "[::1]:26000"},
        {"[::1]", "[::1]:26000"},
        {"[::1]:27950", "[::1]:27950"},
        {"[2001:DB8:0:0:1:0:0:1]:5", "[2001:db8::1:0:0:1]:5"},
        {"2001:db8:0:0:0:0:2:1", "[2001:db8::2:1]:26000"},
        {"[1:0:0:2:0:0:0:3]:9", "[1:0:0:2::3]:9"},
        {"[::ffff:192.0.2.1]:7", "[::ffff:192.0.2.1]:7"},
        {"[fe80::d4db:7aff:fee2:4f80%2]:26000", "[fe80::d4db:7aff:fee2:4f80%2]:26000"},
        {"[::]:3", "[::]:3"},
        {"1:2:3:4:5:6:7:8", "[1:2:3:4:5:6:7:8]:26000"},
        {"", ""},
        {"192.0.2", ""},
        {"192.0.2.7.1", ""},
        {"192.0.2.256", ""},
        {"192.0.2.07", ""},
        {"192.0.2.7:0", ""},
        {"192.0.2.7:65536", ""},
        {"192.0.2.7:", ""},
        {"192.0.2.7:x", ""},
        {"-1.0.0.0", ""},
        {"master.example.org", ""},
        {"master.example.org:27950", ""},
        {"[192.0.2.7]:1", ""},
        {"[::1", ""},
        {"[::1]x", ""},
        {"1:2:3:4:5:6:7", ""},
        {"1:2:3:4:5:6:7:8:9", ""},
        {"1::2::3", ""},
        {"12345::1", ""},
        {"fe80::1%", ""},
        {"fe80::1%eth0", ""},
    };
    for (const Case& c : cases) {
        const std::optional<NetAddress> address = ParseNumericAddress(c.text, 26000);
        EXPECT_EQ(address ? AddressText(*address) : "", c.written) << c.text;
    }
}

TEST(NetAddress, KindsOfAddressAreToldApart) {
    struct Case {
        std::string text;
        bool unspecified, loopback, multicast, broadcast;
    };
    const std::vector<Case> cases = {
        {"192.0.2.7", false, false, false, false},
        {"0.0.0.0", true, false, false, false},
        {"127.0.0.1", false, true, false, false},
        {"127.255.255.255", false, true, false, false},
        {"224.0.0.1", false, false, true, false},
        {"239.255.255.250", false, false, true, false},
        {"255.255.255.255", false, false, false, true},
        {"::", true, false, false, false},
        {"::1", false, true, false, false},
        {"::2", false, false, false, false},
        {"ff02::1", false, false, true, false},
        {"2001:db8::1", false, false, false, false},
    };
    for (const Case& c : cases) {
        const NetAddress address = ParseNumericAddress(c.text, 1).value();
        EXPECT_EQ(address.isUnspecified(), c.unspecified) << c.text;
        EXPECT_EQ(address.isLoopback(), c.loopback) << c.text;
        EXPECT_EQ(address.isMulticast(), c.multicast) << c.text;
        EXPECT_EQ(address.isLimitedBroadcast(), c.broadcast) << c.text;
    }
}

TEST(NetAddress, HostsAndPortsSplitAsPlayersWriteThem) {
    struct Case {
        std::string text;
        std::string host;  // empty: refused
        uint16_t port;
    };
    const std::vector<Case> cases = {
        {"dpmaster.example.org", "dpmaster.example.org", 27910},
        {"dpmaster.example.org:27950", "dpmaster.example.org", 27950},
        {"192.0.2.1:26001", "192.0.2.1", 26001},
        {"[2001:db8::1]:26002", "2001:db8::1", 26002},
        {"2001:db8::1", "2001:db8::1", 27910},
        {":26000", "", 0},
        {"host:", "", 0},
        {"host:0", "", 0},
        {"host:99999", "", 0},
        {"[]:26000", "", 0},
    };
    for (const Case& c : cases) {
        const std::optional<HostAndPort> split = SplitHostAndPort(c.text, 27910);
        EXPECT_EQ(split ? split->host : "", c.host) << c.text;
        if (split) {
            EXPECT_EQ(split->port, c.port) << c.text;
        }
    }
}

TEST(NetAddress, TheOrderIsFamilyThenAddressThenPort) {
    const NetAddress a = ParseNumericAddress("192.0.2.1:27000", 0).value();
    const NetAddress b = ParseNumericAddress("192.0.2.1:27001", 0).value();
    const NetAddress c = ParseNumericAddress("192.0.2.2:1", 0).value();
    const NetAddress d = ParseNumericAddress("[::1]:1", 0).value();
    EXPECT_TRUE(a < b && b < c && c < d);
    EXPECT_FALSE(b < a || d < c);
    EXPECT_TRUE(a.sameHost(b));
    EXPECT_FALSE(a.sameHost(c));
    EXPECT_NE(a, b);
    EXPECT_EQ(a.withPort(27001), b);
}

}  // namespace
}  // namespace fd::test
