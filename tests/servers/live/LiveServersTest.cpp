#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>

#include "FragdeckRun.h"
#include "engines/EngineFixtures.h"
#include "platform/posix/PosixDatagrams.h"
#include "servers/ServerSearch.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

// The three kinds of real server, each on a free port with a name holding blanks; the
// DarkPlaces ones with a named bot.
ServerSetup darkPlaces(const std::string& hostname, bool quakeProtocol) {
    ServerSetup setup;
    setup.engine = Engine::DarkPlaces;
    setup.quakeProtocol = quakeProtocol;
    setup.hostname = hostname;
    // The query test expects this 7 right after the name in the bot's player line, and the bot
    // itself as the 1 in "1/8".
    setup.bots = {{"Test Bot", 7}};
    return setup;
}

ServerSetup quakeSpasm(const std::string& hostname) {
    ServerSetup setup;
    setup.engine = Engine::QuakeSpasm;
    setup.hostname = hostname;
    // Set here so that the query test can look for a known value among the rules the server sends.
    setup.settings = {"fraglimit 25"};
    return setup;
}

std::string at(const RunningServer& server) {
    // The program prints addresses in this same form, so one string serves as argument, as
    // favourite and as expected field.
    return "127.0.0.1:" + std::to_string(server.port());
}

// --query's blocks, one a server, each line split at its tabs.
std::vector<std::vector<std::vector<std::string>>> blocksOf(const std::string& out) {
    // Begins with one block, so that the lines before the first empty line have a place to go.
    // Each empty line opens another block, so an empty line after the last server would give one
    // block too many and fail the size checks.
    std::vector<std::vector<std::vector<std::string>>> blocks(1);
    for (const std::string& line : LinesOf(out)) {
        if (line.empty()) {
            blocks.emplace_back();
        } else {
            blocks.back().push_back(FieldsOf(line));
        }
    }
    return blocks;
}

using Lines = std::vector<std::vector<std::string>>;

// The lines whose first field is the kind given, with the ping's value replaced by "ping".
Lines linesOf(const Lines& block, const std::string& kind) {
    Lines lines;
    // Taken by value, since the ping is overwritten while the block itself stays as it was
    // printed.
    for (std::vector<std::string> line : block) {
        if (line.at(0) != kind) {
            continue;
        }
        // {"info", "ping", "23"} becomes {"info", "ping", "<ms>"}. A player line has five fields,
        // so a player called ping is left alone.
        if (line.size() == 3 && line[1] == "ping") {
            EXPECT_TRUE(std::all_of(line[2].begin(), line[2].end(), ::isdigit)) << line[2];
            line[2] = "<ms>";
        }
        lines.push_back(line);
    }
    return lines;
}

