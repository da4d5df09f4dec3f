#include <poll.h>

#include <thread>

#include "DatagramsContract.h"
#include "platform/posix/PosixDatagrams.h"

namespace fd::test {
namespace {

class PosixWorld : public DatagramWorld {
  public:
    std::unique_ptr<Datagrams> endpoint() override { return std::make_unique<PosixDatagrams>(); }
    bool readable(intptr_t descriptor) override {
        pollfd waiting{static_cast<int>(descriptor), POLLIN, 0};
        return ::poll(&waiting, 1, 0) == 1 && (waiting.revents & POLLIN) != 0;
    }
};

const DatagramKind kPosix{"Posix", [] { return std::make_unique<PosixWorld>(); }};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Posix, DatagramsContract, ::testing::Values(kPosix), DatagramKindName);

// Waits until the system holds a datagram for one of the sockets, so its time of arrival is
// taken, however late a loaded machine delivers it on loopback.
bool WaitUntilHeld(const Datagrams& endpoint) {
    std::vector<pollfd> waiting;
    for (const intptr_t descriptor : endpoint.descriptors()) {
        waiting.push_back({static_cast<int>(descriptor), POLLIN, 0});
    }
    return ::poll(waiting.data(), waiting.size(), 10000) > 0;
}

// A datagram read late carries the time the system took it in, so a program busy elsewhere
// does not add its delay to the pings it measures.
TEST(PosixDatagramsTest, ADatagramReadLateCarriesItsTimeOfArrival) {
    PosixDatagrams a;
    PosixDatagrams b;
    ASSERT_EQ(a.open(), "");
    ASSERT_EQ(b.open(), "");
    std::vector<NetAddress::Family> families = {NetAddress::Family::V4};
    if (a.hasIPv6()) {
        families.push_back(NetAddress::Family::V6);
    }
    for (NetAddress::Family family : families) {
        const NetTime sent = b.now();
        ASSERT_EQ(a.send(LoopbackAddress(family, b.localPort(family)), "statusResponse"), "");
        ASSERT_TRUE(WaitUntilHeld(b));
        const NetTime held = b.now();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const NetTime read = b.now();
        const std::optional<Datagram> got = b.receive();
        ASSERT_TRUE(got.has_value());
        EXPECT_GE(got->received, sent);
        // A little room for the system's clock and the program's not being read at one instant.
        EXPECT_LE(got->received, held + std::chrono::milliseconds(5))
            << (read - got->received).count() << " us before reading";
    }
}

}  // namespace fd::test
