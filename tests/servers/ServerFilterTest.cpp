/*
 * Checks which rows of a server list a filter lets through and in what order they come out. SetUp
 * fills a list with four servers that have replied, one that stayed silent and one still being
 * asked; shown() then passes a filter, an order and an optional map check to ShownRows and turns
 * the ids into names. Most tests compare that list of names as a whole, so a wrong row and a wrong
 * place both fail. The last two tests work on the comparison itself: SortsBefore is tried on pairs
 * of rows, and SortRows is held against it on a larger mixed list.
 */
#include "servers/ServerFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ServerRows.h"

namespace fd::test {
namespace {

// A list of a few servers with everything the filters look at.
class ServerFilterTest : public ::testing::Test {
  protected:
    // Returns the shown rows in the order ShownRows gave them. A row without a name stands as its
    // address, which is how the two servers that never replied appear in the expectations. The
    // defaults mean the default order and no map check at all.
    std::vector<std::string> shown(const ServerFilter& filter, SortOrder order = {},
                                   const MapInstalledCheck& installed = {}) const {
        std::vector<std::string> names;
        for (const RowId id : ShownRows(list, filter, order, installed)) {
            names.push_back(list.row(id).name.empty() ? DisplayAddress(list.row(id))
                                                      : list.row(id).name);
        }
        return names;
    }

    void SetUp() override {
        // After name, map and modification come the humans, the bots, the places and the ping. The
        // four servers differ in each value a filter or column looks at, so every expected order
        // below can be told from the others.
        AddAnswered(list, 1,
                    {"^1Red ^7Arena",
                     "dm4",
                     "arena",
                     2,
                     0,
                     8,
                     30.0,
                     ServerKind::DarkPlaces,
                     {"Ranger", "\xC6\xF2\xE9\xE5\xEE\xE4"}});  // "Friend" coloured
        // Three bots and no human: hideEmpty drops this server, while the Players column still
        // ranks it by 3, between the 4 of Full House and the 2 of Red Arena. Its id1 counts as no
        // modification.
        AddAnswered(list, 2,
                    {"Bots Only", "e1m1", "id1", 0, 3, 4, 10.0, ServerKind::DarkPlaces, {}});
        AddAnswered(list, 3, {"Full House", "dm6", "", 4, 0, 4, 80.5, ServerKind::DarkPlaces, {}});
        AddAnswered(list, 4,
                    {"Strogg Base", "q2dm1", "ctf", 1, 0, 16, 45.0, ServerKind::Quake2, {"Grunt"}});
        // The higher address is named first, so the order of the ids is the reverse of the order
        // of the addresses and cannot pass for it.
        silent = list.name(NetAddress::V4(10, 0, 0, 9, 26000), kFavouritesSource);
        list.silent(silent);
        asking = list.name(NetAddress::V4(10, 0, 0, 8, 26000), kInternetSource);
    }

