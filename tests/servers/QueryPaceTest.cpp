/*
 * Checks when the scheduler sends queries, how often it retries and how a query ends, using the
 * fixture's fake clock, so that times can be compared exactly. The limits interact: 64 queries in
 * flight, 5 ms between sends and 1050 ms between two queries to one address. Each test picks reply
 * delays that bring out the limit it is about and keep the others out of the way. Results are read
 * from the arrival times at the servers, the datagrams sent and the rows' states.
 */
#include <algorithm>

#include "QueryFixture.h"

namespace fd::test {
namespace {

class QueryPaceTest : public QueryFixture {
  protected:
    // Puts count servers with the same setup at remote(0) onwards and queues a query for each;
    // nothing is sent until run. The caller must hold on to the result, since the servers are
    // destroyed with it. They are held by pointer because a FakeServer can't be copied or moved.
    std::vector<std::unique_ptr<FakeServer>> serve(int count, FakeServerSetup setup) {
        std::vector<std::unique_ptr<FakeServer>> servers;
        for (int i = 0; i < count; ++i) {
            servers.push_back(std::make_unique<FakeServer>(network, remote(i), setup));
            scheduler.askServer(remote(i), kFavouritesSource, ServerGame::Quake);
        }
        return servers;
    }
};

TEST_F(QueryPaceTest, NoMoreThan64QueriesAreInFlight) {
    FakeServerSetup slow;
    // At one send every 5 ms, 100 queries would be out before the first answer, so the limit of 64
    // is reached after some 320 ms. The delay also stays below the 1050 ms of a retry, so each
    // server is asked once.
    slow.delay = milliseconds(500);
    const auto servers = serve(300, slow);
    run();
    // A server's query is in flight from its send until its answer arrives.
    std::vector<std::pair<NetTime, int>> events;
    for (const auto& server : servers) {
        ASSERT_EQ(server->queries().size(), 1u);
        events.emplace_back(server->queries().front(), +1);
        events.emplace_back(server->queries().front() + slow.delay, -1);
        EXPECT_EQ(rowOf(server->address()).state, ServerState::Answered);
    }
    // Pairs with equal times sort by the change, so -1 comes before +1. A query sent at the very
    // moment another is answered then takes over its place and isn't counted as a 65th.
    std::sort(events.begin(), events.end());
    int inFlight = 0;
    int most = 0;
    for (const auto& [at, change] : events) {
        inFlight += change;
        most = std::max(most, inFlight);
    }
    EXPECT_EQ(most, 64);
}

TEST_F(QueryPaceTest, QueriesGoOutAtMost200ASecondAndNoSlower) {
    FakeServerSetup fast;
    // Answers after 1 ms keep hardly anything in flight, so the send rate is the one limit at
    // work.
    fast.delay = milliseconds(1);
    const auto servers = serve(400, fast);
    run();
    const std::vector<Query> sent = queries();
    ASSERT_EQ(sent.size(), 400u);
    for (size_t i = 1; i < sent.size(); ++i) {
        EXPECT_GE(sent[i].at - sent[i - 1].at, milliseconds(5)) << i;
        // Sends 200 places apart must be at least a second apart, which makes the rate hold over
        // every window and not just on average.
        if (i >= 200) {
            EXPECT_GE(sent[i].at - sent[i - 200].at, seconds(1)) << i;
        }
    }
    // This is the "no slower" half: 400 queries have 399 gaps, so the last leaves exactly 1995 ms
    // after the first.
    EXPECT_EQ(sent.back().at - sent.front().at, milliseconds(5 * 399));
    EXPECT_EQ(scheduler.progress().answered, 400u);
}

TEST_F(QueryPaceTest, AQueryIsRetriedTwiceAtItsSpacingThenHasNoAnswer) {
    struct Case {
        const char* what;
        std::function<bool(int)> drops;
        size_t queries;
        ServerState state;
    };
    // The function gets the number of the query at that server, from 0, and says whether to ignore
    // it. Three queries are the most: the first and two retries.
    const std::vector<Case> cases = {
        {"answers", [](int) { return false; }, 1, ServerState::Answered},
        {"first answer lost", [](int n) { return n == 0; }, 2, ServerState::Answered},
        {"two answers lost", [](int n) { return n < 2; }, 3, ServerState::Answered},
        {"silent", [](int) { return true; }, 3, ServerState::NoAnswer},
    };
    int n = 0;
    for (const Case& c : cases) {
        FakeServerSetup setup;
        setup.drops = c.drops;
        // A new address for each case keeps the spacing and the queries of the earlier cases out
        // of this one.
        const NetAddress address = remote(n++);
        FakeServer server(network, address, setup);
        scheduler.beginRefresh();
        scheduler.askServer(address, kFavouritesSource, ServerGame::Quake);
        run();
        const std::vector<Query> sent = queriesTo(address);
        ASSERT_EQ(sent.size(), c.queries) << c.what;
        for (size_t i = 1; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].at - sent[i - 1].at, milliseconds(1050)) << c.what;
        }
        const ServerRow& row = rowOf(address);
        EXPECT_EQ(row.state, c.state) << c.what;
        // Ping counts from the try that was answered. With the first answer lost it is still the
        // server's 20 ms delay, not 1050 + 20.
        if (c.state == ServerState::Answered) {
            // Each try has its own challenge, so the ping is the answered try's round trip.
            EXPECT_DOUBLE_EQ(row.pingMs, 20.0) << c.what;
        } else {
            // The last try gets its full wait too: queries at 0, 1050 and 2100 ms, and the row
            // turns to no answer at 3150 ms.
            EXPECT_EQ(network.now() - sent.back().at, milliseconds(1050)) << c.what;
        }
    }
}

