/*
 * Follows the rows of a server list from one refresh round to the next. beginRound opens a round
 * and naming a server marks its row as seen in it; dropUnnamed then takes the refreshed sources
 * from rows they did not name again and returns those left without a source, which the caller
 * removes. A removed row's place is given out again only after takeRemoved has reported it. When
 * the list is full, staleRows offers the rows that can make room.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "servers/ServerList.h"

namespace fd::test {
namespace {

// The number is cut to one byte, so keep it below 256; the same number gives the same address and
// with it the same row.
NetAddress server(size_t number) {
    return NetAddress::V4(192, 0, 2, static_cast<uint8_t>(number), 26000);
}

constexpr ServerSource kEachSource[] = {kLanSource, kInternetSource, kFavouritesSource,
                                        kRecentSource};

TEST(ServerListRoundsTest, ARefreshTakesItsSourcesFromTheRowsTheyNoLongerName) {
    // A source is taken away only if it was refreshed, did not name the row again, and the row is
    // not known to be of another game. The third case starts with LAN and Internet and is named
    // again by Internet alone: LAN goes, although the game is Unknown.
    const struct {
        const char* what;
        ServerSources before;  // the sources that named it in the round before
        ServerGame game;
        ServerSources again;  // those that name it in the refresh's round
        ServerSources after;
    } cases[] = {
        {"gone from the LAN", kLanSource, ServerGame::Quake, 0, 0},
        {"still on the LAN", kLanSource, ServerGame::Quake, kLanSource, kLanSource},
        {"one of two sources", kLanSource | kInternetSource, ServerGame::Unknown, kInternetSource,
         kInternetSource},
        {"a silent favourite", kFavouritesSource, ServerGame::Quake, kFavouritesSource,
         kFavouritesSource},
        {"a favourite taken out of the file", kFavouritesSource, ServerGame::Quake, 0, 0},
        {"a source not refreshed", kRecentSource, ServerGame::Quake, 0, kRecentSource},
        {"a server of the other game", kInternetSource, ServerGame::Quake2, 0, kInternetSource},
    };
    ServerList list;
    // Names the server once for each source bit that is set. With no bit set it names nothing and
    // returns 0, which is no row's id to rely on; the second round ignores the result for that
    // reason.
    const auto nameBy = [&list](size_t number, ServerSources sources, ServerGame game) {
        RowId id = 0;
        for (const ServerSource source : kEachSource) {
            if ((sources & source) != 0) {
                id = list.name(server(number), source, game);
            }
        }
        return id;
    };
    list.beginRound();
    std::vector<RowId> rows;
    for (size_t i = 0; i < std::size(cases); ++i) {
        rows.push_back(nameBy(i + 1, cases[i].before, cases[i].game));
    }
    list.silent(rows[3]);
    const RowId unresolved =
        list.nameUnresolved("gone.example.org:26000", kFavouritesSource, ServerGame::Quake);
    const RowId noSource = list.name(server(99), kLanSource);
    // This row has lost its source before the refresh, so dropUnnamed has nothing to take from it
    // but must still return it.
    list.removeSource(noSource, kLanSource);

    list.beginRound();
    for (size_t i = 0; i < std::size(cases); ++i) {
        nameBy(i + 1, cases[i].again, ServerGame::Unknown);
    }
    // Empties the record of changes, so that the check below sees only what dropUnnamed changed.
    list.takeChanged();
    const std::vector<RowId> unnamed =
        list.dropUnnamed(kLanSource | kInternetSource | kFavouritesSource, ServerGame::Quake);
    std::vector<RowId> expected;
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(list.row(rows[i]).sources, cases[i].after) << cases[i].what;
        if (cases[i].after == 0) {
            expected.push_back(rows[i]);
        }
    }
    expected.push_back(unresolved);
    expected.push_back(noSource);
    EXPECT_EQ(unnamed, expected) << "the rows named by no source, to be removed";
    // rows[2] is here because it lost one of its two sources, though it stays. noSource is not,
    // because nothing about it changed in this step.
    EXPECT_EQ(list.takeChanged(), (std::vector<RowId>{rows[0], rows[2], rows[4], unresolved}));

    for (const RowId id : unnamed) {
        list.remove(id);
    }
    // Of the seven cases the first and the fifth are gone; the other two removed rows were never
    // among the cases.
    EXPECT_EQ(list.rowCount(), std::size(cases) - 2);
    EXPECT_FALSE(list.find(server(1)).has_value());
    EXPECT_FALSE(list.findLabel("GONE.example.org:26000").has_value());
    EXPECT_TRUE(list.find(server(4)).has_value());
}

TEST(ServerListRoundsTest, ARemovedRowsPlaceIsTakenByANewRowOnlyOnceTheRemovalWasTold) {
    ServerList list;
    const RowId gone = list.name(server(1), kLanSource);
    const RowId kept = list.name(server(2), kLanSource);
    // Gives the row a reply, so that there is something to clear when it is removed.
    list.answered(gone, DarkPlacesReply(), 4.0);
    list.remove(gone);
    EXPECT_FALSE(list.contains(gone));
    EXPECT_TRUE(list.contains(kept));
    EXPECT_EQ(list.row(gone).sources, 0) << "an emptied place shows in no view";
    EXPECT_FALSE(list.row(gone).hasReply);
    EXPECT_EQ(list.takeChanged(), std::vector<RowId>{kept}) << "a removed row is no change";

    const RowId early = list.name(server(3), kLanSource);
    EXPECT_NE(early, gone) << "a view may still show the removed row there";
    // Reporting the removal is what frees the place: the name call before it got a new id, the one
    // after it gets the old id back.
    EXPECT_EQ(list.takeRemoved(), std::vector<RowId>{gone});
    EXPECT_TRUE(list.takeRemoved().empty());
    const RowId again = list.name(server(1), kInternetSource);
    EXPECT_EQ(again, gone);
    EXPECT_EQ(list.row(again).sources, kInternetSource);
    EXPECT_EQ(list.row(again).state, ServerState::Asking);
    EXPECT_FALSE(list.row(again).hasReply) << "nothing of the removed row stays";
    EXPECT_EQ(list.takeChanged(), (std::vector<RowId>{early, again}));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list.rowCount(), 3u);
}

TEST(ServerListRoundsTest, AFullListGivesUpTheRowsNamedBeforeThisRoundButNoFavourite) {
    // Room for three rows, and no addresses of this machine.
    ServerList list({}, 3);
    list.beginRound();
    const RowId lan = list.name(server(1), kLanSource);
    const RowId favourite = list.name(server(2), kFavouritesSource);
    list.name(server(3), kInternetSource);
    EXPECT_TRUE(list.full());
    list.beginRound();
    // Nothing is named in the new round yet, but the favourite is held back, which leaves two of
    // three.
    EXPECT_EQ(list.staleRows().size(), 2u);
    list.name(server(3), kInternetSource);
    EXPECT_EQ(list.staleRows(), std::vector<RowId>{lan});
    // Naming with no source adds none, yet marks the row as used in this round, so it is not given
    // up while its details are wanted.
    list.name(server(1), static_cast<ServerSource>(0));  // its details asked
    EXPECT_TRUE(list.staleRows().empty());
    // Room appears as soon as the row is removed, without waiting for takeRemoved.
    list.remove(favourite);
    EXPECT_FALSE(list.full());
}

}  // namespace
}  // namespace fd::test
