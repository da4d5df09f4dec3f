/*
 * Checks how a server list builds its rows from names, addresses and replies. Naming an address
 * finds its row or makes one, with this machine's own addresses folded into loopback, and the
 * calls for answers, silence and refusals then update that row in place. Most replies are decoded
 * from recorded captures and some are altered by hand to reach a certain case. The tests also pin
 * down what survives: old data after silence, the richer of two replies, and the least ping of a
 * refresh. takeChanged hands out the ids of changed rows and starts afresh.
 */
#include "servers/ServerList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Captures.h"
#include "servers/ServerReply.h"

namespace fd::test {
namespace {

const NetAddress kLanServer = NetAddress::V4(192, 168, 1, 20, 26000);
// Becomes an address of this machine only for a list that is given it on construction; a list
// built without it treats it like any other.
const NetAddress kOwnAddress = NetAddress::V4(192, 168, 1, 5, 26000);
const NetAddress kLoopback = NetAddress::V4(127, 0, 0, 1, 26000);

// The text must be a numeric address, as the result is used without a check. It may carry a scope
// such as %2 or hold an IPv4 address in IPv6 form.
NetAddress v6(const char* text, uint16_t port) {
    return *ParseNumericHost(text, port);
}

// Decodes the reply at the given index of a capture. The caller names the type it expects; if the
// reply decodes to another type, std::get throws and the test fails there.
template <typename T>
T captured(const char* capture, size_t index) {
    const auto reply = DecodeReply(Received(capture)[index]);
    EXPECT_TRUE(reply) << capture;
    return std::get<T>(*reply);
}

// The second reply of this capture is the full status with its player list; the first, at index 0,
// gives only the counts.
DarkPlacesReply dpStatus() {
    return captured<DarkPlacesReply>("dp7-getinfo-getstatus.txt", 1);
}

NetQuakeServerInfo qsInfo() {
    return captured<NetQuakeServerInfo>("qs-nq.txt", 0);
}

TEST(ServerListTest, AServerNamedBySeveralSourcesIsOneRowWithAllOfThem) {
    ServerList list;
    const RowId lan = list.name(kLanServer, kLanSource, ServerGame::Quake);
    const RowId master = list.name(kLanServer, kInternetSource);
    // Adds a third source and a label. Its claim of Quake2 does not replace the game that the
    // first call gave.
    const RowId favourite =
        list.name(kLanServer, kFavouritesSource, ServerGame::Quake2, "box.lan:26000");
    EXPECT_EQ(lan, master);
    EXPECT_EQ(lan, favourite);
    ASSERT_EQ(list.size(), 1u);
    const ServerRow& row = list.row(lan);
    EXPECT_EQ(row.sources, kLanSource | kInternetSource | kFavouritesSource);
    EXPECT_EQ(row.game, ServerGame::Quake);  // the first source that knew it
    EXPECT_EQ(row.label, "box.lan:26000");
    EXPECT_EQ(row.state, ServerState::Asking);
    EXPECT_EQ(list.find(kLanServer), lan);
    // The port is part of what makes a server: one number higher is not found.
    EXPECT_FALSE(list.find(NetAddress::V4(192, 168, 1, 20, 26001)));
}

TEST(ServerListTest, ThisMachinesOwnAddressesAreOneLoopbackRowPerPort) {
    const NetAddress linkLocal = v6("fe80::d4db:7aff:fee2:4f80%2", 26000);
    // The own IPv6 address is given without scope and with port 0, yet it matches the scoped one
    // on port 26000, so neither takes part in the comparison.
    ServerList list({kOwnAddress, v6("fe80::d4db:7aff:fee2:4f80", 0)});
    const RowId own = list.name(kOwnAddress, kLanSource);
    // Both addresses lead to one row, shown as loopback with the port kept, while the row
    // remembers separately where the server was asked.
    EXPECT_EQ(list.name(kLoopback, kFavouritesSource), own);
    EXPECT_EQ(DisplayAddress(list.row(own)), "127.0.0.1:26000");
    EXPECT_EQ(list.row(own).sources, kLanSource | kFavouritesSource);
    // Joined where it answers, which is where it was first named until a reply tells.
    EXPECT_EQ(JoinAddress(list.row(own)), "192.168.1.5:26000");
    // A reply moves only the address to join; the row keeps its id and its shown address.
    list.answeredFrom(own, kLoopback);
    EXPECT_EQ(JoinAddress(list.row(own)), "127.0.0.1:26000");
    list.answeredFrom(own, v6("::ffff:192.168.1.5", 26000));
    // The sender came in IPv6 form and is stored as the plain IPv4 address.
    EXPECT_EQ(list.row(own).askedAt, kOwnAddress);
    // A server bound to another loopback address is reached only there.
    const RowId bound = list.name(NetAddress::V4(127, 0, 1, 1, 26000), kRecentSource);
    EXPECT_NE(bound, own);
    EXPECT_EQ(DisplayAddress(list.row(bound)), "127.0.1.1:26000");

    const RowId otherPort = list.name(NetAddress::V4(192, 168, 1, 5, 26001), kLanSource);
    EXPECT_NE(otherPort, own);
    EXPECT_EQ(DisplayAddress(list.row(otherPort)), "127.0.0.1:26001");

    // IPv6 stays apart from IPv4: nothing in a reply ties the two together.
    const RowId ipv6 = list.name(linkLocal, kLanSource);
    EXPECT_EQ(list.name(v6("::1", 26000), kLanSource), ipv6);
    EXPECT_NE(ipv6, own);
    EXPECT_EQ(DisplayAddress(list.row(ipv6)), "[::1]:26000");
    // The rows are own, bound, otherPort and ipv6; every other name so far fell on one of them.
    EXPECT_EQ(list.size(), 4u);

    const RowId lan = list.name(kLanServer, kLanSource);
    EXPECT_EQ(DisplayAddress(list.row(lan)), "192.168.1.20:26000");
    // A dual-stack socket's view of an IPv4 peer is that IPv4 server.
    EXPECT_EQ(list.name(v6("::ffff:192.168.1.20", 26000), kInternetSource), lan);
    EXPECT_EQ(list.name(v6("::ffff:127.0.0.1", 26000), kInternetSource), own);
}

TEST(ServerListTest, RepliesFillTheRowAndASilentOrRefusedServerKeepsItOld) {
    ServerList list;
    const RowId id = list.name(kLoopback, kLanSource);
    list.answered(id, dpStatus(), 5.4);
    // The reference is kept on purpose: the calls below update the row in place, and each check
    // reads its new state.
    const ServerRow& row = list.row(id);
    EXPECT_EQ(row.state, ServerState::Answered);
    EXPECT_EQ(row.kind, ServerKind::DarkPlaces);
    EXPECT_EQ(row.game, ServerGame::Quake);
    EXPECT_EQ(row.name, "DP7 Test");
    EXPECT_EQ(row.map, "start");
    EXPECT_EQ(row.modification, "");  // id1
    EXPECT_EQ(row.players, 1);
    EXPECT_EQ(row.bots, 1);
    // Bots are included in players, so one player of whom one is a bot leaves no human.
    EXPECT_EQ(row.humans(), 0);
    EXPECT_EQ(row.maxPlayers, 8);
    EXPECT_DOUBLE_EQ(row.pingMs, 5.4);
    ASSERT_EQ(row.playerList.size(), 1u);
    EXPECT_EQ(row.playerList[0].name, "TestBot");
    EXPECT_EQ(row.playerList[0].frags, 7);
    EXPECT_TRUE(row.playerList[0].bot);
    EXPECT_EQ(row.rules.find("protocol"), "3");
    EXPECT_EQ(StateText(row), "answered");
    EXPECT_FALSE(row.old());

    list.asking(id);
    EXPECT_EQ(StateText(row), "asking");
    EXPECT_EQ(row.name, "DP7 Test");  // still shown while asked again
    list.silent(id);
    // The state tells how the last attempt ended, and "old" is added because data from an earlier
    // reply is still shown. The server at the end that never replied gets plain "no answer".
    EXPECT_EQ(StateText(row), "no answer, old");
    EXPECT_EQ(row.name, "DP7 Test");
    list.asking(id);
    list.refused(id, Refusal::BrokenPlayerLine);
    EXPECT_EQ(StateText(row), "refused: a broken player line, old");
    EXPECT_EQ(row.playerList.size(), 1u);

    // An infoResponse lists no players: the known ones stay while the count has room.
    DarkPlacesReply info = captured<DarkPlacesReply>("dp7-getinfo-getstatus.txt", 0);
    list.answered(id, info, 5.0);
    EXPECT_EQ(row.playerList.size(), 1u);
    // With no players counted there is no room for the known one, so TestBot goes. The reply
    // before still counted one and kept it.
    info.playerCount = 0;
    info.botCount = 0;
    list.answered(id, info, 5.0);
    EXPECT_TRUE(row.playerList.empty());

    const RowId never = list.name(kLanServer, kLanSource);
    list.silent(never);
    EXPECT_EQ(StateText(list.row(never)), "no answer");
}

TEST(ServerListTest, ThePingIsTheLeastSampleOfTheLastRefresh) {
    ServerList list;
    const RowId id = list.name(kLoopback, kLanSource);
    list.answered(id, qsInfo(), 44.0);
    list.pingSample(id, 0.9);
    list.pingSample(id, 51.0);
    // Of 44.0, 0.9 and 51.0 the least counts, whatever order the samples come in.
    EXPECT_DOUBLE_EQ(list.row(id).pingMs, 0.9);
    list.asking(id);
    EXPECT_DOUBLE_EQ(list.row(id).pingMs, 0.9);  // shown until the refresh measures anew
    // The first answer after asking starts a new measurement. If the least were carried over, the
    // ping would stay at 0.9 and never show a server grown slower.
    list.answered(id, qsInfo(), 12.0);
    EXPECT_DOUBLE_EQ(list.row(id).pingMs, 12.0);
}

TEST(ServerListTest, NetQuakePlayersArriveOneByOneAndStayUntilReplaced) {
    ServerList list;
    const RowId id = list.name(kLoopback, kLanSource);
    NetQuakeServerInfo info = qsInfo();
    // The server reply carries only the count; each player comes in a reply of its own, so the
    // list stays empty at first.
    info.players = 3;
    list.answered(id, info, 1.0);
    EXPECT_EQ(list.row(id).kind, ServerKind::NetQuake);
    EXPECT_TRUE(list.row(id).playerList.empty());

    const auto player = captured<NetQuakePlayerInfo>("qs-nq.txt", 1);
    list.playerAnswered(id, player);
    NetQuakePlayerInfo third = player;
    // Index 2 arrives while index 1 is still missing. The list grows to three entries and leaves
    // the middle one blank until its reply comes.
    third.index = 2;
    third.name = "Third";
    list.playerAnswered(id, third);
    NetQuakePlayerInfo beyond = player;
    // With three players counted the valid indexes are 0 to 2.
    beyond.index = 3;
    list.playerAnswered(id, beyond);  // more than the server counts: no place for it
    const ServerRow& row = list.row(id);
    ASSERT_EQ(row.playerList.size(), 3u);
    EXPECT_EQ(row.playerList[0].name, "Fake Player");
    EXPECT_EQ(row.playerList[0].colours, 0x4C);
    EXPECT_EQ(row.playerList[0].seconds, 9);
    EXPECT_EQ(row.playerList[0].ping, -1);
    EXPECT_EQ(row.playerList[1].name, "");
    EXPECT_EQ(row.playerList[2].name, "Third");
    // The search text is in lower case with a line break before the name, which keeps neighbouring
    // fields from running together into a false match.
    EXPECT_NE(row.searchText.find("\nthird"), std::string::npos);

    info.players = 1;
    list.answered(id, info, 1.0);
    // A lower count cuts the list from the end, so the blank entry and Third are gone.
    EXPECT_EQ(row.playerList.size(), 1u);

    KeyValues rules;
    rules.add("teamplay", "1");
    list.rulesAnswered(id, rules);
    EXPECT_EQ(row.rules, rules);
    list.answered(id, info, 1.0);
    EXPECT_EQ(row.rules, rules);  // rules are asked only for details; a refresh keeps them
}

TEST(ServerListTest, TheRicherDarkPlacesReplyIsKeptOverItsNetQuakeAnswer) {
    ServerList list;
    const RowId id = list.name(kLoopback, kLanSource);
    list.answered(id, dpStatus(), 6.0);
    NetQuakeServerInfo info = qsInfo();
    // A different name, so that it would show if this reply replaced the richer one.
    info.hostname = "other";
    list.answered(id, info, 2.0);
    EXPECT_EQ(list.row(id).kind, ServerKind::DarkPlaces);
    EXPECT_EQ(list.row(id).name, "DP7 Test");
    // The ping is taken from the poorer reply all the same: 2.0 is less than 6.0.
    EXPECT_DOUBLE_EQ(list.row(id).pingMs, 2.0);
    // Player replies of the poorer kind are ignored too, otherwise the first entry would now be
    // Fake Player.
    list.playerAnswered(id, captured<NetQuakePlayerInfo>("qs-nq.txt", 1));
    EXPECT_EQ(list.row(id).playerList[0].name, "TestBot");
}

TEST(ServerListTest, QuakeIIStatusGivesPlayersPasswordAndModification) {
    ServerList list;
    const RowId id = list.name(NetAddress::V4(127, 0, 0, 1, 27910), kRecentSource);
    Quake2Status status = captured<Quake2Status>("q2-status.txt", 0);
    list.answered(id, status, 3.0);
    const ServerRow& row = list.row(id);
    EXPECT_EQ(row.kind, ServerKind::Quake2);
    EXPECT_EQ(row.game, ServerGame::Quake2);
    EXPECT_EQ(row.name, "Q2 Stand-in");
    EXPECT_EQ(row.players, 2);
    EXPECT_EQ(row.humans(), 2);
    EXPECT_EQ(row.modification, "");
    EXPECT_FALSE(row.passwordNeeded);
    EXPECT_EQ(row.playerList[1].name, "Slipgate Sam");
    EXPECT_EQ(row.playerList[1].ping, 112);

    // Either key can name the modification, while baseq2 in any case and an empty value mean none.
    // The blank results follow rocketarena on the same row, so they also show that an earlier
    // value is cleared.
    const struct {
        const char* key;
        const char* value;
        const char* modification;
    } cases[] = {{"game", "ctf", "ctf"},
                 {"gamedir", "rocketarena", "rocketarena"},
                 {"gamedir", "BASEQ2", ""},
                 {"gamedir", "", ""}};
    for (const auto& each : cases) {
        Quake2Status modded;
        modded.info.add("maxclients", "8");
        modded.info.add(each.key, each.value);
        // Set by hand because this status is not decoded from text, so nothing fills the fields
        // from the info keys.
        modded.maxPlayers = 8;
        modded.passwordNeeded = true;
        list.answered(id, modded, 3.0);
        EXPECT_EQ(row.modification, each.modification) << each.key << " " << each.value;
        EXPECT_TRUE(row.passwordNeeded);
    }
}

TEST(ServerListTest, AHostNameThatDidNotResolveIsARowOfItsOwn) {
    ServerList list;
    const RowId offline =
        list.nameUnresolved("Quake.Example.org:26000", kFavouritesSource, ServerGame::Quake);
    // Labels are compared without regard to case, but the row goes on showing the first spelling.
    EXPECT_EQ(list.nameUnresolved("quake.example.org:26000", kRecentSource, ServerGame::Quake),
              offline);
    EXPECT_EQ(list.findLabel("QUAKE.example.org:26000"), offline);
    EXPECT_FALSE(list.row(offline).hasAddress);
    EXPECT_EQ(DisplayAddress(list.row(offline)), "Quake.Example.org:26000");
    // Each source is taken away by itself; the row stays in the list with none left until someone
    // removes it.
    list.removeSource(offline, kFavouritesSource);
    list.removeSource(offline, kRecentSource);
    EXPECT_EQ(list.row(offline).sources, 0);
}

TEST(ServerListTest, ChangedRowsAreTakenOnceInTheOrderTheyChanged) {
    ServerList list;
    const RowId a = list.name(kLanServer, kLanSource);
    const RowId b = list.name(kLoopback, kLanSource);
    // New rows count as changed, and taking the ids empties the record, as the next line shows.
    EXPECT_EQ(list.takeChanged(), (std::vector<RowId>{a, b}));
    EXPECT_TRUE(list.takeChanged().empty());

    list.name(kLanServer, kLanSource);  // nothing new
    list.asking(a);                     // asking already
    EXPECT_TRUE(list.takeChanged().empty());

    list.answered(b, dpStatus(), 1.0);
    list.pingSample(a, 3.0);
    list.answered(b, dpStatus(), 1.0);
    list.removeSource(a, kInternetSource);  // never named it
    // b changed first and again after a, but is listed once, at the place of its first change.
    EXPECT_EQ(list.takeChanged(), (std::vector<RowId>{b, a}));
}

}  // namespace
}  // namespace fd::test
