/*
 * Runs the shared datagram contract against WinsockDatagrams, through a world that makes its
 * endpoints and polls their descriptors.
 */
#include <winsock2.h>

#include "DatagramsContract.h"
#include "platform/windows/WinsockDatagrams.h"

namespace fd::test {
namespace {

class WinsockWorld : public DatagramWorld {
  public:
    std::unique_ptr<Datagrams> endpoint() override { return std::make_unique<WinsockDatagrams>(); }
    bool readable(intptr_t descriptor) override {
        WSAPOLLFD waiting{static_cast<SOCKET>(descriptor), POLLRDNORM, 0};
        // With a zero timeout the poll returns at once, so asking about an idle socket never
        // blocks.
        return ::WSAPoll(&waiting, 1, 0) == 1 && (waiting.revents & POLLRDNORM) != 0;
    }
};

const DatagramKind kWinsock{"Winsock", [] { return std::make_unique<WinsockWorld>(); }};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Windows, DatagramsContract, ::testing::Values(kWinsock), DatagramKindName);

}  // namespace fd::test
