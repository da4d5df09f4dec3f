#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "core/services/Datagrams.h"

namespace fd::test {

// The cases every datagram service passes; each system instantiates them with its own world,
// where endpoints reach each other over loopback.
class DatagramWorld {
  public:
    virtual ~DatagramWorld() = default;
    // A new service, not yet open, that the others of this world can reach.
    virtual std::unique_ptr<Datagrams> endpoint() = 0;
    // Whether a descriptor the service gave would wake a window waiting to read it now.
    virtual bool readable(intptr_t descriptor) = 0;
};

struct DatagramKind {
    std::string name;
    std::function<std::unique_ptr<DatagramWorld>()> make;
};

inline void PrintTo(const DatagramKind& kind, std::ostream* out) {
    *out << kind.name;
}

inline std::string DatagramKindName(const ::testing::TestParamInfo<DatagramKind>& info) {
    return info.param.name;
}

class DatagramsContract : public ::testing::TestWithParam<DatagramKind> {
  protected:
    void SetUp() override { world = GetParam().make(); }

    // An open endpoint.
    std::unique_ptr<Datagrams> opened() {
        std::unique_ptr<Datagrams> service = world->endpoint();
        const std::string problem = service->open();
        EXPECT_EQ(problem, "");
        return service;
    }

    static NetAddress loopbackOf(const Datagrams& service, NetAddress::Family family) {
        return LoopbackAddress(family, service.localPort(family));
    }

    // What arrives within a few seconds; nothing when nothing does.
    static std::optional<Datagram> next(Datagrams& service) {
        const NetTime deadline = service.now() + std::chrono::seconds(5);
        while (service.now() < deadline) {
            if (std::optional<Datagram> datagram = service.receive()) {
                return datagram;
            }
            service.wait(deadline);
        }
        return service.receive();
    }

    std::unique_ptr<DatagramWorld> world;
};

}  // namespace fd::test
