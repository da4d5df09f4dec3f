/*
 * Plays a Quake II server and a Quake II master over UDP. Each constructor opens one socket on a
 * port the system picks and starts a loop that hands incoming datagrams to receive(), which
 * answers from that same socket. The server builds its replies from a setup fixed at construction.
 * The master keeps a list that heartbeats fill and shutdowns shorten, under a mutex so that a test
 * can read it while the loop is running. Both destructors stop the loop before the state its
 * handler uses goes away.
 */
#include "engines/Quake2Standins.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <thread>

namespace fd::test {

namespace {

const std::string kPrefix("\xFF\xFF\xFF\xFF", 4);
// The length is spelled out because the query ends in a NUL, which construction from a plain C
// string would drop.
const std::string kQuery("query\n\0", 7);
constexpr size_t kStatusSpace = 1400 - 16;  // MAX_MSGLEN - 16
constexpr size_t kLargestMasterDatagram = 1400;
constexpr size_t kEntrySize = 6;
constexpr int kProtocol = 34;

// A text shorter than start compares as unequal, so short datagrams need no length check first.
bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// The words of the command line a datagram holds after its prefix, up to its line break.
std::vector<std::string> commandWords(const std::string& datagram) {
    // The caller must have checked the prefix, since substr throws on a datagram shorter than 4
    // bytes. Without a line break find gives npos, and npos - 4 is still large enough to take the
    // whole rest.
    const std::string line = datagram.substr(kPrefix.size(), datagram.find('\n') - kPrefix.size());
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// stoi throws for text with no leading number and for a number out of range, and both give the
// fallback. Trailing text is ignored, so "34x" reads as 34.
int numberOr(const std::string& text, int fallback) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return fallback;
    }
}

}  // namespace

Quake2ServerStandin::Quake2ServerStandin(Quake2ServerSetup setup) : setup_(std::move(setup)) {
    loop_.add(std::make_unique<UdpSocket>(setup_.address, 0));
    loop_.start([this](size_t, Datagram&& datagram) { receive(datagram); });
}

Quake2ServerStandin::~Quake2ServerStandin() {
    loop_.stop();
}

std::string Quake2ServerStandin::infoValue(const std::string& key) const {
    for (const auto& [name, value] : setup_.info) {
        if (name == key) {
            return value;
        }
    }
    return "";
}

std::string Quake2ServerStandin::statusText() const {
    std::string status = InfoString(setup_.info) + "\n";
    for (const Quake2Player& player : setup_.players) {
        const std::string line = std::to_string(player.frags) + " " + std::to_string(player.ping) +
                                 " \"" + player.name + "\"\n";
        // The first line that would bring the text to 1384 bytes or more ends the list, so a
        // shorter line after it is not tried.
        if (status.size() + line.size() >= kStatusSpace) {
            break;
        }
        status += line;
    }
    return status;
}

void Quake2ServerStandin::heartbeat(const Endpoint& master) {
    loop_.socket(0).sendTo(master, kPrefix + "heartbeat\n" + statusText());
}

void Quake2ServerStandin::shutdown(const Endpoint& master) {
    loop_.socket(0).sendTo(master, kPrefix + "shutdown");
}

void Quake2ServerStandin::receive(const Datagram& datagram) {
    if (!startsWith(datagram.bytes, kPrefix)) {
        return;
    }
    const std::vector<std::string> words = commandWords(datagram.bytes);
    const std::string command = words.empty() ? "" : words[0];
    UdpSocket& socket = loop_.socket(0);
    if (command == "ping") {
        socket.sendTo(datagram.from, kPrefix + "ack");
    } else if (command == "status") {
        socket.sendTo(datagram.from, kPrefix + "print\n" + statusText());
    } else if (command == "info") {
        // A missing or unreadable maxclients counts as 0 and is still answered; silence needs
        // exactly 1.
        const int maxClients = numberOr(infoValue("maxclients"), 0);
        if (maxClients == 1) {
            return;  // a single-player game
        }
        char line[256];
        if (words.size() < 2 || numberOr(words[1], 0) != kProtocol) {
            std::snprintf(line, sizeof line, "%s: wrong version\n", infoValue("hostname").c_str());
        } else {
            std::snprintf(line, sizeof line, "%16s %8s %2i/%2i\n", infoValue("hostname").c_str(),
                          infoValue("mapname").c_str(), static_cast<int>(setup_.players.size()),
                          maxClients);
        }
        socket.sendTo(datagram.from, kPrefix + "info\n" + line);
    }
}

