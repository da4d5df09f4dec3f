/*
 * Drives the query scheduler over a fake network with a simulated clock, and checks which
 * datagrams it takes as answers, what it asks next and when it stops. A test sets up fake servers
 * or masters, or posts hand-made bytes to own(), then calls run() and reads the rows, the master
 * states and the recorded queries. A challenge can be read back only after its query has gone out,
 * so the tests run the scheduler before they forge an answer with it. Times are compared exactly,
 * because they come from network.now(). The last two tests build their own scheduler to set its
 * limits.
 */
#include "QueryFixture.h"
#include "ReplyBytes.h"

namespace fd::test {
namespace {

class QueryRepliesTest : public QueryFixture {
  protected:
    // Where a forged datagram must be posted to reach the scheduler: the loopback address with the
    // port the IPv4 socket really has.
    NetAddress own() const {
        return LoopbackAddress(NetAddress::Family::V4, datagrams.localPort(NetAddress::Family::V4));
    }
    // The challenge of the last getstatus sent to the address.
    std::string challengeSentTo(const NetAddress& address) const {
        // Stays empty when no getstatus was sent to the address. Each later match overwrites it,
        // so after a second refresh the newest challenge is returned and an older one must have
        // been saved beforehand.
        std::string challenge;
        for (const Query& query : queriesTo(address)) {
            if (query.datagrams.front().rfind("\xFF\xFF\xFF\xFFgetstatus ", 0) == 0) {
                // The prefix is four 0xFF bytes and the ten characters of "getstatus ", so the
                // challenge starts at byte 14.
                challenge = query.datagrams.front().substr(14);
            }
        }
        return challenge;
    }
    // A full statusResponse with no players, well formed whatever the challenge, so that a test
    // which sees it ignored can put that down to the challenge, the sender or the time of arrival.
    std::string statusWith(std::string_view challenge) const {
        DarkPlacesReply reply;
        reply.status = true;
        reply.info.add("sv_maxclients", "8");
        reply.info.add("clients", "0");
        reply.info.add("hostname", "Forged");
        reply.info.add("challenge", challenge);
        return DarkPlacesReplyBytes(reply);
    }
    // Adds a master and hands over its address in the same step, as if its name had resolved at
    // once. Tests about names that fail or resolve late call addMaster and masterResolved
    // themselves.
    MasterEntry master(const NetAddress& address, MasterKind kind = MasterKind::Dpmaster) {
        MasterEntry entry;
        entry.kind = kind;
        entry.address = HostPort{FormatHost(address), address.port};
        entry.gameName = "DarkPlaces-Quake";
        const size_t number = scheduler.addMaster(entry);
        scheduler.masterResolved(number, Resolved{{address}, {}});
        return entry;
    }
};

// Each case asks a server that stays silent, so the one answer that can arrive is the one the case
// posts. The first case shows that the forged reply is good enough to count; the others change the
// sender or the challenge and must leave the row at NoAnswer.
TEST_F(QueryRepliesTest, OnlyTheAddressAskedWithTheChallengeSentCounts) {
    struct Case {
        const char* what;
        bool counts;
        // Answers the query to the server, given its challenge; returns where from.
        std::function<void(FakeNetwork&, const NetAddress& server, const std::string&)> answer;
    };
    const NetAddress us = own();
    const std::vector<Case> cases = {
        {"the server with its challenge", true,
         [&](FakeNetwork& net, const NetAddress& server, const std::string& challenge) {
             net.post(server, us, statusWith(challenge), milliseconds(1));
         }},
        {"another port of its host", false,
         [&](FakeNetwork& net, const NetAddress& server, const std::string& challenge) {
             net.post(WithPort(server, 26001), us, statusWith(challenge), milliseconds(1));
         }},
        {"another host", false,
         [&](FakeNetwork& net, const NetAddress&, const std::string& challenge) {
             // Far from the addresses the loop asks, which are remote(0) to remote(4), so this
             // host was never sent a query.
             net.post(remote(200), us, statusWith(challenge), milliseconds(1));
         }},
        {"a wrong challenge", false,
         [&](FakeNetwork& net, const NetAddress& server, const std::string&) {
             net.post(server, us, statusWith("stale1234"), milliseconds(1));
         }},
        {"no challenge", false,
         [&](FakeNetwork& net, const NetAddress& server, const std::string&) {
             net.post(server, us, statusWith(""), milliseconds(1));
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new address for each case, so no row carries a state over from the case before.
        const NetAddress server = remote(n++);
        FakeServerSetup setup;
        setup.silent = true;
        FakeServer silent(network, server, setup);
        scheduler.beginRefresh();
        scheduler.askServer(server, kFavouritesSource, ServerGame::Quake);
        // Sends the query without letting it time out; the challenge is known only from here on.
        run(milliseconds(1));
        c.answer(network, server, challengeSentTo(server));
        run();
        EXPECT_EQ(rowOf(server).state, c.counts ? ServerState::Answered : ServerState::NoAnswer)
            << c.what;
        // Rows from earlier cases stay, so the count grows by one a case. A larger count would
        // mean that a forged sender had been given a row of its own.
        EXPECT_EQ(list.size(), static_cast<size_t>(n)) << c.what;
    }
}

// Runs the first query until it gives up, keeps its challenge, then asks the same server again in
// a new refresh. The old challenge arrives from the right address while the second query is open,
// so nothing but the challenge tells the two apart.
TEST_F(QueryRepliesTest, AnAnswerToAnEarlierRefreshIsStale) {
    FakeServerSetup setup;
    setup.silent = true;
    FakeServer silent(network, remote(0), setup);
    scheduler.askServer(remote(0), kFavouritesSource, ServerGame::Quake);
    run();
    const std::string old = challengeSentTo(remote(0));
    ASSERT_EQ(rowOf(remote(0)).state, ServerState::NoAnswer);
    scheduler.beginRefresh();
    scheduler.askServer(remote(0), kFavouritesSource, ServerGame::Quake);
    run(seconds(1));
    // If both refreshes used one challenge, the old reply would be a right answer and the checks
    // below would mean nothing.
    ASSERT_NE(challengeSentTo(remote(0)), old);
    network.post(remote(0), own(), statusWith(old), milliseconds(1));
    // A NetQuake reply once its query has ended is no answer to anything either.
    run();
    // This reply has no field for a challenge, so it can be judged only by its sender and by
    // whether a query is still open.
    network.post(remote(0), own(), ServerInfoReply({"", "Late", "e1m1", 0, 8, 3}), {});
    run(seconds(1));
    EXPECT_EQ(rowOf(remote(0)).state, ServerState::NoAnswer);
    EXPECT_FALSE(rowOf(remote(0)).hasReply);
}

// A broken reply from the address asked ends the query, unlike one from a stranger, which is
// ignored: the row becomes Refused and no retry follows.
TEST_F(QueryRepliesTest, ABrokenReplyFromTheServerIsRefusedWithItsReason) {
    FakeServerSetup setup;
    setup.silent = true;
    FakeServer silent(network, remote(0), setup);
    scheduler.askServer(remote(0), kFavouritesSource, ServerGame::Quake);
    run(milliseconds(1));
    // The seven bytes are 0x83 and "no nul", with no zero byte to end the text. NetQuakePacket
    // writes a correct length in front, so the missing zero is the fault that gets reported, not
    // the header.
    network.post(remote(0), own(), NetQuakePacket(std::string("\x83no nul", 7)), milliseconds(1));
    run();
    EXPECT_EQ(rowOf(remote(0)).state, ServerState::Refused);
    EXPECT_EQ(rowOf(remote(0)).refusal, Refusal::MissingNul);
    EXPECT_EQ(queriesTo(remote(0)).size(), 1u);
}

// Asking a server costs one query for its info and one for each player; rules are asked for only
// through askDetails. The 70 rules are more than the 64 the scheduler takes, so the second half
// also shows where it stops.
TEST_F(QueryRepliesTest, NetQuakePlayersFollowEachAnswerAtOnceAndRulesOnlyForDetails) {
    FakeServerSetup setup;
    setup.kind = ServerKind::NetQuake;
    setup.players = {{"Ranger", 3, 0}, {"Fiend", 1, 0}, {"Shambler", 0, 0}};
    for (int i = 0; i < 70; ++i) {
        setup.rules.emplace_back("rule" + std::to_string(i), std::to_string(i));
    }
    FakeServer server(network, remote(0), setup);
    scheduler.askServer(remote(0), kFavouritesSource, ServerGame::Quake);
    run();
    std::vector<Query> sent = queriesTo(remote(0));
    ASSERT_EQ(sent.size(), 4u);
    for (size_t i = 1; i < sent.size(); ++i) {
        // Query 0 is the server info, so query i asks for player i - 1: queries 1, 2 and 3 ask for
        // players 0, 1 and 2.
        EXPECT_EQ(sent[i].datagrams, std::vector<std::string>{EncodePlayerInfoRequest(i - 1)});
        // Each follows the answer before it, which takes 20 ms.
        EXPECT_EQ(sent[i].at - sent[i - 1].at, milliseconds(20));
    }
    const ServerRow& row = rowOf(remote(0));
    ASSERT_EQ(row.playerList.size(), 3u);
    EXPECT_EQ(row.playerList[2].name, "Shambler");
    EXPECT_TRUE(row.rules.empty());

    scheduler.askDetails(*list.find(remote(0)));
    run();
    sent = queriesTo(remote(0));
    // The server info again, 1.05 s after the last query; its players; 64 rules at most.
    ASSERT_EQ(sent.size(), 4u + 4u + 64u);
    EXPECT_EQ(sent[4].at - sent[3].at, milliseconds(1050));
    // Queries 0 to 3 are the first round, 4 is the info again and 5 to 7 are the players, so 8 is
    // the first rule request. An empty name asks for the first rule.
    EXPECT_EQ(sent[8].datagrams, std::vector<std::string>{*EncodeRuleInfoRequest("")});
    // A request names the rule before the one it wants. The first, with no name, brings rule0, the
    // second names rule0 and brings rule1, so the 64th names rule62 and brings rule63.
    EXPECT_EQ(sent.back().datagrams, std::vector<std::string>{*EncodeRuleInfoRequest("rule62")});
    EXPECT_EQ(rowOf(remote(0)).rules.size(), 64u);
    EXPECT_EQ(rowOf(remote(0)).rules.find("rule63"), "63");
}

// Rules are fetched as a chain in which each answer supplies the name for the next request. A
// repeated name must therefore end the chain or be dropped, or the scheduler would go round for
// ever or list a rule twice.
TEST_F(QueryRepliesTest, TheRulesAreEachTakenOnce) {
    using Rules = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* what;
        Rules served;
        // How long the server takes to answer. With 1200 ms, a request sent at 0 is retried at
        // 1000 and answered at 1200, and the retry's copy arrives at 2200, when the scheduler has
        // already taken that rule.
        NetTime delay;
        Rules taken;
    };
    const std::vector<Case> cases = {
        // After teamplay it names deathmatch again, and so on round.
        {"a server that goes round in circles",
         {{"deathmatch", "1"}, {"teamplay", "0"}, {"deathmatch", "1"}},
         milliseconds(20),
         {{"deathmatch", "1"}, {"teamplay", "0"}}},
        // Slower than the timeout: each request is answered twice, the copy after the retry.
        {"late copies of each answer",
         {{"deathmatch", "1"}, {"teamplay", "0"}},
         milliseconds(1200),
         {{"deathmatch", "1"}, {"teamplay", "0"}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        FakeServerSetup setup;
        setup.kind = ServerKind::NetQuake;
        setup.rules = c.served;
        setup.delay = c.delay;
        FakeServer server(network, remote(n), setup);
        scheduler.beginRefresh();
        // askServer returns the row number that askDetails takes, so the details are requested
        // before the first datagram goes out.
        scheduler.askDetails(scheduler.askServer(remote(n), kFavouritesSource, ServerGame::Quake));
        run();
        Rules taken;
        for (const KeyValues::Pair& rule : rowOf(remote(n)).rules) {
            taken.emplace_back(rule.key, rule.value);
        }
        EXPECT_EQ(taken, c.taken) << c.what;
        ++n;
    }
}

// Losing a follow-up must not cost the row what it already has: the server stays Answered and
// keeps the player that did arrive.
TEST_F(QueryRepliesTest, AFollowUpIsRetriedOnceAfterASecond) {
    FakeServerSetup setup;
    setup.kind = ServerKind::NetQuake;
    setup.players = {{"Ranger", 3, 0}, {"Fiend", 1, 0}};
    // The server info, then player 0 answered; player 1's first and second tries lost.
    setup.drops = [](int n) { return n == 2 || n == 3; };
    FakeServer server(network, remote(0), setup);
    scheduler.askServer(remote(0), kFavouritesSource, ServerGame::Quake);
    run();
    const std::vector<Query> sent = queriesTo(remote(0));
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3].at - sent[2].at, milliseconds(1000));
    // The second try is given a full second as well, and the run ends when that is over.
    EXPECT_EQ(network.now() - sent[3].at, milliseconds(1000));
    const ServerRow& row = rowOf(remote(0));
    EXPECT_EQ(row.state, ServerState::Answered);
    ASSERT_EQ(row.playerList.size(), 1u);
    EXPECT_EQ(row.playerList[0].name, "Ranger");
}

// A list that says where it ends closes at once; any other closes one second after its last
// datagram. Each case has its own 30 servers and its own master address, while the scheduler and
// the clock are shared.
TEST_F(QueryRepliesTest, AMastersListEndsAtItsEndMarkerOrAfterAQuietSecond) {
    struct Case {
        const char* what;
        MasterKind kind;
        bool endMarker;
    };
    const std::vector<Case> cases = {
        {"dpmaster with EOT", MasterKind::Dpmaster, true},
        {"dpmaster without EOT", MasterKind::Dpmaster, false},
        {"Quake II master", MasterKind::Quake2Master, false},
    };
    // Declared outside the loop so that the servers of earlier cases live until the test ends.
    std::vector<std::unique_ptr<FakeServer>> servers;
    int n = 0;
    for (const Case& c : cases) {
        FakeServerSetup setup;
        setup.kind = c.kind == MasterKind::Dpmaster ? ServerKind::DarkPlaces : ServerKind::Quake2;
        std::vector<NetAddress> listed;
        for (int i = 0; i < 30; ++i) {
            // Case 0 uses remote(0) to remote(29), case 1 remote(30) to remote(59), and so on.
            // This relies on n being raised further down, where the master's address is built.
            listed.push_back(remote(n * 30 + i));
            servers.push_back(std::make_unique<FakeServer>(network, listed.back(), setup));
        }
        MasterList quake2;
        quake2.servers = listed;
        const std::vector<std::string> datagrams =
            c.kind == MasterKind::Dpmaster
                ? DpmasterDatagrams(listed, 3, c.endMarker)
                : std::vector<std::string>{Quake2MasterListBytes(quake2)};
        const NetAddress address = NetAddress::V4(198, 51, 100, static_cast<uint8_t>(++n), 27950);
        FakeMaster fake(network, address, datagrams);
        // Starts a new set of masters and new progress counts, which is why one master and 30
        // answers are expected in each case and not a growing total.
        scheduler.beginRefresh();
        const NetTime began = network.now();
        master(address, c.kind);
        run();
        ASSERT_EQ(scheduler.masters().size(), 1u);
        EXPECT_EQ(scheduler.masters()[0].state, MasterState::Answered) << c.what;
        EXPECT_EQ(scheduler.masters()[0].listed, 30u) << c.what;
        EXPECT_EQ(scheduler.progress().answered, 30u) << c.what;
        // The datagrams arrive from 5 ms after the query, a millisecond apart; the servers are
        // all answered within 0.3 s.
        const NetTime lastDatagram = began + milliseconds(5 + datagrams.size() - 1);
        if (c.endMarker) {
            EXPECT_LT(network.now(), began + milliseconds(300)) << c.what;
        } else {
            EXPECT_EQ(network.now(), lastDatagram + seconds(1)) << c.what;
        }
        // The quiet second is spent waiting for more of the list; the master is not asked again
        // during it.
        EXPECT_EQ(fake.queries(), 1) << c.what;
    }
}

TEST_F(QueryRepliesTest, AListCountsOnlyFromAMasterAskedAndDropsWhatNoMasterShouldList) {
    const std::vector<NetAddress> listed = {
        NetAddress::V4(0, 0, 0, 0, 26000),   NetAddress::V4(192, 0, 2, 7, 0),
        NetAddress::V4(127, 0, 0, 1, 26001), NetAddress::V4(255, 255, 255, 255, 26000),
        NetAddress::V4(224, 0, 0, 1, 26000), *ParseNumericHost("::1", 26000),
        *ParseNumericHost("ff02::1", 26000), NetAddress::V4(192, 0, 2, 9, 26000),
    };
    MasterList list6;
    list6.servers = listed;
    list6.end = true;
    const NetAddress away = NetAddress::V4(198, 51, 100, 1, 27950);
    const NetAddress here = NetAddress::V4(127, 0, 0, 1, 27950);
    FakeMaster awayMaster(network, away, {DpmasterListBytes(list6, true)});
    FakeMaster hereMaster(network, here, {DpmasterListBytes(list6, true)});
    FakeServer server(network, NetAddress::V4(192, 0, 2, 9, 26000), {});
    // A list from where no master was asked.
    MasterList forged;
    forged.servers = {NetAddress::V4(192, 0, 2, 77, 26000)};
    forged.end = true;
    // The host is that of the master asked, but the port is 27951 and not 27950. After 3 ms the
    // list lands before the real one, which starts to arrive 5 ms after the query, so the
    // scheduler is waiting for a list at that moment.
    network.post(NetAddress::V4(198, 51, 100, 1, 27951), own(), DpmasterListBytes(forged, false),
                 milliseconds(3));
    master(away);
    run();
    std::vector<std::string> asked;
    for (const Query& query : queries()) {
        // Leaves out the query to the master, so what remains are the servers it led to.
        if (query.to != away) {
            asked.push_back(FormatAddress(query.to));
        }
    }
    EXPECT_EQ(asked, std::vector<std::string>{"192.0.2.9:26000"});
    // Counts the entries that were kept, not the eight that were sent.
    EXPECT_EQ(scheduler.masters()[0].listed, 1u);

    // A master on this machine may list servers on it.
    scheduler.beginRefresh();
    master(here);
    run();
    EXPECT_TRUE(list.find(NetAddress::V4(127, 0, 0, 1, 26001)).has_value());
    EXPECT_TRUE(list.find(*ParseNumericHost("::1", 26000)).has_value());
    // The unspecified address and port 0 cannot be asked at all, so they are dropped even from a
    // master on this machine.
    EXPECT_FALSE(list.find(NetAddress::V4(0, 0, 0, 0, 26000)).has_value());
    EXPECT_FALSE(list.find(NetAddress::V4(192, 0, 2, 7, 0)).has_value());
}

// One master has no address and the other never answers. Both end as a status text, and the server
// list stays empty.
TEST_F(QueryRepliesTest, AMastersTroubleIsItsStateAndNoRow) {
    const NetAddress silentAddress = NetAddress::V4(198, 51, 100, 1, 27950);
    MasterEntry unresolved;
    unresolved.address = HostPort{"dpmaster.invalid", 27950};
    unresolved.gameName = "DarkPlaces-Quake";
    scheduler.masterResolved(scheduler.addMaster(unresolved),
                             Resolved{{}, "dpmaster.invalid: Name or service not known"});
    master(silentAddress);
    EXPECT_EQ(scheduler.masters()[1].state, MasterState::Asking);
    run();
    EXPECT_EQ(list.size(), 0u);
    // The first query and two retries.
    EXPECT_EQ(queriesTo(silentAddress).size(), 3u);
    std::vector<std::string> texts;
    for (const MasterStatus& status : scheduler.masters()) {
        texts.push_back(MasterStatusText(status));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "dpmaster.invalid:27950: does not resolve (dpmaster.invalid: Name or "
                         "service not known)",
                         "198.51.100.1:27950: no answer"}));
}

// Two names for one address share a single query and its list, even when the second resolves while
// the list is arriving. An entry for another game cannot share it, since the list holds the
// servers of the game asked for, and its text says so.
TEST_F(QueryRepliesTest, MastersAtOneAddressAreAskedOnceAndEachShowsTheList) {
    const NetAddress address = NetAddress::V4(198, 51, 100, 1, 27950);
    // No end marker: the list is still coming in when the second name resolves.
    FakeMaster fake(network, address, DpmasterDatagrams({remote(0), remote(1)}, 2, false));
    auto entry = [](const std::string& host, const std::string& game) {
        MasterEntry master;
        master.address = HostPort{host, 27950};
        master.gameName = game;
        return master;
    };
    const size_t byNumber = scheduler.addMaster(entry("198.51.100.1", "DarkPlaces-Quake"));
    const size_t byName = scheduler.addMaster(entry("dpmaster.example.org", "DarkPlaces-Quake"));
    const size_t otherGame = scheduler.addMaster(entry("198.51.100.1", "Nexuiz"));
    scheduler.masterResolved(byNumber, Resolved{{address}, {}});
    // Both datagrams are in after 6 ms, but with no end marker the list stays open until a second
    // after the last. At 100 ms the two late names therefore meet a query still in progress.
    run(milliseconds(100));
    scheduler.masterResolved(byName, Resolved{{address}, {}});
    scheduler.masterResolved(otherGame, Resolved{{address}, {}});
    run();
    std::vector<std::string> texts;
    for (const MasterStatus& status : scheduler.masters()) {
        texts.push_back(MasterStatusText(status));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "198.51.100.1:27950: 2 servers", "dpmaster.example.org:27950: 2 servers",
                         "198.51.100.1:27950: no answer (its address is asked for another game)"}));
    EXPECT_EQ(fake.queries(), 1);
}