TEST_F(QueryPaceTest, AnAddressIsAskedAgainOnlyAfterItsSpacing) {
    FakeServer busy(network, remote(0), {});
    FakeServer other(network, remote(1), {});
    scheduler.askServer(remote(0), kFavouritesSource, ServerGame::Quake);
    run();
    ASSERT_EQ(rowOf(remote(0)).state, ServerState::Answered);
    const NetTime firstAsked = queriesTo(remote(0)).front().at;

    // Asked again at once, the server waits its turn and the one behind it does not.
    scheduler.beginRefresh();
    scheduler.askServer(remote(0), kFavouritesSource, ServerGame::Quake);
    scheduler.askServer(remote(1), kFavouritesSource, ServerGame::Quake);
    run();
    const std::vector<Query> again = queriesTo(remote(0));
    ASSERT_EQ(again.size(), 2u);
    // The spacing runs from one send to the next, across refreshes. The answer after 20 ms and the
    // new refresh don't restart it.
    EXPECT_EQ(again[1].at - firstAsked, milliseconds(1050));
    EXPECT_LT(queriesTo(remote(1)).front().at, again[1].at);
    // DarkPlaces answers one query a second: spaced so, none was lost.
    EXPECT_EQ(busy.answers(), 2);
    EXPECT_EQ(rowOf(remote(0)).state, ServerState::Answered);
}

TEST_F(QueryPaceTest, TheFirstProbeAsksWhatTheGameMayAnswerAndTheKindAnsweringIsKept) {
    struct Case {
        ServerKind kind;
        ServerGame game;
        std::vector<std::string> firstProbe;  // the start of each datagram
        std::string nextProbe;
    };
    const std::string getstatus = "\xFF\xFF\xFF\xFFgetstatus ";
    // The length 10 is needed because of the zero bytes. It covers just the start of the request,
    // whose own length byte says 12.
    const std::string serverInfo = std::string("\x80\x00\x00\x0c\x02QUAKE", 10);
    const std::string status = "\xFF\xFF\xFF\xFFstatus\n";
    // A known game narrows the first probe: Quake tries two protocols and Quake II one, while an
    // unknown game tries all three at once. Whichever kind answers is then the single datagram of
    // the next refresh, even if the game is still unknown.
    const std::vector<Case> cases = {
        {ServerKind::DarkPlaces, ServerGame::Quake, {getstatus, serverInfo}, getstatus},
        {ServerKind::NetQuake, ServerGame::Quake, {getstatus, serverInfo}, serverInfo},
        {ServerKind::NetQuake, ServerGame::Unknown, {getstatus, serverInfo, status}, serverInfo},
        {ServerKind::Quake2, ServerGame::Quake2, {status}, status},
        {ServerKind::Quake2, ServerGame::Unknown, {getstatus, serverInfo, status}, status},
    };
    int n = 0;
    for (const Case& c : cases) {
        FakeServerSetup setup;
        setup.kind = c.kind;
        const NetAddress address = remote(n++);
        FakeServer server(network, address, setup);
        // The second refresh relies on the row left by the first, where the answering kind is
        // kept. Its query waits out the address's spacing inside run.
        for (int refresh = 0; refresh < 2; ++refresh) {
            scheduler.beginRefresh();
            scheduler.askServer(address, kRecentSource, c.game);
            run();
        }
        const std::vector<Query> sent = queriesTo(address);
        ASSERT_EQ(sent.size(), 2u) << KindName(c.kind);
        ASSERT_EQ(sent[0].datagrams.size(), c.firstProbe.size()) << KindName(c.kind);
        for (size_t i = 0; i < c.firstProbe.size(); ++i) {
            // rfind from position 0 gives 0 exactly when the datagram starts with this text, so
            // the challenge after it may vary.
            EXPECT_EQ(sent[0].datagrams[i].rfind(c.firstProbe[i], 0), 0u) << KindName(c.kind);
        }
        ASSERT_EQ(sent[1].datagrams.size(), 1u) << KindName(c.kind);
        EXPECT_EQ(sent[1].datagrams[0].rfind(c.nextProbe, 0), 0u) << KindName(c.kind);
        EXPECT_EQ(rowOf(address).kind, c.kind);
        EXPECT_EQ(rowOf(address).state, ServerState::Answered);
    }
}

