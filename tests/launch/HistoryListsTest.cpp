/*
 * The recently used texts of the main form's lists are checked here: a launched text moves to the
 * top, just below "None", older copies of it go, and the list stops growing at 15 entries. One
 * test drives MoveToHistoryTop on a single control through a table of lists, the other checks
 * which controls UpdateHistoryLists touches.
 */
#include "launch/HistoryLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fd::test {
namespace {

using List = std::vector<std::string>;

// The count includes "None": Numbered(15) is "None" and map1 to map14.
List Numbered(int count) {
    List list = {"None"};
    for (int i = 1; i < count; ++i) {
        list.push_back("map" + std::to_string(i));
    }
    return list;
}

List With(List list, int at, const std::string& text) {
    list.insert(list.begin() + at, text);
    return list;
}

TEST(MoveToHistoryTop, MovesTheLaunchedText) {
    struct HistoryCase {
        const char* name;
        List before;
        std::string text;
        List after;
    };
    List full = Numbered(15);
    // Inserting makes 16 entries, so the last one, map14, has to go.
    List fullPushed = With(full, 1, "fresh");
    fullPushed.pop_back();
    // In the full list map9 stands at index 9; the copy put in at index 1 shifts it to 10, which
    // is the one to erase.
    List fullMoved = With(full, 1, "map9");
    fullMoved.erase(fullMoved.begin() + 10);
    const std::vector<HistoryCase> cases = {
        {"NewEntryAfterNone", {"None", "e2m1"}, "e1m1", {"None", "e1m1", "e2m1"}},
        {"KnownEntryMovesUp", {"None", "e1m1", "e2m1"}, "e2m1", {"None", "e2m1", "e1m1"}},
        {"AlreadyOnTop", {"None", "e1m1", "e2m1"}, "e1m1", {"None", "e1m1", "e2m1"}},
        {"DuplicatesGo", {"None", "a", "b", "a"}, "a", {"None", "a", "b"}},
        {"CaseMatters", {"None", "E1M1"}, "e1m1", {"None", "e1m1", "E1M1"}},
        {"EmptyListTakesTheText", {}, "e1m1", {"e1m1"}},
        {"OnlyEntryMovesToItself", {"e1m1"}, "e1m1", {"e1m1"}},
        {"NoneChangesNothing", {"None", "e1m1"}, "None", {"None", "e1m1"}},
        {"EmptyChangesNothing", {"None", "e1m1"}, "", {"None", "e1m1"}},
        {"FullListDropsItsLast", full, "fresh", fullPushed},
        {"FullListKeepsItsLengthForAKnownText", full, "map9", fullMoved},
        {"FourteenGrowToFifteen", Numbered(14), "fresh", With(Numbered(14), 1, "fresh")},
    };
    for (const HistoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        MainForm main;
        ControlModel& level = main.control("level");
        // A fresh form's list already holds "None", so it is emptied to let a case start from an
        // empty list.
        level.clear();
        for (const std::string& item : c.before) {
            level.addItem(item);
        }
        level.setText(c.text);
        MoveToHistoryTop(level);
        EXPECT_EQ(level.list(), c.after);
        // Moving the entries must not disturb what the user has typed.
        EXPECT_EQ(level.text(), c.text);
    }
}

TEST(UpdateHistoryLists, UpdatesAllFiveLists) {
    MainForm main;
    main.control("level").setText("e1m1");
    main.control("mod").setText("mymod");
    main.control("misc").setText("-particles 40000");
    main.control("AddConfig").setText("autoexec");
    main.control("connect").setText("");
    main.control("ram").setText("64");
    UpdateHistoryLists(main);
    EXPECT_EQ(main.control("level").list(), (List{"None", "e1m1"}));
    // WBAND is on a fresh form's list from the start and moves down by one.
    EXPECT_EQ(main.control("mod").list(), (List{"None", "mymod", "WBAND"}));
    EXPECT_EQ(main.control("misc").list(), (List{"None", "-particles 40000"}));
    EXPECT_EQ(main.control("AddConfig").list(), (List{"None", "autoexec"}));
    EXPECT_EQ(main.control("connect").list(), (List{"None"}));
    // The memory list gets a text too but is no history, so its seven entries stay as they are.
    EXPECT_EQ(main.control("ram").listCount(), 7);
}

}  // namespace
}  // namespace fd::test