// One broadcast for each game and port finds the three servers listening there. The server on
// 26001 and the forged reply from that port must add no row.
TEST_F(QueryRepliesTest, ALanSearchFindsEachKindOnThePortAsked) {
    FakeServerSetup darkPlaces;
    FakeServerSetup netQuake;
    netQuake.kind = ServerKind::NetQuake;
    netQuake.players = {{"Ranger", 3, 0}};
    FakeServerSetup quake2;
    quake2.kind = ServerKind::Quake2;
    FakeServer dp(network, remote(0), darkPlaces);
    FakeServer nq(network, remote(1), netQuake);
    FakeServer q2(network, remote(2, 27910), quake2);
    FakeServer otherPort(network, remote(3, 26001), darkPlaces);
    scheduler.askLan(NetAddress::V4(192, 0, 2, 255, 26000), ServerGame::Quake);
    scheduler.askLan(NetAddress::V4(192, 0, 2, 255, 27910), ServerGame::Quake2);
    run(milliseconds(1));
    // An answer from a port no broadcast asked.
    network.post(remote(4, 26001), own(), ServerInfoReply({"", "Forged", "e1m1", 0, 8, 3}),
                 milliseconds(1));
    run();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(rowOf(remote(0)).kind, ServerKind::DarkPlaces);
    EXPECT_EQ(rowOf(remote(1)).kind, ServerKind::NetQuake);
    EXPECT_EQ(rowOf(remote(2, 27910)).kind, ServerKind::Quake2);
    for (const NetAddress& address : {remote(0), remote(1), remote(2, 27910)}) {
        EXPECT_EQ(rowOf(address).sources, kLanSource);
        EXPECT_DOUBLE_EQ(rowOf(address).pingMs, 20.0);
    }
    // The NetQuake server's player comes from a query of its own address.
    EXPECT_EQ(rowOf(remote(1)).playerList.at(0).name, "Ranger");
    // Three broadcasts go out, yet the player is asked for once.
    ASSERT_EQ(queriesTo(remote(1)).size(), 1u);
    // Each broadcast is tried three times; DarkPlaces answers each a second apart.
    EXPECT_EQ(queriesTo(NetAddress::V4(192, 0, 2, 255, 26000)).size(), 3u);
    EXPECT_EQ(dp.answers(), 3);
    // Counts servers, not replies: the DarkPlaces server alone has replied three times.
    EXPECT_EQ(scheduler.progress().answered, 3u);
}