    // The framework builds a new fixture for each test, so a test may change the list without
    // upsetting the next one.
    ServerList list;
    RowId silent = 0;
    RowId asking = 0;
};

TEST_F(ServerFilterTest, DefaultOrderIsLeastPingFirstNoAnswerLastThenByAddress) {
    // The pings are 10, 30, 45 and 80.5; the two rows without a reply have none to compare and
    // come after them, .8 before .9.
    EXPECT_EQ(shown({}),
              (std::vector<std::string>{"Bots Only", "^1Red ^7Arena", "Strogg Base", "Full House",
                                        "10.0.0.8:26000", "10.0.0.9:26000"}));
    // A server heard before stays in its place while it is asked again.
    list.asking(0);
    // Row 0 is the first one SetUp added. Asking it again keeps its ping of 30, so it stays
    // second, between 10 and 45.
    EXPECT_EQ(shown({})[1], "^1Red ^7Arena");
    // Equal pings fall back to the address.
    AddAnswered(list, 7, {"Twin", "dm4", "", 1, 0, 8, 30.0, ServerKind::DarkPlaces, {}});
    // Both have a ping of 30.0, and Red Arena's address, made from number 1, comes before Twin's,
    // made from 7.
    EXPECT_EQ(shown({})[1], "^1Red ^7Arena");
    EXPECT_EQ(shown({})[2], "Twin");
}

TEST_F(ServerFilterTest, TheTextFindsNamesMapsModificationsAndPlayersIgnoringCase) {
    // The text may match anywhere inside one field: "dm" finds dm4, q2dm1 and dm6, listed by their
    // pings of 30, 45 and 80.5. Blanks around the text are dropped, otherwise "  FRIEND " would
    // find nothing.
    const struct {
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"red arena", {"^1Red ^7Arena"}},  // colour codes are not in the shown name
        {"  FRIEND ", {"^1Red ^7Arena"}},  // a player's name, coloured
        {"grunt", {"Strogg Base"}},
        {"CTF", {"Strogg Base"}},
        {"e1m1", {"Bots Only"}},
        {"dm", {"^1Red ^7Arena", "Strogg Base", "Full House"}},
        {"id1", {}},        // the base game names no modification
        {"arena dm4", {}},  // fields are not joined
        {"nobody", {}},
    };
    for (const auto& each : cases) {
        ServerFilter filter;
        filter.text = each.text;
        EXPECT_EQ(shown(filter), each.names) << each.text;
    }
}

TEST_F(ServerFilterTest, EmptyFullPingGameAndSourceFilters) {
    // Each filter here sets a single condition and leaves the rest at their defaults. The silent
    // and the asking server pass none of the first four, since without a reply they have no
    // players, places, ping or known game.
    ServerFilter empty;
    empty.hideEmpty = true;
    EXPECT_EQ(shown(empty),
              (std::vector<std::string>{"^1Red ^7Arena", "Strogg Base", "Full House"}));
    ServerFilter full;
    full.hideFull = true;
    EXPECT_EQ(shown(full), (std::vector<std::string>{"Bots Only", "^1Red ^7Arena", "Strogg Base"}));
    ServerFilter ping;
    // The limit is inclusive: Red Arena at exactly 30 stays, Strogg Base at 45 goes.
    ping.pingAtMost = 30;
    EXPECT_EQ(shown(ping), (std::vector<std::string>{"Bots Only", "^1Red ^7Arena"}));
    ServerFilter quake2;
    quake2.game = ServerGame::Quake2;
    EXPECT_EQ(shown(quake2), (std::vector<std::string>{"Strogg Base"}));
    ServerFilter favourites;
    favourites.sources = kFavouritesSource;
    EXPECT_EQ(shown(favourites), (std::vector<std::string>{"10.0.0.9:26000"}));
    // Favourites was the only source of this row, so it is left with none.
    list.removeSource(silent, kFavouritesSource);
    EXPECT_TRUE(shown(favourites).empty());
    // A row no source names any more shows in no view.
    ServerFilter everything;
    everything.sources = kAllSources;
    // Six rows from SetUp less the silent one, which stays in the list but has no source to match
    // even when all sources are wanted.
    EXPECT_EQ(shown(everything).size(), 5u);
}

TEST_F(ServerFilterTest, MapInstalledAsksTheCallersCheckOfRowsWithAReply) {
    std::vector<std::string> asked;
    // Notes each map it is asked about, so the test can count the questions as well as see the
    // answers.
    const MapInstalledCheck installed = [&asked](const ServerRow& row) {
        asked.push_back(row.map);
        return row.map == "dm4" || row.map == "q2dm1";
    };
    ServerFilter filter;
    filter.mapInstalled = true;
    EXPECT_EQ(shown(filter, {}, installed),
              (std::vector<std::string>{"^1Red ^7Arena", "Strogg Base"}));
    // One question for each server that replied. The other two are turned away before the check is
    // called, because their map is not known.
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_TRUE(shown(filter).empty());  // no check given: nothing can be known installed
    // Shows gives the verdict for a single row. It comes after the count above because it calls
    // the check once more and would add to asked.
    EXPECT_TRUE(Shows(list.row(0), filter, installed));
    EXPECT_FALSE(Shows(list.row(silent), filter, installed));
}

TEST_F(ServerFilterTest, ColumnsSortBothWaysWithTheDefaultOrderBetweenEquals) {
    // Descending turns round only the chosen column; equal rows keep the default order. Name
    // descending still has .8 before .9, as neither has a name. Ping is the default order itself,
    // so there descending reverses everything and .9 comes first.
    const struct {
        SortOrder order;
        std::vector<std::string> names;
    } cases[] = {
        {{SortColumn::Name, false},
         {"10.0.0.8:26000", "10.0.0.9:26000", "Bots Only", "Full House", "Red Arena",
          "Strogg Base"}},
        {{SortColumn::Name, true},
         {"Strogg Base", "Red Arena", "Full House", "Bots Only", "10.0.0.8:26000",
          "10.0.0.9:26000"}},
        {{SortColumn::Players, true},
         {"Full House", "Bots Only", "Red Arena", "Strogg Base", "10.0.0.8:26000",
          "10.0.0.9:26000"}},
        {{SortColumn::Modification, false},
         {"Bots Only", "Full House", "10.0.0.8:26000", "10.0.0.9:26000", "Red Arena",
          "Strogg Base"}},
        {{SortColumn::Map, false},
         {"10.0.0.8:26000", "10.0.0.9:26000", "Red Arena", "Full House", "Bots Only",
          "Strogg Base"}},
        {{SortColumn::Game, false},
         {"Bots Only", "Red Arena", "Full House", "Strogg Base", "10.0.0.8:26000",
          "10.0.0.9:26000"}},
        {{SortColumn::State, false},
         {"Bots Only", "Red Arena", "Strogg Base", "Full House", "10.0.0.8:26000",
          "10.0.0.9:26000"}},
        {{SortColumn::Address, true},
         {"10.0.0.9:26000", "10.0.0.8:26000", "Strogg Base", "Full House", "Bots Only",
          "Red Arena"}},
        {{SortColumn::Ping, true},
         {"10.0.0.9:26000", "10.0.0.8:26000", "Full House", "Strogg Base", "Red Arena",
          "Bots Only"}},
    };
    for (const auto& each : cases) {
        std::vector<std::string> names = shown({}, each.order);
        // Lets the table spell the name without colour codes. The sort ignores them too: Red Arena
        // stands under R, between Full House and Strogg Base, and not under the caret.
        for (std::string& name : names) {
            if (name == "^1Red ^7Arena") {
                name = "Red Arena";
            }
        }
        EXPECT_EQ(names, each.names)
            << static_cast<int>(each.order.column) << " " << each.order.descending;
    }
}

TEST_F(ServerFilterTest, SortsBeforeIsATotalOrder) {
    std::vector<RowId> rows = ShownRows(list, {}, {}, {});
    for (const SortColumn column :
         {SortColumn::Ping, SortColumn::Name, SortColumn::Address, SortColumn::Game,
          SortColumn::Modification, SortColumn::Map, SortColumn::Players, SortColumn::State}) {
        for (const bool descending : {false, true}) {
            const SortOrder order{column, descending};
            for (const RowId a : rows) {
                // No row comes before itself, the strictness that standard sorting asks of a
                // comparison.
                EXPECT_FALSE(SortsBefore(list.row(a), list.row(a), order));
                for (const RowId b : rows) {
                    if (a != b) {
                        // Two truth values differ only if exactly one is true, so this rules out
                        // both a tie and two rows that each claim to come first. Without ties the
                        // result does not depend on the order the rows started in.
                        EXPECT_NE(SortsBefore(list.row(a), list.row(b), order),
                                  SortsBefore(list.row(b), list.row(a), order));
                    }
                }
            }
        }
    }
}

// SortRows orders by keys read once a row and compares rows whole only where keys tie: it must
// give exactly the order of SortsBefore, also where texts share long beginnings, pings tie,
// and IPv4, IPv6 and unresolved rows mix.
TEST(ServerSortTest, SortedRowsFollowSortsBefore) {
    ServerList list;
    // Chosen to tie for as long as possible: some differ only in case, some only after a long
    // common beginning, and some are the beginning of another.
    const char* const names[] = {"",
                                 "a",
                                 "A",
                                 "[EU] Quake Deathmatch Server number 1",
                                 "[EU] Quake Deathmatch Server number 10",
                                 "[EU] Quake Deathmatch Server",
                                 "[eu] quake deathmatch",
                                 "zzzzzzzzzzzzzzzzzzzzzzzzz",
                                 "zzzzzzzzzzzzzzzzzzzzzzzz"};
    const char* const maps[] = {"dm4",
                                "DM4",
                                "e1m1",
                                "averyveryverylongmapnamethatgoeson1",
                                "averyveryverylongmapnamethatgoeson2",
                                ""};
    for (int i = 0; i < 270; ++i) {
        // Wraps to 0 at 256, yet no address comes twice: 256 turns later the remainder by 3 has
        // moved on by one, which changes the port or the address family.
        const auto number = static_cast<uint8_t>(i);
        const NetAddress address =
            i % 3 == 0 ? NetAddress::V6({0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                         static_cast<uint8_t>(i % 5), number},
                                        static_cast<uint16_t>(26000 + i % 2))
                       : NetAddress::V4(10, 0, static_cast<uint8_t>(i % 4), number,
                                        static_cast<uint16_t>(26000 + i % 3));
        // Every 17th turn names a host label instead, one of four, so these turns fall on the same
        // four rows again and again.
        const RowId id = i % 17 == 0 ? list.nameUnresolved("host" + std::to_string(i % 4),
                                                           kLanSource, ServerGame::Quake)
                                     : list.name(address, kLanSource);
        if (i % 7 == 0) {
            list.silent(id);
            continue;
        }
        // These rows stay in the asking state, so that silent, asking and answered rows are sorted
        // together.
        if (i % 11 == 0) {
            continue;
        }
        DarkPlacesReply reply;
        reply.info.add("hostname", names[i % 9]);
        reply.info.add("mapname", maps[i % 6]);
        // This index moves on only every sixth turn, so maps meet different modifications: turn 8
        // pairs e1m1 with DM4.
        reply.info.add("modname", maps[(i / 6) % 6]);
        reply.maxPlayers = 8 + i % 2;
        reply.playerCount = i % 4;
        // Only five pings occur: 0, 10, 10.25, 10.5 and 10.75. That gives many ties, and quarters
        // that would be lost if pings were compared as whole milliseconds.
        list.answered(id, reply, i % 5 == 0 ? 0.0 : 10.0 + i % 4 * 0.25);
    }
    std::vector<RowId> all;
    for (RowId id = 0; id < list.size(); ++id) {
        all.push_back(id);
    }
    for (const SortColumn column :
         {SortColumn::Ping, SortColumn::Name, SortColumn::Address, SortColumn::Game,
          SortColumn::Modification, SortColumn::Map, SortColumn::Players, SortColumn::State}) {
        for (const bool descending : {false, true}) {
            const SortOrder order{column, descending};
            std::vector<RowId> rows = all;
            // Starting from the reverse of the id order, a sort that left tied rows where they
            // were would be noticed.
            std::reverse(rows.begin(), rows.end());
            SortRows(list, rows, order);
            // Comparing neighbours is enough, since the order carries over from pair to pair.
            // Writing i + 1 < size avoids the unsigned wrap that size - 1 would bring for an empty
            // list.
            for (size_t i = 0; i + 1 < rows.size(); ++i) {
                ASSERT_TRUE(SortsBefore(list.row(rows[i]), list.row(rows[i + 1]), order))
                    << static_cast<int>(column) << " " << descending << " at " << i;
            }
        }
    }
}

}  // namespace
}  // namespace fd::test
