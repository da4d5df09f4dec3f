#pragma once

#include <string>
#include <vector>

namespace fd::test {

// One datagram of a capture: what was sent (">>>") or received ("<<<"), with its bytes.
struct CapturedDatagram {
    bool sent = false;
    std::string header;  // the ">>>" or "<<<" line
    std::string bytes;
};

// The datagrams of a hex dump in tests/servers/captures, in order; a "no reply" line has no
// bytes and is left out. Fails the test when the file cannot be read.
std::vector<CapturedDatagram> ReadCapture(const std::string& name);

// The received datagrams alone, or the sent ones.
std::vector<std::string> Received(const std::string& name);
std::vector<std::string> Sent(const std::string& name);

}  // namespace fd::test