// The gap kept between two queries to one server also applies after a broadcast it has answered.
// Details are asked for about 100 ms after the broadcast, but the query waits until 1050 ms after
// it.
TEST_F(QueryRepliesTest, ABroadcastCountsAsAQueryToEachServerThatAnswers) {
    QueryLimits once;
    // With retries the broadcast would go out again and draw more answers, which would spoil the
    // exact counts below.
    once.retries = 0;
    ServerList rows;
    QueryScheduler lan(rows, 5, true, once);
    FakeServer dp(network, remote(0), {});
    const NetAddress broadcast = NetAddress::V4(192, 0, 2, 255, 26000);
    lan.askLan(broadcast, ServerGame::Quake);
    PumpQueries(datagrams, lan);
    const NetTime broadcastAt = network.now();
    datagrams.wait(broadcastAt + milliseconds(100));
    // The server has answered by now; this second pump reads the answer and creates row 0, which
    // askDetails needs.
    PumpQueries(datagrams, lan);
    ASSERT_EQ(rows.size(), 1u);
    lan.askDetails(0);
    while (!lan.finished()) {
        PumpQueries(datagrams, lan);
        datagrams.wait(lan.deadline().value_or(network.now()));
    }
    ASSERT_EQ(queriesTo(remote(0)).size(), 1u);
    EXPECT_EQ(queriesTo(remote(0)).front().at, broadcastAt + milliseconds(1050));
    // One answer to the broadcast and one to the query sent to the server itself.
    EXPECT_EQ(dp.answers(), 2);
    EXPECT_EQ(rows.row(0).state, ServerState::Answered);
}

