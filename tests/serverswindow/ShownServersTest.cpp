/*
 * Checks how the shown list orders, filters and selects the rows of a server list that changes
 * underneath it. The fixture fills the list with three answered servers and sets an empty filter,
 * which selects the first shown row. The tests then change the list, call update() so that the
 * view takes the change in, and compare names() and selected(). setFilter and setOrder take effect
 * without a separate update().
 */
#include "serverswindow/ShownServers.h"

#include <gtest/gtest.h>

#include "ServerRows.h"

namespace fd::test {
namespace {

class ShownServersTest : public testing::Test {
  protected:
    // Pings of 10, 90 and 40 give the order Fast, Middle, Slow, which differs from the order of
    // adding, so a view that did not sort would fail.
    ShownServersTest() {
        fast = AddAnswered(list, 1, Reply("Fast", "dm4", 2, 10));
        slow = AddAnswered(list, 2, Reply("Slow", "dm6", 0, 90));
        middle = AddAnswered(list, 3, Reply("Middle", "e1m1", 1, 40));
        shown.setFilter({}, {});
    }

    // A row without a host name, such as a silent one, is given by its address.
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const RowId row : shown.rows()) {
            result.push_back(list.row(row).name.empty() ? DisplayAddress(list.row(row))
                                                        : list.row(row).name);
        }
        return result;
    }
    // Answers a row again with its old map. The view is not told, so a test calls shown.update()
    // before it reads the order.
    void answer(RowId row, const std::string& name, int humans, double ping) {
        const ServerRow& old = list.row(row);
        DarkPlacesReply reply;
        reply.info.add("hostname", name);
        reply.info.add("mapname", old.map);
        reply.maxPlayers = 8;
        reply.playerCount = humans;
        list.asking(row);
        list.answered(row, reply, ping);
    }

    // The list is declared before the view, which is built from it and goes on reading it.
    ServerList list;
    ShownServers shown{list};
    RowId fast = 0, slow = 0, middle = 0;
};

TEST_F(ShownServersTest, TheSelectionStaysOnItsServerWhileRowsMoveAndGoesWhenItIsHidden) {
    EXPECT_EQ(names(), (std::vector<std::string>{"Fast", "Middle", "Slow"}));
    EXPECT_EQ(shown.selected(), fast) << "a filter selects the first shown row";
    shown.select(middle);

    // A ping of 5 beats Fast's 10, so the selected row moves from second place to first.
    answer(middle, "Middle", 1, 5);
    shown.update();
    EXPECT_EQ(names(), (std::vector<std::string>{"Middle", "Fast", "Slow"}));
    EXPECT_EQ(shown.selected(), middle);

    shown.setOrder({SortColumn::Name, true});
    EXPECT_EQ(names(), (std::vector<std::string>{"Slow", "Middle", "Fast"}));
    EXPECT_EQ(shown.selected(), middle) << "a new order keeps the selection";

    ServerFilter hideEmpty;
    hideEmpty.hideEmpty = true;
    shown.setFilter(hideEmpty, {});
    EXPECT_EQ(names(), (std::vector<std::string>{"Middle", "Fast"}));
    EXPECT_EQ(shown.selected(), middle) << "any change of a filter selects the first shown row";

    // The selected server's last player leaves: it is hidden and nothing is selected, until a
    // row appears.
    answer(middle, "Middle", 0, 5);
    shown.update();
    EXPECT_EQ(names(), (std::vector<std::string>{"Fast"}));
    EXPECT_EQ(shown.selected(), std::nullopt);
    answer(fast, "Fast again", 3, 10);
    shown.update();
    EXPECT_EQ(shown.selected(), std::nullopt) << "no row appeared";
    const RowId added = AddAnswered(list, 9, Reply("Zebra", "dm2", 4, 60));
    shown.update();
    EXPECT_EQ(names(), (std::vector<std::string>{"Zebra", "Fast again"}));
    EXPECT_EQ(shown.selected(), added) << "the first shown row, in the order asked";
}

TEST_F(ShownServersTest, MovingTheSelectionStaysWithinTheList) {
    const struct {
        std::optional<RowId> from;
        int by;
        RowId to;
    } cases[] = {
        {fast, 1, middle},  {fast, -1, fast},        {fast, 10, slow},
        {slow, -1, middle}, {std::nullopt, 1, fast}, {slow, -10, fast},
    };
    for (const auto& c : cases) {
        shown.select(c.from);
        shown.moveSelection(c.by);
        EXPECT_EQ(shown.selected(), c.to) << c.by;
    }
    shown.select(RowId{77});
    EXPECT_EQ(shown.selected(), std::nullopt) << "a row that is not shown";
}

TEST_F(ShownServersTest, AFavouriteShowsWhileItDoesNotAnswerUnlessATextIsLookedFor) {
    // Both servers are silent and differ in their source. The second filter drops the LAN one and
    // keeps the favourite; the text "fast" and the Quake2 game drop the favourite too.
    const RowId silent = list.name(NetAddress::V4(10, 0, 0, 7, 26000), kFavouritesSource);
    list.silent(silent);
    const RowId lanSilent = list.name(NetAddress::V4(10, 0, 0, 8, 26000), kLanSource);
    list.silent(lanSilent);
    const struct {
        ServerFilter filter;
        std::vector<std::string> names;
    } cases[] = {
        {{}, {"Fast", "Middle", "Slow", "10.0.0.7:26000", "10.0.0.8:26000"}},
        {{kAllSources, "", true, true, 50, ServerGame::Unknown, true}, {"Fast", "10.0.0.7:26000"}},
        {{kFavouritesSource, "", true}, {"10.0.0.7:26000"}},
        {{kAllSources, "fast"}, {"Fast"}},
        {{kAllSources, "", false, false, 0, ServerGame::Quake2}, {}},
    };
    for (const auto& c : cases) {
        // Middle, on e1m1, fails this test of the map, while Fast on dm4 passes it.
        shown.setFilter(c.filter, [](const ServerRow& row) { return row.map == "dm4"; });
        EXPECT_EQ(names(), c.names);
    }
}

}  // namespace
}  // namespace fd::test
