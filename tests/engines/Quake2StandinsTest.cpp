#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <set>

#include "engines/ChildProcess.h"
#include "engines/Quake2Standins.h"
#include "support/DirectFiles.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

using namespace std::chrono_literals;

const std::string kPrefix("\xFF\xFF\xFF\xFF", 4);

// The replies captured from the stand-in when qstat agreed with it field for field.
TEST(Quake2Standins, TheServerAnswersAsCaptured) {
    Quake2ServerStandin server;
    struct Exchange {
        std::string request;
        std::string reply;
    };
    // The first request ends in a line break and the others do not, so both ways of ending a
    // command are covered. In the "info 34" reply the name is padded to 16 characters, the map to
    // 8 and each count to 2.
    const std::vector<Exchange> exchanges = {
        {"status\n",
         "print\n\\mapname\\q2dm1\\gamedate\\Nov 30 1997\\gamename\\baseq2\\maxclients\\8"
         "\\timelimit\\20\\fraglimit\\25\\dmflags\\16\\deathmatch\\1"
         "\\version\\3.20 x86 Nov 30 1997 Linux\\hostname\\Q2 Stand-in\\cheats\\0\\protocol\\34\n"
         "12 48 \"Grunt\"\n3 112 \"Slipgate Sam\"\n"},
        {"info 34", "info\n     Q2 Stand-in    q2dm1  2/ 8\n"},
        {"info 33", "info\nQ2 Stand-in: wrong version\n"},
        {"ping", "ack"},
    };
    for (const Exchange& exchange : exchanges) {
        EXPECT_EQ(AskOnce(server.address(), kPrefix + exchange.request, 2s),
                  std::optional<std::string>(kPrefix + exchange.reply))
            << exchange.request;
    }
}

// qstat (setup installs it) as an outside check: its XML output.
std::string quakestat(const std::vector<std::string>& arguments) {
    // Declared first so that the folder outlives the child process and is still there when the
    // output file is read for the return value.
    TempFolder scratch;
    ChildSetup setup;
    setup.program = "/usr/bin/quakestat";
    setup.arguments = {"-xml", "-P", "-R"};
    setup.arguments.insert(setup.arguments.end(), arguments.begin(), arguments.end());
    setup.workingFolder = scratch.path();
    setup.home = scratch.path();
    setup.outputFile = scratch.at("qstat.xml");
    ChildProcess qstat(setup);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_EQ(qstat.waitForExit(20s), 0);
    return ReadWhole(setup.outputFile);
}

// The <server> element qstat wrote for an address, or "".
std::string serverElement(const std::string& xml, const std::string& type,
                          const Endpoint& address) {
    // The closing quote belongs to the search, so an address ending in port 2791 does not match
    // one ending in 27910. The type keeps a master's element apart from a server's.
    const size_t start =
        xml.find("<server type=\"" + type + "\" address=\"" + address.text() + "\"");
    return start == std::string::npos ? ""
                                      : xml.substr(start, xml.find("</server>", start) - start);
}

std::string value(const InfoPairs& info, const std::string& key) {
    for (const auto& [name, text] : info) {
        if (name == key) {
            return text;
        }
    }
    return "";
}

// What qstat must show of a server: its name, map, counts, other keys as rules, players.
void expectQstatShows(const std::string& element, const Quake2ServerSetup& setup) {
    // An empty element, which is what serverElement gives for an unknown server, fails the
    // searches below, since none of the fragments is empty.
    SCOPED_TRACE(element);
    EXPECT_NE(element.find("status=\"UP\""), std::string::npos);
    std::vector<std::string> expected = {
        "<name>" + value(setup.info, "hostname") + "</name>",
        "<map>" + value(setup.info, "mapname") + "</map>",
        "<numplayers>" + std::to_string(setup.players.size()) + "</numplayers>",
        "<maxplayers>" + value(setup.info, "maxclients") + "</maxplayers>",
    };
    for (const auto& [key, text] : setup.info) {
        // These three keys are expected as elements of their own above, so they are not looked for
        // as rules.
        if (key != "hostname" && key != "mapname" && key != "maxclients") {
            expected.push_back("<rule name=\"" + key + "\">" + text + "</rule>");
        }
    }
    for (const Quake2Player& player : setup.players) {
        // Name, score and ping are one fragment, line breaks and tabs included, so a score shown
        // under another player's name does not pass. The match therefore depends on qstat's exact
        // indentation.
        expected.push_back("<name>" + player.name + "</name>\n\t\t\t\t<score>" +
                           std::to_string(player.frags) + "</score>\n\t\t\t\t<ping>" +
                           std::to_string(player.ping) + "</ping>");
    }
    for (const std::string& fragment : expected) {
        EXPECT_NE(element.find(fragment), std::string::npos) << fragment;
    }
}

