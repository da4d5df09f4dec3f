/*
 * Declares the UDP service over POSIX sockets, with one socket for each address family, -1 while
 * it is not open. The object owns both descriptors and closes them when it is destroyed.
 */
#pragma once

#include <sys/socket.h>

#include <string>

#include "core/services/Datagrams.h"

namespace fd {

// BSD sockets.
class PosixDatagrams : public Datagrams {
  public:
    PosixDatagrams() = default;
    ~PosixDatagrams() override;
    // A copy would close the same descriptors a second time.
    PosixDatagrams(const PosixDatagrams&) = delete;
    PosixDatagrams& operator=(const PosixDatagrams&) = delete;

    std::string open() override;
    bool hasIPv6() const override { return v6_ >= 0; }
    uint16_t localPort(NetAddress::Family family) const override;
    std::string send(const NetAddress& to, std::string_view bytes) override;
    std::optional<Datagram> receive() override;
    std::vector<intptr_t> descriptors() const override;
    void wait(NetTime deadline) override;
    NetTime now() const override;
    NetInterfaces interfaces() const override;
    Resolved resolve(const std::string& host, uint16_t port) const override;

  private:
    std::optional<Datagram> receiveFrom(int socket);
    NetTime arrival(const msghdr& message) const;

    int v4_ = -1;
    int v6_ = -1;
    // Which socket is read first, taking turns so that neither family waits behind the other.
    bool v6First_ = false;
    // Takes one datagram at a time; open() must have sized it, since receiving writes straight
    // into it.
    std::string buffer_;
};

}  // namespace fd
