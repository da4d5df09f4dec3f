/*
 * Runs whole searches over a simulated network and checks which addresses were asked and which
 * rows remain. A test fills a SearchPlan, passes it to refresh() with the sources and the game
 * wanted, and drives the search with runToEnd() or with pump() and wait(). It then reads the
 * queries sent, the server list or the scheduler's masters. Time is the network's own, so timeouts
 * can be compared exactly.
 */
#include "servers/ServerSearch.h"

#include "QueryFixture.h"
#include "ReplyBytes.h"

namespace fd::test {
namespace {

class ServerSearchTest : public QueryFixture {
  protected:
    ServerSearchTest() {
        network.names["box.example.org"] = {remote(0, 0)};
        network.names["both.example.org"] = {remote(1, 0)};
        network.names["dpmaster.example.org"] = {NetAddress::V4(198, 51, 100, 1, 0)};
    }
    WorkAtOnce work;
};

TEST_F(ServerSearchTest, ALanSearchSendsToEveryBroadcastAddressAndAllNodes) {
    NetInterfaces interfaces;
    interfaces.broadcasts = {NetAddress::V4(192, 0, 2, 255, 0), NetAddress::V4(10, 1, 255, 255, 0),
                             NetAddress::V4(192, 0, 2, 255, 0)};
    interfaces.multicastInterfaces = {2, 4};
    std::vector<std::string> texts;
    for (const NetAddress& address : LanSearchAddresses(interfaces, true)) {
        texts.push_back(FormatHost(address));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"255.255.255.255", "192.0.2.255", "10.1.255.255",
                                               "127.255.255.255", "ff02::1%2", "ff02::1%4"}));
    // With false the two ff02::1 addresses are left out: 6 - 2 = 4.
    EXPECT_EQ(LanSearchAddresses(interfaces, false).size(), 4u);
}

TEST_F(ServerSearchTest, APortListedTwiceIsSearchedOnce) {
    SearchPlan plan;
    plan.lanPorts = {{ServerGame::Quake, 26000}, {ServerGame::Quake, 26000}};
    plan.lanAddresses = std::vector<NetAddress>{NetAddress::V4(127, 255, 255, 255, 0)};
    ServerSearch search(datagrams, work, 9);
    search.refresh(plan, kLanSource, ServerGame::Unknown);
    search.runToEnd();
    // A silent address is asked three times, 1050 ms apart. A second search of the same port would
    // make it 6 queries.
    EXPECT_EQ(queries().size(), 3u);
    EXPECT_EQ(network.now() - start, milliseconds(3 * 1050));
}

