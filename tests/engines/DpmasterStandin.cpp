/*
 * Plays a master server on loopback sockets. A heartbeat makes it ask the sender for its info
 * under a random challenge; a reply with the same challenge puts the server on the list, and list
 * queries are answered from there. All datagrams are handled on the loop's thread, which alone
 * uses the pending challenges, while the list is shared with the test's thread under a mutex. With
 * freshServers set, queries get invented addresses instead of the list.
 */
#include "engines/DpmasterStandin.h"

#include <arpa/inet.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engines/InfoText.h"

namespace fd::test {

namespace {

const std::string kPrefix("\xFF\xFF\xFF\xFF", 4);
// The length is given because the text ends in zero bytes, which a plain C string would lose.
const std::string kEndOfList("\\EOT\0\0\0", 7);
constexpr int kMostAsks = 3;
constexpr auto kAskAgainAfter = std::chrono::milliseconds(1100);
constexpr size_t kChallengeLength = 12;
constexpr int kPortAttempts = 10;

// A text shorter than start simply does not match.
bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

bool isIpv6(const Endpoint& endpoint) {
    return endpoint.address.find(':') != std::string::npos;
}

// '\' + 4 address bytes + the port, or '/' + 16 address bytes + the port, big-endian.
std::string entry(const Endpoint& server) {
    unsigned char address[16] = {};
    const bool v6 = isIpv6(server);
    ::inet_pton(v6 ? AF_INET6 : AF_INET, server.address.c_str(), address);
    std::string bytes(1, v6 ? '/' : '\\');
    bytes.append(reinterpret_cast<const char*>(address), v6 ? 16 : 4);
    bytes.push_back(static_cast<char>(server.port >> 8));
    bytes.push_back(static_cast<char>(server.port & 0xFF));
    return bytes;
}

// Only plain digits count: a sign, a blank or an empty text gives nothing.
std::optional<int> number(const std::optional<std::string>& text) {
    if (!text || text->empty() || text->find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoi(*text);
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;) {
        result.push_back(word);
    }
    return result;
}

bool has(const std::vector<std::string>& options, const char* option) {
    return std::find(options.begin(), options.end(), option) != options.end();
}

}  // namespace

DpmasterStandin::DpmasterStandin(DpmasterSetup setup)
    : setup_(std::move(setup)), random_(std::random_device()()) {
    if (setup_.freshServers > 0) {
        freshPort_ = FreeUdpPort();
    }
    auto v4 = std::make_unique<UdpSocket>(setup_.address, 0);
    std::unique_ptr<UdpSocket> v6;
    // Both families must share one port number. If the IPv4 socket's port is taken on ::1, a new
    // IPv4 socket brings another port to try. After ten failures there is no IPv6 socket and
    // ipv6() returns nothing.
    for (int attempt = 0; setup_.ipv6 && !v6 && attempt < kPortAttempts; ++attempt) {
        try {
            v6 = std::make_unique<UdpSocket>("::1", v4->port());
        } catch (const std::runtime_error&) {
            v4 = std::make_unique<UdpSocket>(setup_.address, 0);
        }
    }
    // The order matters: IPv4 gets index 0 and IPv6 index 1, which ipv6() relies on.
    loop_.add(std::move(v4));
    if (v6) {
        loop_.add(std::move(v6));
    }
    // Started last, because the receiver may run at once and uses the other members.
    loop_.start(
        [this](size_t socket, Datagram&& datagram) { receive(socket, std::move(datagram)); });
}

DpmasterStandin::~DpmasterStandin() {
    // The thread must end before the members its receiver uses are destroyed.
    loop_.stop();
}

std::optional<Endpoint> DpmasterStandin::ipv6() const {
    return loop_.size() > 1 ? std::optional<Endpoint>(loop_.socket(1).local()) : std::nullopt;
}

void DpmasterStandin::list(const ListedServer& server) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A server already listed under this address is replaced, so an address appears once, with its
    // latest counts.
    const auto same = [&](const ListedServer& s) { return s.address == server.address; };
    listed_.erase(std::remove_if(listed_.begin(), listed_.end(), same), listed_.end());
    listed_.push_back(server);
}

std::vector<ListedServer> DpmasterStandin::listed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The caller gets a copy and can go through it without the lock while the loop adds servers.
    return listed_;
}

