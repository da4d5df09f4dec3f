#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NetAddress.h"

namespace fd::test {
namespace {

TEST(NetAddress, NumericHostsReadAndWriteBack) {
    struct Case {
        std::string text;
        std::string written;  // empty: refused
    };
    const std::vector<Case> cases = {
        {"192.0.2.7", "192.0.2.7:26000"},
        {"0.0.0.0", "0.0.0.0:26000"},
        {"255.255.255.255", "255.255.255.255:26000"},
        {"::1", "[::1]:26000"},
        {"2001:DB8:0:0:1:0:0:1", "[2001:db8::1:0:0:1]:26000"},
        {"2001:db8:0:0:0:0:2:1", "[2001:db8::2:1]:26000"},
        {"1:0:0:2:0:0:0:3", "[1:0:0:2::3]:26000"},
        {"::ffff:192.0.2.1", "[::ffff:192.0.2.1]:26000"},
        {"fe80::d4db:7aff:fee2:4f80%2", "[fe80::d4db:7aff:fee2:4f80%2]:26000"},
        {"::", "[::]:26000"},
        {"1:2:3:4:5:6:7:8", "[1:2:3:4:5:6:7:8]:26000"},
        {"", ""},
        {"192.0.2", ""},
        {"192.0.2.7.1", ""},
        {"192.0.2.256", ""},
        {"192.0.2.07", ""},
        {"192.0.2.7:26000", ""},
        {"-1.0.0.0", ""},
        {"master.example.org", ""},
        {"[::1]", ""},
        {"1:2:3:4:5:6:7", ""},
        {"1:2:3:4:5:6:7:8:9", ""},
        {"1::2::3", ""},
        {"12345::1", ""},
        {"fe80::1%", ""},
        {"fe80::1%eth0", ""},
    };
    for (const Case& c : cases) {
        const std::optional<NetAddress> address = ParseNumericHost(c.text, 26000);
        EXPECT_EQ(address ? FormatAddress(*address) : "", c.written) << c.text;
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
        const NetAddress address = ParseNumericHost(c.text, 1).value();
        EXPECT_EQ(IsUnspecified(address), c.unspecified) << c.text;
        EXPECT_EQ(IsLoopback(address), c.loopback) << c.text;
        EXPECT_EQ(IsMulticast(address), c.multicast) << c.text;
        EXPECT_EQ(IsLimitedBroadcast(address), c.broadcast) << c.text;
    }
}

TEST(NetAddress, TheOrderIsFamilyThenAddressThenPort) {
    const NetAddress a = ParseNumericHost("192.0.2.1", 27000).value();
    const NetAddress b = ParseNumericHost("192.0.2.1", 27001).value();
    const NetAddress c = ParseNumericHost("192.0.2.2", 1).value();
    const NetAddress d = ParseNumericHost("::1", 1).value();
    EXPECT_TRUE(a < b && b < c && c < d);
    EXPECT_FALSE(b < a || d < c);
    EXPECT_TRUE(a.sameHost(b));
    EXPECT_FALSE(a.sameHost(c));
    EXPECT_NE(a, b);
    EXPECT_NE(NetAddressHash()(a), NetAddressHash()(b));
}

}  // namespace
}  // namespace fd::test
