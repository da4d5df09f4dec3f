#include <poll.h>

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

}  // namespace fd::test
