/*
 * Defines the cases that every datagram implementation has to pass and runs them against a fake
 * network. The cases reach endpoints only through the fixture's world, so they name no concrete
 * socket class and another world could be put behind them. Typically two endpoints are opened, one
 * sends to the other's loopback address, and the receiver's result is compared in bytes, sender
 * and time. An empty string from send means success, other text is the reason for a refusal, and
 * receive gives an empty optional when nothing waits. The instantiation at the end ties the cases
 * to the fake world.
 */
#include "DatagramsContract.h"

#include <thread>

#include "support/FakeNetwork.h"

namespace fd::test {
namespace {

using std::chrono::milliseconds;

class FakeWorld : public DatagramWorld {
  public:
    // Endpoints are made from this world's one network_, and the cases count on two of them
    // reaching each other.
    std::unique_ptr<Datagrams> endpoint() override {
        return std::make_unique<FakeDatagrams>(network_);
    }
    // A constant false suits only endpoints without descriptors: the descriptor case skips when
    // the list is empty, and would otherwise fail when it expects a readable one.
    bool readable(intptr_t) override { return false; }

  private:
    FakeNetwork network_;
};

const DatagramKind kFake{"Fake", [] { return std::make_unique<FakeWorld>(); }};

}  // namespace

TEST_P(DatagramsContract, DatagramsArriveWholeFromTheSendersAddress) {
    auto a = opened();
    auto b = opened();
    ASSERT_NE(a->localPort(NetAddress::Family::V4), 0);
    ASSERT_NE(a->localPort(NetAddress::Family::V4), b->localPort(NetAddress::Family::V4));
    // The payloads cover high bytes, embedded NULs, an empty datagram and the largest IPv4 one:
    // 65535 less 20 bytes of IP header and 8 of UDP header is 65507. The second string gives its
    // length, 12, because the literal would otherwise end at its first NUL.
    const std::vector<std::string> contents = {
        "\xff\xff\xff\xffgetstatus fd1234", std::string("\x80\x00\x00\x0c\x02QUAKE\x00\x03", 12),
        "", std::string(9000, '\xfe'), std::string(65507, 'x')};
    for (const std::string& bytes : contents) {
        // Both clock readings come from the receiver, so the arrival time must lie between them.
        const NetTime before = b->now();
        ASSERT_EQ(a->send(loopbackOf(*b, NetAddress::Family::V4), bytes), "");
        const std::optional<Datagram> got = next(*b);
        // An empty datagram still counts as an arrival, so presence is checked apart from the
        // bytes.
        ASSERT_TRUE(got.has_value()) << bytes.size() << " bytes";
        EXPECT_EQ(got->bytes, bytes);
        EXPECT_EQ(got->from, loopbackOf(*a, NetAddress::Family::V4));
        EXPECT_GE(got->received, before);
        EXPECT_LE(got->received, b->now());
    }
    // Five sends gave five datagrams; a leftover here would mean one was split or delivered twice.
    EXPECT_FALSE(b->receive().has_value());
}

TEST_P(DatagramsContract, IPv6DatagramsArriveFromTheSendersAddress) {
    auto a = opened();
    auto b = opened();
    if (!a->hasIPv6()) {
        GTEST_SKIP() << "no IPv6 here";
    }
    ASSERT_NE(a->localPort(NetAddress::Family::V6), 0);
    ASSERT_EQ(a->send(loopbackOf(*b, NetAddress::Family::V6), "statusResponse\n"), "");
    const std::optional<Datagram> got = next(*b);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->bytes, "statusResponse\n");
    EXPECT_EQ(got->from, loopbackOf(*a, NetAddress::Family::V6));
}