TEST_F(QueryRepliesTest, OutsideInputAsksABoundedNumberOfServers) {
    struct Case {
        size_t servers;
        int masterDatagrams;
        size_t asked;
    };
    // A master sending 40 datagrams of 10 servers each and never its end.
    const std::vector<Case> cases = {{50, 256, 50}, {1000, 8, 80}};
    uint8_t n = 0;
    for (const Case& c : cases) {
        QueryLimits limits;
        limits.servers = c.servers;
        limits.masterDatagrams = c.masterDatagrams;
        ServerList bounded;
        QueryScheduler small(bounded, 3, true, limits);
        std::vector<NetAddress> listed;
        for (int i = 0; i < 400; ++i) {
            listed.push_back(remote(i));
        }
        const NetAddress address = NetAddress::V4(198, 51, 100, ++n, 27950);
        FakeMaster fake(network, address, DpmasterDatagrams(listed, 40, false));
        MasterEntry entry;
        entry.address = HostPort{FormatHost(address), 27950};
        small.masterResolved(small.addMaster(entry), Resolved{{address}, {}});
        // The cap on turns makes a scheduler that never finishes fail the check below instead of
        // hanging the test. With no deadline set, the clock still moves on by a second.
        for (int turn = 0; turn < 100000 && !small.finished(); ++turn) {
            PumpQueries(datagrams, small);
            datagrams.wait(small.deadline().value_or(network.now() + seconds(1)));
        }
        EXPECT_TRUE(small.finished());
        EXPECT_EQ(small.progress().asked, c.asked);
        EXPECT_EQ(bounded.size(), c.asked);
    }
}

}  // namespace
}  // namespace fd::test