void write(const std::string& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, which closes the file, so a
    // program started next reads all of it. Binary mode keeps each \r\n as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

class LiveServersTest : public testing::Test {
  protected:
    // The members are constructed before this body runs, so home already exists and the data
    // folder can be made below it. The tests can then write their .DEF files without creating
    // folders first.
    LiveServersTest() { std::filesystem::create_directories(dataFolder()); }
    std::string dataFolder() const { return home.at(".local/share/fragdeck"); }
    // GoogleTest builds a new fixture for each test, so a .DEF file written by one test is not
    // read by another.
    TempFolder home;
};

TEST_F(LiveServersTest, QueryPrintsEveryFieldOfEachKind) {
    const RunningServer dp7(darkPlaces("DP7 Test Server", false));
    const RunningServer dpQuake(darkPlaces("DP Quake Server", true));
    const RunningServer qs(quakeSpasm("QS Test Server"));
    // The blocks are expected in the order of these arguments, which is why they are told apart by
    // index below.
    const RunResult run = RunFragdeckRun({"--query", at(dp7), at(dpQuake), at(qs)}, home.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto blocks = blocksOf(run.out);
    // This has to stop the test on a mismatch, because blocks[0] to blocks[2] are indexed
    // afterwards.
    ASSERT_EQ(blocks.size(), 3u) << run.out;

    const std::vector<std::pair<const RunningServer*, std::string>> darkPlacesOnes = {
        {&dp7, "DP7 Test Server"}, {&dpQuake, "DP Quake Server"}};
    for (size_t i = 0; i < 2; ++i) {
        const auto& [server, name] = darkPlacesOnes[i];
        // The order of the lines counts as well as their content. The keys from the server's reply
        // come between the address and the kind, and the program's own counts follow, so "bots" is
        // expected twice. Both DarkPlaces servers must give the same lines although quakeProtocol
        // differs; just the address and the name change.
        EXPECT_EQ(linesOf(blocks[i], "info"), (Lines{{"info", "address", at(*server)},
                                                     {"info", "gamename", "DarkPlaces-Quake"},
                                                     {"info", "modname", "id1"},
                                                     {"info", "gameversion", "0"},
                                                     {"info", "sv_maxclients", "8"},
                                                     {"info", "clients", "1"},
                                                     {"info", "bots", "1"},
                                                     {"info", "mapname", "start"},
                                                     {"info", "hostname", name},
                                                     {"info", "protocol", "3"},
                                                     {"info", "kind", "DarkPlaces"},
                                                     {"info", "players", "1"},
                                                     {"info", "bots", "1"},
                                                     {"info", "max", "8"},
                                                     {"info", "ping", "<ms>"}}))
            << server->console();
        EXPECT_EQ(linesOf(blocks[i], "player"), (Lines{{"player", "Test Bot", "7", "0", "-"}}));
        // The DarkPlaces servers are expected to give no rule lines at all, unlike the QuakeSpasm
        // one below.
        EXPECT_EQ(linesOf(blocks[i], "rule"), Lines{});
    }

    // This setup has no bot, so both counts are 0 while max is still 8.
    EXPECT_EQ(linesOf(blocks[2], "info"), (Lines{{"info", "address", at(qs)},
                                                 {"info", "hostname", "QS Test Server"},
                                                 {"info", "map", "start"},
                                                 {"info", "kind", "NetQuake"},
                                                 {"info", "players", "0"},
                                                 {"info", "bots", "0"},
                                                 {"info", "max", "8"},
                                                 {"info", "ping", "<ms>"}}))
        << qs.console();
    const Lines rules = linesOf(blocks[2], "rule");
    // The two rules may stand anywhere among the others. The count after the loop asks for at
    // least six, so a list that ended after these two would fail.
    for (const std::vector<std::string>& rule :
         Lines{{"rule", "fraglimit", "25"}, {"rule", "sv_gravity", "800"}}) {
        EXPECT_NE(std::find(rules.begin(), rules.end(), rule), rules.end()) << rule[1];
    }
    EXPECT_GT(rules.size(), 5u);
}

TEST_F(LiveServersTest, QueryTellsWhenNothingAnswered) {
    // No server is started on this port, so the query has to end without a reply.
    const uint16_t nobody = FreeUdpPort();
    const RunResult run =
        RunFragdeckRun({"--query", "127.0.0.1:" + std::to_string(nobody)}, home.path());
    // The status tells the failure, yet the address and the state still go to standard output,
    // with neither a kind nor a ping line.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "info\taddress\t127.0.0.1:" + std::to_string(nobody) + "\ninfo\tstate\tno answer\n");
}

TEST_F(LiveServersTest, TheListPrintsEachServerOnALineLeastPingFirst) {
    const RunningServer dp7(darkPlaces("DP7 Test Server", false));
    const RunningServer qs(quakeSpasm("QS Test Server"));
    const uint16_t nobody = FreeUdpPort();
    // The silent address is written first, so finding it last in the output shows that the list is
    // sorted and does not follow the file.
    write(dataFolder() + "/FAVOURITES.DEF", "1 127.0.0.1:" + std::to_string(nobody) + "\r\n1 " +
                                                at(qs) + "\r\n1 " + at(dp7) + "\r\n");
    const RunResult run = RunFragdeckRun({"--servers", "--favourites"}, home.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Which of the two live servers has the lower ping can change between runs, so their rows are
    // looked up by address. The printed order is kept apart, and just its last place is checked.
    std::map<std::string, std::vector<std::string>> rows;
    std::vector<std::string> order;
    for (const std::string& line : LinesOf(run.out)) {
        std::vector<std::string> fields = FieldsOf(line);
        ASSERT_EQ(fields.size(), 9u) << line;
        order.push_back(fields[0]);
        // A server without a reply has "-" for its ping, and that is kept for the comparison.
        if (fields[6] != "-") {
            EXPECT_TRUE(std::all_of(fields[6].begin(), fields[6].end(), ::isdigit)) << line;
            fields[6] = "<ms>";
        }
        // An address printed twice would overwrite its row here but still add to order, so the
        // check for three entries notices it.
        rows[fields[0]] = fields;
    }
    ASSERT_EQ(order.size(), 3u) << run.out;
    EXPECT_EQ(order.back(), "127.0.0.1:" + std::to_string(nobody));
    // "1/8" counts the bot among the players, and the "1" after it is the number of bots.
    EXPECT_EQ(rows[at(dp7)],
              (std::vector<std::string>{at(dp7), "DarkPlaces", "DP7 Test Server", "start", "1/8",
                                        "1", "<ms>", "-", "answered"}));
    EXPECT_EQ(rows[at(qs)], (std::vector<std::string>{at(qs), "NetQuake", "QS Test Server", "start",
                                                      "0/8", "0", "<ms>", "-", "answered"}));
    EXPECT_EQ(rows[order.back()], (std::vector<std::string>{order.back(), "-", "-", "-", "-", "-",
                                                            "-", "-", "no answer"}));
}

TEST_F(LiveServersTest, ALanSearchOnLoopbackFindsBothKinds) {
    const RunningServer dp7(darkPlaces("LAN DP7", false));
    const RunningServer qs(quakeSpasm("LAN QuakeSpasm"));
    PosixDatagrams datagrams;
    ASSERT_EQ(datagrams.open(), "");
    WorkAtOnce work;
    ServerSearch search(datagrams, work, 11);
    SearchPlan plan;
    // The servers run on whatever ports were free, so the plan has to name exactly those.
    plan.lanPorts = {{ServerGame::Quake, dp7.port()}, {ServerGame::Quake, qs.port()}};
    plan.lanAddresses = std::vector<NetAddress>{NetAddress::V4(127, 255, 255, 255, 0)};
    search.refresh(plan, kLanSource, ServerGame::Unknown);
    search.runToEnd();
    const ServerList& list = search.list();
    ASSERT_EQ(list.size(), 2u);
    const std::vector<std::tuple<const RunningServer*, ServerKind, std::string>> expected = {
        {&dp7, ServerKind::DarkPlaces, "LAN DP7"}, {&qs, ServerKind::NetQuake, "LAN QuakeSpasm"}};
    for (const auto& [server, kind, name] : expected) {
        const std::optional<RowId> id = list.find(NetAddress::V4(127, 0, 0, 1, server->port()));
        ASSERT_TRUE(id.has_value()) << name;
        const ServerRow& row = list.row(*id);
        EXPECT_EQ(row.kind, kind) << name;
        EXPECT_EQ(row.displayName, name);
        // Compared for equality, so a row that carried another source as well would fail.
        EXPECT_EQ(row.sources, kLanSource);
        EXPECT_GE(row.pingMs, 0) << name;
    }

    // The program's own search, on the ports of LAN.DEF and every broadcast address.
    write(dataFolder() + "/LAN.DEF",
          "1 " + std::to_string(dp7.port()) + "\r\n1 " + std::to_string(qs.port()) + "\r\n");
    const RunResult run = RunFragdeckRun({"--servers", "--lan"}, home.path());
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> found;
    for (const std::string& line : LinesOf(run.out)) {
        const std::vector<std::string> fields = FieldsOf(line);
        found.push_back(fields.at(0) + " " + fields.at(1) + " " + fields.at(2));
    }
    // Other servers on the network may answer this broadcast too, so the two are looked for among
    // the lines found and the number of lines is not checked.
    for (const std::string& server :
         {at(dp7) + " DarkPlaces LAN DP7", at(qs) + " NetQuake LAN QuakeSpasm"}) {
        EXPECT_NE(std::find(found.begin(), found.end(), server), found.end()) << server << " in:\n"
                                                                              << run.out;
    }
}

// The --servers lines, each split at its tabs, with a ping's value replaced by "<ms>".
Lines listLines(const std::string& out) {
    Lines lines;
    for (const std::string& line : LinesOf(out)) {
        std::vector<std::string> fields = FieldsOf(line);
        // ASSERT_EQ cannot be used in a function that returns a value, so a wrong count is
        // recorded here and the size is tested again before field 6 is read.
        EXPECT_EQ(fields.size(), 9u) << line;
        if (fields.size() == 9 && fields[6] != "-") {
            EXPECT_TRUE(std::all_of(fields[6].begin(), fields[6].end(), ::isdigit)) << line;
            fields[6] = "<ms>";
        }
        // A line with the wrong number of fields is kept too, so it also shows up in the caller's
        // comparison.
        lines.push_back(fields);
    }
    return lines;
}

TEST_F(LiveServersTest, ADarkPlacesServerHeartbeatingToALocalMasterIsListed) {
    // Declared before the server because its address goes into the server's arguments; being
    // destroyed in reverse order, it also outlives the server.
    DpmasterStandin master;
    ServerSetup setup = darkPlaces("Listed Server", false);
    setup.arguments = {"+sv_public", "1", "+sv_master1", master.ipv4().text()};
    if (master.ipv6()) {
        setup.arguments.insert(setup.arguments.end(), {"+sv_master2", master.ipv6()->text()});
    }
    const RunningServer server(setup);
    // The program must not run before the heartbeat has arrived, or the master would have nothing
    // to list.
    ASSERT_TRUE(master.waitForListed(server.address(), std::chrono::seconds(10)))
        << server.console();
    Lines expected = {
        {at(server), "DarkPlaces", "Listed Server", "start", "1/8", "1", "<ms>", "-", "answered"}};
    if (master.ipv6()) {
        const Endpoint v6{"::1", server.port()};
        ASSERT_TRUE(master.waitForListed(v6, std::chrono::seconds(10))) << server.console();
        // One server listed at two addresses gives two rows. The second is a copy of the first
        // with the ::1 address in front.
        expected.push_back(expected.front());
        expected.back()[0] = v6.text();
    }
    // Just the master's IPv4 address is written, yet the row for ::1 is expected through it as
    // well.
    write(dataFolder() + "/MASTERS.DEF",
          "dpmaster " + master.ipv4().text() + " DarkPlaces-Quake\r\n");
    const RunResult run = RunFragdeckRun({"--servers", "--masters"}, home.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    Lines lines = listLines(run.out);
    // The two rows have pings of their own, so their printed order can vary; sorting both sides
    // takes it out of the comparison.
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected) << run.out;
}

TEST_F(LiveServersTest, TheQuakeIIStandinsAnswerTheListAndTheQuery) {
    Quake2MasterStandin master;
    Quake2ServerStandin server;
    server.heartbeat(master.address());
    ASSERT_TRUE(master.waitForListed(server.address(), std::chrono::seconds(5)));
    write(dataFolder() + "/MASTERS.DEF", "q2master " + master.address().text() + "\r\n");
    const RunResult list = RunFragdeckRun({"--servers", "--masters", "--game", "2"}, home.path());
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.err, "");
    EXPECT_EQ(listLines(list.out), (Lines{{server.address().text(), "Quake II", "Q2 Stand-in",
                                           "q2dm1", "2/8", "0", "<ms>", "-", "answered"}}));

    // No game is given here, yet the kind is still expected to be Quake II.
    const RunResult query = RunFragdeckRun({"--query", server.address().text()}, home.path());
    ASSERT_EQ(query.status, 0) << query.err;
    const auto blocks = blocksOf(query.out);
    ASSERT_EQ(blocks.size(), 1u) << query.out;
    Lines info = {{"info", "address", server.address().text()}};
    for (const auto& [key, value] : Quake2ServerSetup().info) {
        info.push_back({"info", key, value});
    }
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"kind", "Quake II"}, {"players", "2"}, {"bots", "0"}, {"max", "8"}}) {
        info.push_back({"info", key, value});
    }
    info.push_back({"info", "ping", "<ms>"});
    EXPECT_EQ(linesOf(blocks[0], "info"), info);
    EXPECT_EQ(linesOf(blocks[0], "player"), (Lines{{"player", "Grunt", "12", "48", "-"},
                                                   {"player", "Slipgate Sam", "3", "112", "-"}}));
}

}  // namespace
}  // namespace fd::test