TEST(Quake2Standins, QstatReadsTheServersAndTheMastersList) {
    Quake2ServerSetup plain;
    Quake2ServerSetup locked;
    locked.info = {{"hostname", "Locked Server"}, {"mapname", "base1"}, {"maxclients", "4"},
                   {"gamename", "ctf"},           {"needpass", "1"},    {"protocol", "34"}};
    // Negative frags check that the sign survives both the status line and qstat's reading of it.
    locked.players = {{-2, 250, "Newcomer"}};
    Quake2ServerStandin first(plain);
    Quake2ServerStandin second(locked);
    Quake2ServerStandin leaving;
    Quake2MasterStandin master;
    for (Quake2ServerStandin* server : {&first, &second, &leaving}) {
        server->heartbeat(master.address());
        // Heartbeats are plain UDP with no answer, so the test waits until the master has taken
        // each one in before going on.
        ASSERT_TRUE(master.waitForListed(server->address(), 5s));
    }
    leaving.shutdown(master.address());

    expectQstatShows(
        serverElement(quakestat({"-q2s", first.address().text()}), "Q2S", first.address()), plain);
    // Given a master, qstat also asks the servers on its list, so one run yields the master's
    // element and those of the listed servers.
    const std::string listed = quakestat({"-q2m", master.address().text()});
    EXPECT_NE(serverElement(listed, "Q2M", master.address()).find("servers=\"2\""),
              std::string::npos)
        << listed;
    expectQstatShows(serverElement(listed, "Q2S", first.address()), plain);
    expectQstatShows(serverElement(listed, "Q2S", second.address()), locked);
    EXPECT_EQ(serverElement(listed, "Q2S", leaving.address()), "");
}

TEST(Quake2Standins, TheMasterSplitsALongListWithoutAnEndMark) {
    Quake2MasterStandin master;
    std::set<std::string> all;
    for (int i = 0; i < 300; ++i) {
        const Endpoint server{"10.2." + std::to_string(i / 100) + "." + std::to_string(i % 100),
                              static_cast<uint16_t>(27910 + i)};
        master.list(server);
        all.insert(server.text());
    }
    UdpSocket browser;
    browser.sendTo(master.address(), std::string("query\n\0", 7));
    std::set<std::string> received;
    std::vector<size_t> sizes;
    // Nothing marks the end: the list is done after a quiet while.
    while (const auto datagram = browser.receive(500ms)) {
        const std::string& bytes = datagram->bytes;
        ASSERT_EQ(bytes.rfind(kPrefix + "servers ", 0), 0u);
        sizes.push_back(bytes.size());
        // Entries begin after the 4-byte prefix and the 8 bytes of "servers ". The bound keeps a
        // cut-off entry at the end from being read.
        for (size_t at = 12; at + 6 <= bytes.size(); at += 6) {
            char text[INET_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET, bytes.data() + at, text, sizeof text);
            // The casts come before the shift because char may be signed, and a byte of 0x80 or
            // more would otherwise spoil the port.
            const auto port = static_cast<uint16_t>(static_cast<unsigned char>(bytes[at + 4]) << 8 |
                                                    static_cast<unsigned char>(bytes[at + 5]));
            received.insert(Endpoint{text, port}.text());
        }
    }
    EXPECT_EQ(received, all);
    // The set above hides entries sent twice, but the sizes do not: 231 entries make 1398 bytes,
    // and the remaining 69 make 426.
    EXPECT_EQ(sizes, (std::vector<size_t>{12 + 231 * 6, 12 + 69 * 6}));
}

}  // namespace
}  // namespace fd::test