TEST_P(DatagramsContract, NothingWaitsUntilSomethingArrives) {
    auto a = opened();
    auto b = opened();
    EXPECT_FALSE(b->receive().has_value());
    const NetTime deadline = b->now() + milliseconds(30);
    // With nothing on its way the wait must last until the deadline, not return early.
    b->wait(deadline);
    EXPECT_GE(b->now(), deadline);
    EXPECT_FALSE(b->receive().has_value());

    // A datagram that has arrived ends the wait long before its deadline, on either family.
    std::vector<NetAddress::Family> families = {NetAddress::Family::V4};
    if (b->hasIPv6()) {
        families.push_back(NetAddress::Family::V6);
    }
    for (NetAddress::Family family : families) {
        ASSERT_EQ(a->send(loopbackOf(*b, family), "ping"), "");
        const NetTime far = b->now() + std::chrono::seconds(60);
        b->wait(far);
        EXPECT_LT(b->now(), far);
        // Taking the datagram out leaves nothing waiting, so the next family's wait can only be
        // ended by its own ping.
        EXPECT_TRUE(next(*b).has_value());
    }
}

TEST_P(DatagramsContract, TheDescriptorsAreTheOpenSockets) {
    auto a = opened();
    auto b = opened();
    const std::vector<intptr_t> descriptors = b->descriptors();
    if (descriptors.empty()) {
        GTEST_SKIP() << "no descriptors to wait on";
    }
    // One socket serves each family, so IPv6 adds a second descriptor.
    EXPECT_EQ(descriptors.size(), b->hasIPv6() ? 2u : 1u);
    auto anyReadable = [&] {
        bool readable = false;
        for (intptr_t descriptor : descriptors) {
            // The call stands left of the || so that each descriptor is asked, even after one was
            // found readable.
            readable = world->readable(descriptor) || readable;
        }
        return readable;
    };
    EXPECT_FALSE(anyReadable());
    ASSERT_EQ(a->send(loopbackOf(*b, NetAddress::Family::V4), "ping"), "");
    b->wait(b->now() + std::chrono::seconds(5));
    EXPECT_TRUE(anyReadable());
    EXPECT_TRUE(b->receive().has_value());
    // The only datagram has been taken, so a descriptor still readable would wake a waiting caller
    // for nothing.
    EXPECT_FALSE(anyReadable());
}

TEST_P(DatagramsContract, ADeadPortDoesNotSpoilTheNextReceive) {
    auto a = opened();
    auto b = opened();
    uint16_t deadPort;
    {
        auto gone = opened();
        // The endpoint goes out of scope after its port is noted, which leaves a number that
        // nobody listens on.
        deadPort = gone->localPort(NetAddress::Family::V4);
    }
    ASSERT_EQ(a->send(LoopbackAddress(NetAddress::Family::V4, deadPort), "getinfo x"), "");
    // Time for the port-unreachable reply to come back.
    a->wait(a->now() + milliseconds(100));
    // Some systems report the unreachable port as an error on the sender's next receive. Here it
    // must look like nothing waiting, and the socket must go on working in both directions
    // afterwards.
    EXPECT_FALSE(a->receive().has_value());
    ASSERT_EQ(b->send(loopbackOf(*a, NetAddress::Family::V4), "infoResponse"), "");
    const std::optional<Datagram> got = next(*a);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->bytes, "infoResponse");
    EXPECT_EQ(a->send(loopbackOf(*b, NetAddress::Family::V4), "again"), "");
    EXPECT_TRUE(next(*b).has_value());
}

TEST_P(DatagramsContract, ABroadcastOnLoopbackReachesAServerOnAnyAddress) {
    auto a = opened();
    auto b = opened();
    const uint16_t port = b->localPort(NetAddress::Family::V4);
    ASSERT_EQ(a->send(NetAddress::V4(127, 255, 255, 255, port), "lan"), "");
    const std::optional<Datagram> got = next(*b);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->bytes, "lan");
    // The sender is checked as some loopback address plus the right port, which leaves the exact
    // 127.x.x.x address open.
    EXPECT_TRUE(IsLoopback(got->from));
    EXPECT_EQ(got->from.port, a->localPort(NetAddress::Family::V4));
}