bool DpmasterStandin::waitForListed(const Endpoint& address,
                                    std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The list is checked before the deadline, so even a zero timeout looks once.
    for (;;) {
        const auto servers = listed();
        if (std::any_of(servers.begin(), servers.end(),
                        [&](const ListedServer& s) { return s.address == address; })) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void DpmasterStandin::receive(size_t socket, Datagram&& datagram) {
    if (!startsWith(datagram.bytes, kPrefix)) {
        return;
    }
    const std::string message = datagram.bytes.substr(kPrefix.size());
    // A heartbeat alone lists nobody; the server must first answer the getinfo.
    if (message == "heartbeat DarkPlaces\n") {
        askForInfo(socket, datagram.from);
    } else if (startsWith(message, "infoResponse\n")) {
        takeInfo(datagram.from, message);
    } else if (startsWith(message, "getservers ") || startsWith(message, "getserversExt ")) {
        answerList(socket, datagram.from, message);
    }
}

void DpmasterStandin::askForInfo(size_t socket, const Endpoint& server) {
    // Printable, without \ / ; " %
    static const std::string kChallengeBytes =
        "!#$&'()*+,-.0123456789:<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{|}~";
    // Both ends of the range are included, hence the - 1.
    std::uniform_int_distribution<size_t> pick(0, kChallengeBytes.size() - 1);
    std::string challenge;
    for (size_t i = 0; i < kChallengeLength; ++i) {
        challenge.push_back(kChallengeBytes[pick(random_)]);
    }
    // A new heartbeat replaces the old challenge and starts the count again.
    pending_[server.text()] = Pending{challenge, 0};
    sendGetinfo(socket, server, challenge);
}

void DpmasterStandin::sendGetinfo(size_t socket, const Endpoint& server,
                                  const std::string& challenge) {
    // Nothing is sent once the server has answered, a newer heartbeat has changed the challenge,
    // or three requests have gone out. This also ends the repeats: requests leave at about 0, 1.1
    // and 2.2 s, and the call at 3.3 s returns here.
    const auto found = pending_.find(server.text());
    if (found == pending_.end() || found->second.challenge != challenge ||
        found->second.asked >= kMostAsks) {
        return;
    }
    ++found->second.asked;
    loop_.socket(socket).sendTo(server, kPrefix + "getinfo " + challenge);
    loop_.at(DatagramLoop::Clock::now() + kAskAgainAfter,
             [this, socket, server, challenge] { sendGetinfo(socket, server, challenge); });
}

void DpmasterStandin::takeInfo(const Endpoint& server, const std::string& reply) {
    const auto found = pending_.find(server.text());
    // The challenge must be the one sent to this very address, so a late reply to an earlier
    // heartbeat is dropped.
    if (found == pending_.end() || InfoValue(reply, "challenge") != found->second.challenge) {
        return;
    }
    const auto game = InfoValue(reply, "gamename");
    const auto protocol = number(InfoValue(reply, "protocol"));
    const auto clients = number(InfoValue(reply, "clients"));
    const auto maxClients = number(InfoValue(reply, "sv_maxclients"));
    // An incomplete reply leaves the challenge pending, so a later reply can still get the server
    // listed.
    if (!game || game->empty() || !protocol || !clients || !maxClients || *maxClients == 0) {
        return;
    }
    // Without its pending entry, the repeat already scheduled sends nothing.
    pending_.erase(found);
    list(ListedServer{server, *game, *protocol, *clients, *maxClients});
}

void DpmasterStandin::answerList(size_t socket, const Endpoint& client, const std::string& query) {
    const bool extended = startsWith(query, "getserversExt ");
    // For "getservers Quake 3 empty", the words are the game, the protocol and then the options.
    const std::vector<std::string> options = words(query.substr(query.find(' ') + 1));
    if (options.size() < 2 || !number(options[1])) {
        return;
    }
    const bool anyFamily = !has(options, "ipv4") && !has(options, "ipv6");
    // The query must be well formed, but its game, protocol and filters are not applied to
    // invented servers.
    if (setup_.freshServers > 0) {
        const std::string header =
            kPrefix + (extended ? "getserversExtResponse" : "getserversResponse");
        for (const std::string& datagram : listDatagrams(header, freshServers())) {
            loop_.socket(socket).sendTo(client, datagram);
        }
        return;
    }
    std::vector<ListedServer> matching;
    for (const ListedServer& server : listed()) {
        const bool v6 = isIpv6(server.address);
        // A plain getservers gets IPv4 servers only. The extended form gets the families it names,
        // or both when it names none.
        const bool familyAsked = extended ? anyFamily || has(options, v6 ? "ipv6" : "ipv4") : !v6;
        // Servers without players are left out unless the query says empty, and servers with no
        // free place unless it says full.
        if (server.game == options[0] && server.protocol == *number(options[1]) && familyAsked &&
            (server.clients > 0 || has(options, "empty")) &&
            (server.clients < server.maxClients || has(options, "full"))) {
            matching.push_back(server);
        }
    }
    const std::string header =
        kPrefix + (extended ? "getserversExtResponse" : "getserversResponse");
    for (const std::string& datagram : listDatagrams(header, matching)) {
        loop_.socket(socket).sendTo(client, datagram);
    }
}

std::vector<ListedServer> DpmasterStandin::freshServers() {
    std::vector<ListedServer> servers(setup_.freshServers);
    for (ListedServer& server : servers) {
        const size_t n = freshListed_++;
        server.address.address = "127." + std::to_string(10 + n / (256 * 254) % 240) + "." +
                                 std::to_string(n / 254 % 256) + "." + std::to_string(1 + n % 254);
        server.address.port = freshPort_;
    }
    return servers;
}

std::vector<std::string> DpmasterStandin::listDatagrams(
    const std::string& header, const std::vector<ListedServer>& servers) const {
    std::vector<std::string> datagrams = {header};
    size_t entries = 0;
    for (const ListedServer& server : servers) {
        const std::string bytes = entry(server.address);
        // Room for the end mark is kept in each datagram, since any of them may be the last. With
        // the 22-byte getserversResponse header and a limit of 50, three IPv4 entries fit: 22 + 21
        // + 7 = 50.
        const bool full =
            datagrams.back().size() + bytes.size() + kEndOfList.size() > setup_.largestDatagram ||
            (setup_.entriesPerDatagram != 0 && entries == setup_.entriesPerDatagram);
        // A datagram takes at least one entry even if that exceeds the limit, so none is sent with
        // a bare header.
        if (full && entries > 0) {
            datagrams.push_back(header);
            entries = 0;
        }
        datagrams.back() += bytes;
        ++entries;
    }
    // Only the last datagram carries the end mark; an empty list gives one datagram with just the
    // header and the mark.
    datagrams.back() += kEndOfList;
    return datagrams;
}

}  // namespace fd::test
