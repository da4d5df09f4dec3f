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

// Sends one datagram from a to b, reads it late and says whether it carried the time the system
// held it, with a little room for the clock and the program's not being read at one instant.
bool ReadLateCarriesArrival(PosixDatagrams& a, PosixDatagrams& b, NetAddress::Family family) {
    const NetTime sent = b.now();
    EXPECT_EQ(a.send(LoopbackAddress(family, b.localPort(family)), "statusResponse"), "");
    EXPECT_TRUE(WaitUntilHeld(b));
    const NetTime held = b.now();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::optional<Datagram> got = b.receive();
    EXPECT_TRUE(got.has_value());
    if (!got) {
        return false;
    }
    EXPECT_GE(got->received, sent);
    return got->received <= held + std::chrono::milliseconds(5);
}

// A datagram read late carries the time the system took it in, so a program busy elsewhere
// does not add its delay to the pings it measures. The kernel turns its arrival stamps on a
// moment after the first socket of the machine asks for them, and a loaded machine may let
// the first datagrams through unstamped: one of a few tries must carry its arrival.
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
        bool carried = false;
        for (int tries = 0; tries < 20 && !carried; ++tries) {
            carried = ReadLateCarriesArrival(a, b, family);
        }
        EXPECT_TRUE(carried) << "no datagram carried its time of arrival";
    }
}

}  // namespace fd::test