TEST_P(DatagramsContract, SendsTheSystemRefusesSayWhy) {
    // This endpoint comes straight from the world and is not opened, so it has no port and its
    // send must give a reason.
    auto closed = world->endpoint();
    EXPECT_EQ(closed->localPort(NetAddress::Family::V4), 0);
    EXPECT_NE(closed->send(LoopbackAddress(NetAddress::Family::V4, 26000), "x"), "");
    auto a = opened();
    struct Case {
        const char* what;
        NetAddress to;
        size_t size;
    };
    // Nothing can be addressed at port 0, and 65508 bytes is one more than an IPv4 datagram
    // carries.
    const std::vector<Case> cases = {
        {"port 0", LoopbackAddress(NetAddress::Family::V4, 0), 4},
        {"more than a datagram holds", LoopbackAddress(NetAddress::Family::V4, 26000), 65508},
    };
    for (const Case& c : cases) {
        EXPECT_NE(a->send(c.to, std::string(c.size, 'x')), "") << c.what;
    }
}

TEST_P(DatagramsContract, TheInterfacesHoldLoopbackAndTheirBroadcasts) {
    auto a = opened();
    const NetInterfaces interfaces = a->interfaces();
    auto has = [&](const NetAddress& address) {
        return std::find(interfaces.addresses.begin(), interfaces.addresses.end(), address) !=
               interfaces.addresses.end();
    };
    EXPECT_TRUE(has(LoopbackAddress(NetAddress::Family::V4, 0)));
    if (a->hasIPv6()) {
        EXPECT_TRUE(has(LoopbackAddress(NetAddress::Family::V6, 0)));
    }
    // A broadcast address is an interface's address with its host bits set.
    for (const NetAddress& broadcast : interfaces.broadcasts) {
        ASSERT_TRUE(broadcast.isV4()) << FormatAddress(broadcast);
        const bool covers = std::any_of(
            interfaces.addresses.begin(), interfaces.addresses.end(), [&](const NetAddress& own) {
                bool inside = own.isV4() && own != broadcast;
                for (size_t i = 0; i < 4; ++i) {
                    inside = inside && (own.bytes[i] | broadcast.bytes[i]) == broadcast.bytes[i];
                }
                return inside;
            });
        EXPECT_TRUE(covers) << FormatAddress(broadcast);
    }
}

TEST_P(DatagramsContract, NamesAndNumbersResolveWithThePort) {
    auto a = opened();
    const Resolved localhost = a->resolve("localhost", 27950);
    EXPECT_EQ(localhost.error, "");
    ASSERT_FALSE(localhost.addresses.empty());
    // The name may resolve to IPv4, IPv6 or both, so only loopback and port are checked.
    for (const NetAddress& address : localhost.addresses) {
        EXPECT_TRUE(IsLoopback(address)) << FormatAddress(address);
        EXPECT_EQ(address.port, 27950);
    }
    struct Case {
        std::string host;
        std::vector<std::string> addresses;
    };
    // Numeric hosts give exactly one address. The empty host and a name under .invalid, a domain
    // reserved never to exist, give none.
    const std::vector<Case> cases = {
        {"127.0.0.1", {"127.0.0.1:27950"}},
        {"::1", {"[::1]:27950"}},
        {"", {}},
        {"no-such-master.invalid", {}},
    };
    for (const Case& c : cases) {
        const Resolved resolved = a->resolve(c.host, 27950);
        std::vector<std::string> texts;
        for (const NetAddress& address : resolved.addresses) {
            texts.push_back(FormatAddress(address));
        }
        EXPECT_EQ(texts, c.addresses) << c.host;
        // An error text is present exactly when there are no addresses.
        EXPECT_EQ(resolved.error.empty(), !c.addresses.empty()) << c.host << ": " << resolved.error;
    }
    // Resolution runs off the window's thread.
    Resolved elsewhere;
    // Joining at once makes sure the result is written before it is read.
    std::thread([&] { elsewhere = a->resolve("127.0.0.1", 1); }).join();
    ASSERT_EQ(elsewhere.addresses.size(), 1u);
    EXPECT_EQ(FormatAddress(elsewhere.addresses.front()), "127.0.0.1:1");
}

INSTANTIATE_TEST_SUITE_P(Fake, DatagramsContract, ::testing::Values(kFake), DatagramKindName);

}  // namespace fd::test