// For 0, the 4-byte prefix and the 8 bytes of "servers " leave 1388 of 1400, and 1388 / 6 gives
// 231 entries. The stored value must not be 0, because receive() steps through the list by it.
Quake2MasterStandin::Quake2MasterStandin(const std::string& address, size_t entriesPerDatagram)
    : entriesPerDatagram_(entriesPerDatagram != 0
                              ? entriesPerDatagram
                              : (kLargestMasterDatagram - kPrefix.size() - 8) / kEntrySize) {
    loop_.add(std::make_unique<UdpSocket>(address, 0));
    loop_.start([this](size_t, Datagram&& datagram) { receive(datagram); });
}

Quake2MasterStandin::~Quake2MasterStandin() {
    // mutex_ and listed_ are declared after loop_ and so destroyed before it, which is why the
    // loop is stopped here while they still exist.
    loop_.stop();
}

void Quake2MasterStandin::list(const Endpoint& server) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A server that sends heartbeats again keeps its one entry and its place in the list.
    if (std::find(listed_.begin(), listed_.end(), server) == listed_.end()) {
        listed_.push_back(server);
    }
}

void Quake2MasterStandin::unlist(const Endpoint& server) {
    std::lock_guard<std::mutex> lock(mutex_);
    listed_.erase(std::remove(listed_.begin(), listed_.end(), server), listed_.end());
}

std::vector<Endpoint> Quake2MasterStandin::listed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return listed_;
}

bool Quake2MasterStandin::waitForListed(const Endpoint& server,
                                        std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The list is looked at before the clock, so a timeout of zero still checks once. listed()
        // releases the lock after each look, which leaves receive() free to add the server.
        const auto servers = listed();
        if (std::find(servers.begin(), servers.end(), server) != servers.end()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void Quake2MasterStandin::receive(const Datagram& datagram) {
    UdpSocket& socket = loop_.socket(0);
    // The query is compared whole, NUL included, and ahead of the prefix check below, which would
    // drop it.
    if (datagram.bytes == kQuery) {
        const std::vector<Endpoint> servers = listed();
        // The test for first == 0 lets an empty list still send one datagram holding just the
        // header. With 300 servers and 231 entries a datagram, the passes start at 0 and 231.
        for (size_t first = 0; first == 0 || first < servers.size(); first += entriesPerDatagram_) {
            std::string reply = kPrefix + "servers ";
            const size_t end = std::min(servers.size(), first + entriesPerDatagram_);
            for (size_t i = first; i < end; ++i) {
                unsigned char address[4] = {};
                ::inet_pton(AF_INET, servers[i].address.c_str(), address);
                reply.append(reinterpret_cast<const char*>(address), 4);
                // The high byte goes first: port 27910 is 0x6D06 and is sent as 6D 06. inet_pton
                // has already put the address in network order.
                reply.push_back(static_cast<char>(servers[i].port >> 8));
                reply.push_back(static_cast<char>(servers[i].port & 0xFF));
            }
            socket.sendTo(datagram.from, reply);
        }
        return;
    }
    if (!startsWith(datagram.bytes, kPrefix)) {
        return;
    }
    const std::string message = datagram.bytes.substr(kPrefix.size());
    if (startsWith(message, "heartbeat\n")) {
        // What gets listed is the address the datagram came from; the status text behind the
        // heartbeat is not read.
        list(datagram.from);
    } else if (startsWith(message, "shutdown")) {
        unlist(datagram.from);
    } else if (startsWith(message, "ping")) {
        socket.sendTo(datagram.from, kPrefix + "ack");
    }
}

}  // namespace fd::test