TEST_F(QueryPaceTest, AServerNamedBySeveralSourcesIsOneRowAskedOnce) {
    FakeServer server(network, remote(0), {});
    // This master lists the server twice in one datagram and the second master lists it again, so
    // duplicates arise within a list, between masters and against the favourites and recent
    // servers.
    FakeMaster first(network, NetAddress::V4(198, 51, 100, 1, 27950),
                     DpmasterDatagrams({remote(0), remote(0)}, 1));
    FakeMaster second(network, NetAddress::V4(198, 51, 100, 2, 27950),
                      DpmasterDatagrams({remote(0)}, 1));
    scheduler.askServer(remote(0), kFavouritesSource, ServerGame::Quake, "192.0.2.1:26000");
    scheduler.askServer(remote(0), kRecentSource, ServerGame::Unknown);
    for (const char* master : {"198.51.100.1", "198.51.100.2"}) {
        MasterEntry entry;
        entry.address = HostPort{master, 27950};
        entry.gameName = "DarkPlaces-Quake";
        // The numeric address is handed over as the finished lookup, so the master can be queried
        // without any name resolution.
        scheduler.masterResolved(scheduler.addMaster(entry),
                                 Resolved{{*ParseNumericHost(master, 27950)}, {}});
    }
    run();
    EXPECT_EQ(list.size(), 1u);
    // Sources are bits, and each one that names the server adds its own to the row instead of
    // replacing the others.
    EXPECT_EQ(rowOf(remote(0)).sources, kFavouritesSource | kRecentSource | kInternetSource);
    EXPECT_EQ(queriesTo(remote(0)).size(), 1u);
    EXPECT_EQ(scheduler.progress().asked, 1u);
    EXPECT_EQ(scheduler.progress().answered, 1u);
}

TEST_F(QueryPaceTest, ASendTheSystemRefusesEndsTheQueryAtOnce) {
    FakeNetwork v4Only;
    v4Only.ipv6 = false;
    FakeDatagrams service(v4Only);
    service.open();
    ServerList rows;
    // Told that IPv6 works, the scheduler learns otherwise from the send.
    QueryScheduler optimist(rows, 1, true);
    const NetAddress v6 = *ParseNumericHost("2001:db8::1", 26000);
    optimist.askServer(v6, kFavouritesSource, ServerGame::Quake);
    // One pump and no wait: a refused send must not use up the retries, which would take 3150 ms.
    PumpQueries(service, optimist);
    EXPECT_TRUE(optimist.finished());
    EXPECT_EQ(rows.row(*rows.find(v6)).state, ServerState::NoAnswer);

    ServerList others;
    QueryScheduler realist(others, 1, false);
    realist.askServer(v6, kFavouritesSource, ServerGame::Quake);
    // Told that there is no IPv6, the scheduler ends the query inside askServer, before any pump.
    EXPECT_TRUE(realist.finished());
    EXPECT_EQ(others.row(*others.find(v6)).state, ServerState::NoAnswer);
}

TEST_F(QueryPaceTest, StopEndsEveryQueryAndTheUnansweredHaveNoAnswer) {
    FakeServerSetup slow;
    slow.delay = milliseconds(300);
    const auto servers = serve(100, slow);
    // At 400 ms some 80 queries have left and some 20 are answered, so stop meets all three cases:
    // servers answered, servers in flight and servers not yet asked.
    run(milliseconds(400));
    ASSERT_FALSE(scheduler.finished());
    const size_t answered = scheduler.progress().answered;
    ASSERT_GT(answered, 0u);
    scheduler.stop();
    EXPECT_TRUE(scheduler.finished());
    // Without a deadline, a caller's wait loop has nothing left to wake up for.
    EXPECT_FALSE(scheduler.deadline().has_value());
    size_t silent = 0;
    for (const auto& server : servers) {
        const ServerState state = rowOf(server->address()).state;
        EXPECT_NE(state, ServerState::Asking);
        silent += state == ServerState::NoAnswer;
    }
    // Servers that were never asked count as well: each row without an answer ends as NoAnswer,
    // none is left waiting.
    EXPECT_EQ(silent, 100u - answered);
    // Nothing more goes out, and the answers still under way change nothing.
    const size_t asked = queries().size();
    // The replies in flight are due within 300 ms, so they arrive in this wait and the pump hands
    // them to a scheduler that has stopped.
    datagrams.wait(network.now() + seconds(5));
    PumpQueries(datagrams, scheduler);
    EXPECT_EQ(queries().size(), asked);
    EXPECT_EQ(scheduler.progress().answered, answered);
    for (const auto& server : servers) {
        EXPECT_NE(rowOf(server->address()).state, ServerState::Asking);
    }
}

}  // namespace
}  // namespace fd::test