// Nobody answers in this test, so the addresses asked come from the plan alone and not from any
// reply.
TEST_F(ServerSearchTest, EachSourceAsksItsServersForTheGameChosen) {
    SearchPlan plan;
    plan.lanPorts = {{ServerGame::Quake, 26000}, {ServerGame::Quake2, 27910}};
    plan.lanAddresses = std::vector<NetAddress>{NetAddress::V4(127, 255, 255, 255, 0)};
    plan.favourites = {{ServerGame::Quake, {"192.0.2.7", 26001}},
                       {ServerGame::Quake2, {"box.example.org", 27911}}};
    plan.recent = {"both.example.org", "192.0.2.9:27000", "not a host!"};
    MasterEntry master;
    master.address = {"dpmaster.example.org", 27950};
    master.gameName = "DarkPlaces-Quake";
    plan.masters = {master};
    struct Case {
        ServerSources sources;
        ServerGame game;
        std::vector<std::string> asked;
    };
    const std::vector<Case> cases = {
        {kAllSources,
         ServerGame::Unknown,
         {"198.51.100.1:27950", "127.255.255.255:26000", "127.255.255.255:27910", "192.0.2.7:26001",
          "192.0.2.1:27911", "192.0.2.2:26000", "192.0.2.2:27910", "192.0.2.9:27000"}},
        {kAllSources,
         ServerGame::Quake2,
         {"127.255.255.255:27910", "192.0.2.1:27911", "192.0.2.2:27910", "192.0.2.9:27000"}},
        {kLanSource, ServerGame::Quake, {"127.255.255.255:26000"}},
        {kFavouritesSource, ServerGame::Unknown, {"192.0.2.7:26001", "192.0.2.1:27911"}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh network, so that its record of sent datagrams holds nothing from
        // the case before. The names are copied or no host would resolve.
        FakeNetwork net;
        net.names = network.names;
        FakeDatagrams service(net);
        service.open();
        ServerSearch search(service, work, 9);
        search.refresh(plan, c.sources, c.game);
        search.runToEnd();
        std::vector<std::string> asked;
        const NetAddress own =
            LoopbackAddress(NetAddress::Family::V4, service.localPort(NetAddress::Family::V4));
        for (const FakeNetwork::Sent& sent : net.sent) {
            const std::string text = FormatAddress(sent.to);
            // Only datagrams from the search's own socket count, and each address counts once, as
            // a silent one is asked again.
            if (sent.from == own && std::find(asked.begin(), asked.end(), text) == asked.end()) {
                asked.push_back(text);
            }
        }
        std::vector<std::string> expected = c.asked;
        // The order of asking is not part of this test, so both sides are sorted.
        std::sort(asked.begin(), asked.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(asked, expected) << int(c.sources) << " " << int(c.game);
    }
}

TEST_F(ServerSearchTest, AMasterMayNotTurnQueriesOntoTheNetworksOfThisMachine) {
    network.interfaces.broadcasts = {NetAddress::V4(192, 0, 2, 255, 0)};
    MasterList listed;
    // The master names a broadcast address of this machine's network, the same address in its
    // IPv6-mapped form, and one ordinary server. Only the last may be asked.
    listed.servers = {NetAddress::V4(192, 0, 2, 255, 26000),
                      *ParseNumericHost("::ffff:192.0.2.255", 26001), remote(9)};
    listed.end = true;
    const NetAddress away = NetAddress::V4(198, 51, 100, 1, 27950);
    FakeMaster master(network, away, {DpmasterListBytes(listed, true)});
    MasterEntry entry;
    entry.address = {FormatHost(away), away.port};
    entry.gameName = "DarkPlaces-Quake";
    SearchPlan plan;
    plan.masters = {entry};
    ServerSearch search(datagrams, work, 9);
    search.refresh(plan, kInternetSource, ServerGame::Unknown);
    search.runToEnd();
    std::vector<std::string> asked;
    for (const Query& query : queries()) {
        // Queries to the master itself are set aside; what is left are the three tries at the
        // silent remote(9).
        if (query.to != away) {
            asked.push_back(FormatAddress(query.to));
        }
    }
    EXPECT_EQ(asked, (std::vector<std::string>(3, FormatAddress(remote(9)))));
    EXPECT_EQ(search.scheduler().masters().at(0).listed, 1u);
}

TEST_F(ServerSearchTest, AServerAtAnAddressOfThisMachineIsAskedThereAndShownAsLoopback) {
    // A server bound to one address of this machine answers there alone.
    const NetAddress own = NetAddress::V4(192, 0, 2, 50, 26000);
    // This makes the address one of the machine's own, which is what sets the row's shown address
    // apart from the one to join.
    network.interfaces.addresses.push_back(WithPort(own, 0));
    FakeServerSetup setup;
    setup.kind = ServerKind::NetQuake;
    setup.rules = {{"teamplay", "1"}};
    FakeServer server(network, own, setup);
    SearchPlan plan;
    plan.favourites = {{ServerGame::Quake, {"192.0.2.50", 26000}}};
    ServerSearch search(datagrams, work, 9);
    search.refresh(plan, kFavouritesSource, ServerGame::Unknown);
    search.runToEnd();
    // The row is found by the address that was asked, although it is displayed as 127.0.0.1.
    const std::optional<RowId> row = search.list().find(own);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(DisplayAddress(search.list().row(*row)), "127.0.0.1:26000");
    EXPECT_EQ(JoinAddress(search.list().row(*row)), "192.0.2.50:26000");
    EXPECT_EQ(search.list().row(*row).state, ServerState::Answered);
    // Asking for details starts new queries, so the search has to run to its end once more before
    // the rules can be read.
    search.scheduler().askDetails(*row);
    search.runToEnd();
    EXPECT_EQ(search.list().row(*row).rules.find("teamplay"), "1");
    for (const Query& query : queries()) {
        EXPECT_EQ(query.to, own);
    }
}

TEST_F(ServerSearchTest, AMasterListingNewServersAtEachRefreshNeverGrowsTheListPastItsBound) {
    constexpr int kListed = 20;
    // Lists of different queries share no server: query 0 names remote(1) to remote(20), query 7
    // names remote(141) to remote(160). None names remote(0), which is the favourite.
    const auto listed = [](int query) {
        std::vector<NetAddress> servers;
        for (int i = 1; i <= kListed; ++i) {
            servers.push_back(remote(query * kListed + i));
        }
        return servers;
    };
    const NetAddress away = NetAddress::V4(198, 51, 100, 1, 27950);
    // Held by pointer so that the test can take the master off the network before the last
    // refresh. The query number passed in is expected to keep step with the refreshes, which is
    // why the loops below can compare with listed(query).
    auto master = std::make_unique<FakeMaster>(
        network, away, [&listed](int query) { return DpmasterDatagrams(listed(query), 2); });
    MasterEntry entry;
    entry.address = {FormatHost(away), away.port};
    entry.gameName = "DarkPlaces-Quake";
    SearchPlan plan;
    plan.masters = {entry};
    plan.favourites = {{ServerGame::Quake, {FormatHost(remote(0)), 26000}}};
    QueryLimits limits;
    limits.servers = kListed + 1;  // the favourite too
    ServerSearch search(datagrams, work, 9, limits);
    const ServerList& list = search.list();
    const auto internetRows = [&list] {
        std::vector<NetAddress> rows;
        // Ids run up to size(), but a row that was given up leaves its id without a row, so
        // contains() comes before row().
        for (RowId id = 0; id < list.size(); ++id) {
            if (list.contains(id) && (list.row(id).sources & kInternetSource) != 0) {
                rows.push_back(list.row(id).address);
            }
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    // The sources are compared as a whole: the favourite must be there and must not have been
    // taken for a server of another source.
    const auto favouriteStays = [&list] {
        const std::optional<RowId> favourite = list.find(remote(0));
        return favourite && list.row(*favourite).sources == kFavouritesSource;
    };

    // Each refresh that runs to its end leaves the servers of its list and the favourite,
    // silent as it is.
    for (int query = 0; query < 3; ++query) {
        search.refresh(plan, kAllSources, ServerGame::Unknown);
        search.runToEnd();
        EXPECT_EQ(list.rowCount(), size_t{kListed + 1}) << query;
        EXPECT_EQ(internetRows(), listed(query)) << query;
        EXPECT_TRUE(favouriteStays()) << query;
    }
    // Refreshes cut short by the next one never get so far: the list gives up the rows of the
    // refreshes before for the new ones.
    for (int query = 3; query < 8; ++query) {
        search.refresh(plan, kAllSources, ServerGame::Unknown);
        for (;;) {
            search.pump();
            // Stops as soon as the last server of the new list has a row, while its queries are
            // still open, so that the next refresh cuts this one short. The check of finished()
            // keeps the loop from running forever if that row never comes.
            if (list.find(listed(query).back()) || search.finished()) {
                break;
            }
            // Waiting moves the network's clock on; 50 ms stands in when the search has no
            // deadline.
            datagrams.wait(search.deadline().value_or(network.now() + milliseconds(50)));
        }
        // Old and new rows may stand side by side for a while, up to 2 * 21 = 42.
        EXPECT_LE(list.rowCount(), 2 * limits.servers) << query;
        for (const NetAddress& server : listed(query)) {
            EXPECT_TRUE(list.find(server).has_value()) << query << " " << FormatAddress(server);
        }
        EXPECT_TRUE(favouriteStays()) << query;
    }
    // The last refresh may now finish, after which only the 20 servers of query 7 belong to the
    // Internet source.
    search.runToEnd();
    EXPECT_EQ(internetRows(), listed(7));

    // A master that no longer answers leaves the Internet the servers it listed last.
    master.reset();
    search.refresh(plan, kAllSources, ServerGame::Unknown);
    search.runToEnd();
    EXPECT_EQ(search.scheduler().masters().at(0).state, MasterState::NoAnswer);
    EXPECT_EQ(internetRows(), listed(7));
    EXPECT_TRUE(favouriteStays());
}

TEST_F(ServerSearchTest, AHistoryEntryWithoutAPortIsOneRowWhereItAnswers) {
    FakeServerSetup quake2;
    quake2.kind = ServerKind::Quake2;
    // The name is asked at two ports, and only 27910 has a server. The row must take that address
    // and keep the name from the history as its label.
    FakeServer server(network, remote(1, 27910), quake2);
    SearchPlan plan;
    plan.recent = {"both.example.org"};
    ServerSearch search(datagrams, work, 9);
    search.refresh(plan, kRecentSource, ServerGame::Unknown);
    search.runToEnd();
    const ServerList& rows = search.list();
    ASSERT_EQ(rows.rowCount(), 1u);
    ASSERT_TRUE(rows.find(remote(1, 27910)).has_value());
    const ServerRow& answered = rows.row(*rows.find(remote(1, 27910)));
    EXPECT_EQ(answered.sources, kRecentSource);
    EXPECT_EQ(answered.label, "both.example.org");
    EXPECT_EQ(answered.kind, ServerKind::Quake2);
    EXPECT_FALSE(rows.find(remote(1, 26000)).has_value()) << "the silent port is no row";
}

TEST_F(ServerSearchTest, AFavouriteWhoseNameDoesNotResolveIsStillARow) {
    SearchPlan plan;
    plan.favourites = {{ServerGame::Quake, {"gone.example.org", 26000}}};
    ServerSearch search(datagrams, work, 9);
    search.refresh(plan, kFavouritesSource, ServerGame::Unknown);
    search.runToEnd();
    // The row exists without an address, so it is reached by its id: it is the first row named and
    // has id 0.
    ASSERT_EQ(search.list().size(), 1u);
    const ServerRow& row = search.list().row(0);
    EXPECT_FALSE(row.hasAddress);
    EXPECT_EQ(DisplayAddress(row), "gone.example.org:26000");
    EXPECT_EQ(row.sources, kFavouritesSource);
    EXPECT_TRUE(queries().empty());
}

// Background work ends after the search that asked for it.
class LaterWork : public BackgroundWork {
  public:
    // The work itself is done at once, but its completion is kept until the test calls it, in the
    // order of the requests. That lets a completion outlive the search.
    void run(std::function<void()> work, std::function<void()> done) override {
        work();
        pending.push_back(std::move(done));
    }
    std::vector<std::function<void()>> pending;
};

TEST_F(ServerSearchTest, ANameResolvedLaterIsAskedAtOnceAndAfterTheSearchTouchesNothing) {
    LaterWork later;
    SearchPlan plan;
    plan.favourites = {{ServerGame::Quake, {"box.example.org", 26000}}};
    MasterEntry master;
    master.address = {"dpmaster.example.org", 27950};
    plan.masters = {master};
    // Declared outside the block because it is compared again once the search is gone.
    size_t asked = 0;
    {
        ServerSearch search(datagrams, later, 9);
        int turns = 0;
        search.setAfterTurn([&turns] { ++turns; });
        search.refresh(plan, kAllSources, ServerGame::Unknown);
        EXPECT_FALSE(search.finished());
        EXPECT_EQ(search.scheduler().masters().at(0).state, MasterState::Resolving);
        // Two names are being looked up: pending[0] belongs to the favourite and pending[1] to the
        // master.
        ASSERT_EQ(later.pending.size(), 2u);
        // The window's timer is set again in the turn that follows.
        later.pending[0]();
        EXPECT_EQ(turns, 1);
        EXPECT_EQ(search.list().size(), 1u);
        asked = queries().size();
        EXPECT_EQ(asked, 1u);
        EXPECT_EQ(queries().front().to, remote(0));
    }
    // The search has been destroyed by now. Its completion still runs, and the query count must
    // stay at 1.
    later.pending[1]();
    EXPECT_EQ(queries().size(), asked);
}

}  // namespace
}  // namespace fd::test
