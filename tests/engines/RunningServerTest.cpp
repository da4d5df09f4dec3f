/*
 * Starts real servers through RunningServer and checks that they answer queries as set up, take
 * console commands, give back their port when stopped, and refuse bad setups. Replies are picked
 * apart by this file's own readers rather than the ones the class uses to decide that a server is
 * up, so a mistake there would not hide itself. Parameterised tests run the same steps for each
 * engine, with expectations taken from a small table. Because DarkPlaces limits answers per
 * address, the tests send successive queries from different loopback addresses.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "engines/EngineFixtures.h"

namespace fd::test {
namespace {

using namespace std::chrono_literals;

const std::string kPrefix("\xFF\xFF\xFF\xFF", 4);
const std::string kServerInfoRequest("\x80\x00\x00\x0C\x02QUAKE\x00\x03", 12);

// CCREP_SERVER_INFO read byte by byte: header, 0x83, address, hostname, map, three counts.
struct NetQuakeServerInfo {
    // The counts start at -1, a value that the single bytes they are read from cannot hold.
    std::string hostname;
    std::string map;
    int players = -1;
    int maxPlayers = -1;
    int protocol = -1;
};

std::optional<NetQuakeServerInfo> readServerInfo(const std::string& reply) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(reply[at]); };
    // The size check comes first, so the header bytes below it can be read. The length in bytes 2
    // and 3, high byte first, must equal the size of the whole datagram.
    if (reply.size() < 8 || byte(0) != 0x80 || byte(1) != 0 ||
        (byte(2) << 8 | byte(3)) != static_cast<int>(reply.size()) || byte(4) != 0x83) {
        return std::nullopt;
    }
    std::vector<std::string> texts;
    size_t at = 5;
    // The three texts are the address, the hostname and the map. A missing NUL makes the whole
    // reply invalid instead of giving a partial result.
    for (int i = 0; i < 3; ++i) {
        const size_t end = reply.find('\0', at);
        if (end == std::string::npos) {
            return std::nullopt;
        }
        texts.push_back(reply.substr(at, end - at));
        at = end + 1;
    }
    // Three single bytes must be left after the texts: players, player limit and protocol.
    if (reply.size() < at + 3) {
        return std::nullopt;
    }
    return NetQuakeServerInfo{texts[1], texts[2], byte(at), byte(at + 1), byte(at + 2)};
}

std::string infoValue(const std::string& reply, const std::string& key) {
    // The backslashes on both sides keep "clients" from matching inside "sv_maxclients".
    const std::string marker = "\\" + key + "\\";
    const size_t at = reply.find(marker);
    if (at == std::string::npos) {
        // Differs from an empty string, so a missing key can be told from one with an empty value.
        return "<none>";
    }
    const size_t start = at + marker.size();
    // A value ends at the next backslash or line break. If neither follows, it runs to the end of
    // the reply.
    return reply.substr(start, reply.find_first_of("\\\n", start) - start);
}

TEST(RunningServer, DarkPlacesReportsItsNamedBotsWithTheirFrags) {
    ServerSetup setup;
    setup.hostname = "DP7 Test";
    setup.bots = {{"Test Bot", 7}, {"Other", -3}};
    RunningServer server(setup);

    // The text after "getstatus" is a challenge, which the server repeats at the end of its info
    // string. The whole reply can be compared at once because the constructor has already waited
    // for both bots.
    const auto reply = AskOnce(server.address(), kPrefix + "getstatus fd5678", 2s);
    ASSERT_TRUE(reply) << server.console();
    EXPECT_EQ(*reply, kPrefix +
                          "statusResponse\n\\gamename\\DarkPlaces-Quake\\modname\\id1"
                          "\\gameversion\\0\\sv_maxclients\\8\\clients\\2\\bots\\2\\mapname\\start"
                          "\\hostname\\DP7 Test\\protocol\\3\\challenge\\fd5678\n"
                          "7 0 \"Test Bot\"\n-3 0 \"Other\"\n");
}

struct ServerKind {
    const char* name;
    Engine engine;
    bool quakeProtocol;
    bool answersGetinfo;
    bool answersNetQuake;
};

// GoogleTest calls this to print the parameter, so a failure shows the kind's name and not its raw
// bytes.
void PrintTo(const ServerKind& kind, std::ostream* out) {
    *out << kind.name;
}

class ServerKindTest : public ::testing::TestWithParam<ServerKind> {};

TEST_P(ServerKindTest, AnswersItsQueriesWithTheNameMapAndPlayersSetUp) {
    const ServerKind& kind = GetParam();
    ServerSetup setup;
    setup.engine = kind.engine;
    setup.quakeProtocol = kind.quakeProtocol;
    setup.hostname = "Blank Name Server";
    // The limit, and the map below, differ from the defaults of 8 and "start", so an ignored
    // setting would show up.
    setup.maxPlayers = 6;
    setup.map = "box2";
    if (kind.engine == Engine::DarkPlaces) {
        setup.bots = {{"Bot One", 3}};
    }
    RunningServer server(setup);
    SCOPED_TRACE(server.console());
    const int players = static_cast<int>(setup.bots.size());

    // From two addresses: DarkPlaces answers one query a second per address.
    const auto info = AskOnce(server.address(), kPrefix + "getinfo abc12", 1s, "127.0.0.1");
    const auto netQuake = AskOnce(server.address(), kServerInfoRequest, 1s, "127.0.0.2");

    // Silence is checked as well: a kind that should not know a query must leave it unanswered for
    // the full second. ASSERT stops the test here, before the fields are compared.
    ASSERT_EQ(info.has_value(), kind.answersGetinfo);
    if (info) {
        EXPECT_EQ(info->rfind(kPrefix + "infoResponse\n", 0), 0u);
        EXPECT_EQ(infoValue(*info, "hostname"), "Blank Name Server");
        EXPECT_EQ(infoValue(*info, "mapname"), "box2");
        EXPECT_EQ(infoValue(*info, "sv_maxclients"), "6");
        EXPECT_EQ(infoValue(*info, "clients"), std::to_string(players));
        EXPECT_EQ(infoValue(*info, "challenge"), "abc12");
    }
    ASSERT_EQ(netQuake.has_value(), kind.answersNetQuake);
    if (netQuake) {
        const auto parsed = readServerInfo(*netQuake);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->hostname, "Blank Name Server");
        EXPECT_EQ(parsed->map, "box2");
        EXPECT_EQ(parsed->players, players);
        EXPECT_EQ(parsed->maxPlayers, 6);
        EXPECT_EQ(parsed->protocol, 3);
    }

    // It listens on every address, so a LAN search on loopback finds it.
    UdpSocket lan("127.0.0.3");
    lan.allowBroadcast();
    // Sent from a third address, so the two queries above do not use up its allowance, and in
    // whichever protocol this kind answers.
    ASSERT_TRUE(lan.sendTo({"127.255.255.255", server.port()},
                           kind.answersGetinfo ? kPrefix + "getinfo lan" : kServerInfoRequest));
    const auto heard = lan.receive(2s);
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->from.port, server.port());
}

// DarkPlaces set to the QUAKE protocol name is the one kind expected to answer both queries. The
// names become part of the test names, so they hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    ThreeKinds, ServerKindTest,
    ::testing::Values(ServerKind{"DarkPlacesDP7", Engine::DarkPlaces, false, true, false},
                      ServerKind{"DarkPlacesQuake", Engine::DarkPlaces, true, true, true},
                      ServerKind{"QuakeSpasm", Engine::QuakeSpasm, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

class ConsoleCommandsTest : public ::testing::TestWithParam<Engine> {};

TEST_P(ConsoleCommandsTest, TakesConsoleCommandsWhileItRuns) {
    ServerSetup setup;
    setup.engine = GetParam();
    RunningServer server(setup);
    server.runCommands({"hostname \"Renamed Server\"", "echo renamed"});

    std::string hostname;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // runCommands returns before the commands have run, so the hostname is asked for until it
    // changes or 10 seconds pass. Each round uses the next address, starting at 127.0.2.2.
    for (int probe = 2; hostname != "Renamed Server" && std::chrono::steady_clock::now() < deadline;
         ++probe) {
        const std::string from = "127.0.2." + std::to_string(probe);
        // QuakeSpasm answers the first request. DarkPlaces, without the QUAKE protocol name here,
        // leaves it unanswered for 200 ms and is then asked with getinfo.
        if (const auto reply = AskOnce(server.address(), kServerInfoRequest, 200ms, from)) {
            // A reply that cannot be read gives an empty name, which simply leads to another
            // round.
            hostname = readServerInfo(*reply) ? readServerInfo(*reply)->hostname : "";
        } else if (const auto info =
                       AskOnce(server.address(), kPrefix + "getinfo x", 200ms, from)) {
            hostname = infoValue(*info, "hostname");
        }
    }
    EXPECT_EQ(hostname, "Renamed Server") << server.console();
    // The search is case-sensitive, so "Renamed Server" does not count as the echoed word.
    EXPECT_NE(server.console().find("renamed"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothEngines, ConsoleCommandsTest,
                         ::testing::Values(Engine::QuakeSpasm, Engine::DarkPlaces),
                         [](const auto& info) { return EngineName(info.param); });

TEST(RunningServer, IsStoppedByItsProcessIdAndFreesItsPort) {
    auto server = std::make_unique<RunningServer>(ServerSetup{});
    const pid_t pid = server->pid();
    const uint16_t port = server->port();
    // Signal 0 sends nothing and only checks that the process exists.
    ASSERT_EQ(::kill(pid, 0), 0);
    // The failed bind shows that the server really holds the port, which gives the successful bind
    // at the end its meaning.
    EXPECT_THROW(UdpSocket("0.0.0.0", port), std::runtime_error);

    server.reset();
    errno = 0;
    // An ended child that has not been waited for still counts as existing, so ESRCH shows that it
    // was also reaped.
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
    EXPECT_NO_THROW(UdpSocket("0.0.0.0", port));
}

TEST(RunningServer, RefusesASetupTheEngineCannotTake) {
    ServerSetup bots;
    bots.engine = Engine::QuakeSpasm;
    bots.bots = {{"Bot", 1}};
    ServerSetup quote;
    quote.hostname = "Say \"hi\"";
    ServerSetup lineBreak;
    // Written into the script unchecked, this map name would put "quit" on a line of its own.
    lineBreak.map = "start\nquit";
    ServerSetup tooManyBots;
    // One more than the 4 allowed, on the default engine DarkPlaces, so it is the number that is
    // refused and not the engine.
    tooManyBots.bots = std::vector<Bot>(5, Bot{"Bot", 0});
    for (const ServerSetup& setup : {bots, quote, lineBreak, tooManyBots}) {
        EXPECT_THROW(RunningServer{setup}, std::invalid_argument) << setup.hostname;
    }
}

}  // namespace
}  // namespace fd::test
