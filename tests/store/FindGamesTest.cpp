/*
 * Checks that the Find button fills the settings boxes with the games a background search turns
 * up, and that it gives way to what the player does in the meantime. HeldWork stands in for the
 * background thread: a click on Find only stores the search, and finish runs it and hands over the
 * result. Each test can therefore look at or change the dialog between the two. The last test
 * covers when the button is shown at all.
 */
#include "store/FindGames.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "store/SettingsFixture.h"

namespace fd::test {
namespace {

// Background work that waits until the test lets it run and then hands over its result, so a
// test can act while a search is under way.
class HeldWork : public BackgroundWork {
  public:
    // Only stores the two functions; a second call before finish replaces the first pair.
    void run(std::function<void()> work, std::function<void()> done) override {
        work_ = std::move(work);
        done_ = std::move(done);
    }
    // Runs the search and then its completion on the test's own thread, in that order because the
    // completion uses what the search found. It needs an earlier run: calling an empty
    // std::function throws.
    void finish() {
        work_();
        done_();
    }

  private:
    std::function<void()> work_;
    std::function<void()> done_;
};

// Quake's engine on the program path and its files in GOG's folder; nothing of Quake II.
class FindGamesTest : public SettingsTest {
  protected:
    FindGamesTest() {
        doubles.files.addFile("C:\\Games\\bin\\quakespasm.exe");
        doubles.files.addFile("C:\\Users\\p\\GOG Games\\Quake\\id1\\pak0.pak");
        // Bound with held, not the base class's services, so the search goes to HeldWork. The
        // click on M_Settings then opens the dialog as a player would.
        ConnectFindButton(forms, held, kPlaces);
        forms.Fragdeck.control("M_Settings").click();
    }

    // Engine and game folder of Quake, then the same for Quake II; the expected lists below rely
    // on this order.
    std::vector<std::string> fields() {
        return {control("QuakeDir").text(), control("QuakeGameDir").text(),
                control("Quake2dir").text(), control("Quake2GameDir").text()};
    }

    const SearchPlaces kPlaces{"C:\\Users\\p", {"C:\\Games\\bin"}};
    HeldWork work;
    // The same doubles as elsewhere, with the background work alone swapped for the held one.
    Services held{doubles.files,  doubles.processes, doubles.secrets,
                  doubles.random, doubles.dialogs,   doubles.timers,
                  doubles.quit,   doubles.pictures,  work};
};

TEST_F(FindGamesTest, FindFillsInWhatItFoundUnderTheBusyPointer) {
    const std::vector<std::string> before = fields();
    control("Find").click();
    EXPECT_EQ(fields(), before) << "nothing before the search ends";
    EXPECT_EQ(doubles.dialogs.busyDepth, 1);
    work.finish();
    // The engine loses its ".exe", and the game folder is the one above id1, where pak0.pak lies.
    // No Quake II is there to be found, so its two boxes keep their text.
    EXPECT_EQ(fields(),
              (std::vector<std::string>{"C:\\Games\\bin\\quakespasm",
                                        "C:\\Users\\p\\GOG Games\\Quake", before[2], before[3]}));
    EXPECT_EQ(doubles.dialogs.busyDepth, 0);
    // A search only looks: it writes no file and starts no program.
    EXPECT_EQ(doubles.files.writeCount(), 0);
    EXPECT_TRUE(doubles.processes.starts.empty());

    control("cancel").click();
    EXPECT_EQ(fields(), before) << "Cancel puts the snapshot back";
}

TEST_F(FindGamesTest, WhatThePlayerDoesMeanwhileIsKept) {
    struct Case {
        const char* what;
        std::function<void(Forms&)> meanwhile;
        std::vector<std::string> expected;
    };
    // In both cases the GOG folder is found as well, yet QuakeGameDir stays empty: once the engine
    // box has changed or OK was pressed, neither Quake result is filled in.
    const std::vector<Case> cases = {
        {"typed an engine",
         [](Forms& f) { f.Settings.control("QuakeDir").setText("D:\\Mine\\quake"); },
         {"D:\\Mine\\quake", "", "C:\\Games\\Quake2\\Quake2", ""}},
        {"pressed OK",
         [](Forms& f) { f.Settings.control("Command4").click(); },
         {"C:\\Games\\Quake\\Quake", "", "C:\\Games\\Quake2\\Quake2", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round opens the dialog and sets both Quake boxes again, since the typed engine of
        // the first would otherwise remain for the second.
        forms.Fragdeck.control("M_Settings").click();
        control("QuakeDir").setText("C:\\Games\\Quake\\Quake");
        control("QuakeGameDir").setText("");
        control("Find").click();
        c.meanwhile(forms);
        work.finish();
        EXPECT_EQ(fields(), c.expected);
    }
}

TEST_F(FindGamesTest, AGameFolderTypedInStaysWhenOnlyAnEngineIsFound) {
    // With the GOG folder gone only the engine is found. The empty folder result must not wipe
    // "D:\\Mine", which was typed before the search and so does not hold back the engine.
    doubles.files.removeFolder("C:\\Users\\p\\GOG Games");
    control("QuakeGameDir").setText("D:\\Mine");
    control("Find").click();
    work.finish();
    EXPECT_EQ(control("QuakeDir").text(), "C:\\Games\\bin\\quakespasm");
    EXPECT_EQ(control("QuakeGameDir").text(), "D:\\Mine");
}

TEST(FindButton, ShowsOnlyWhereThereArePlacesToLook) {
    // No places, a home folder alone, and program folders alone: either kind is enough to show the
    // button, and only the first case hides it.
    for (const SearchPlaces& places :
         {SearchPlaces{}, SearchPlaces{"/home/p", {}}, SearchPlaces{"", {"/usr/games"}}}) {
        Forms forms;
        TestServices doubles;
        Services services = doubles.services();
        ConnectFindButton(forms, services, places);
        EXPECT_EQ(forms.Settings.control("Find").visible(),
                  !places.home.empty() || !places.programFolders.empty());
    }
}

}  // namespace
}  // namespace fd::test
