#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Forms.h"
#include "maps/RandomMap.h"
#include "support/Doubles.h"
#include "support/GameFiles.h"

namespace fd::test {
namespace {

const char* const kNoMaps = "No maps found, please set valid paths in the settings menu.";

// Quake in C:\Games\Quake with a modification WBAND, Quake II in C:\Games\Quake2; each base
// folder holds one loose map.
class RandomMapTest : public testing::Test {
  protected:
    RandomMapTest() {
        files.addFile("C:\\Games\\Quake\\Quake.exe");
        files.addFile("C:\\Games\\Quake\\id1\\maps\\e1m1.bsp");
        files.addFile("C:\\Games\\Quake\\WBAND\\maps\\wb1.bsp");
        files.addFile("C:\\Games\\Quake2\\Quake2.exe");
        files.addFile("C:\\Games\\Quake2\\baseq2\\maps\\q2dm1.bsp");
        forms.Fragdeck.GAME = 1;
        ConnectRandomMap(forms, services, catalogue);
    }

    // Loose maps in the order the folder lists them, which is not the order of their names.
    void addMaps(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            files.addFile("C:\\Games\\Quake\\id1\\maps\\" + name);
        }
    }
    std::string pick(double r) {
        doubles.random.numbers = {r};
        forms.Fragdeck.control("randommap").click();
        return level().text();
    }
    ControlModel& level() { return forms.Fragdeck.control("level"); }
    const std::vector<std::string>& messages() const { return doubles.dialogs.messages; }

    Forms forms;
    TestServices doubles;
    Services services = doubles.services();
    MemoryFileSystem& files = doubles.files;
    SharedCatalogue catalogue;
};

TEST_F(RandomMapTest, OneMapAlwaysWins) {
    for (const double r : {0.0, 0.5, 0.999999}) {
        EXPECT_EQ(pick(r), "e1m1") << r;
    }
    EXPECT_EQ(doubles.random.seeds, 3);
    EXPECT_TRUE(messages().empty());
}

TEST_F(RandomMapTest, EachOfThreeMapsWinsAThirdOfTheRange) {
    addMaps({"dm6.bsp", "a1.bsp"});
    const std::vector<std::pair<double, const char*>> cases = {
        {0.0, "e1m1"}, {0.33, "e1m1"}, {0.34, "dm6"}, {0.66, "dm6"}, {0.67, "a1"}, {0.9999, "a1"},
    };
    for (const auto& [r, map] : cases) {
        EXPECT_EQ(pick(r), map) << r;
    }
}

// A stock install keeps every map in its packs: they count, in the order Choose map lists them
// without a modification, each name once.
TEST_F(RandomMapTest, MapsInPacksCountInTheCataloguesOrderAndTheModificationsStayOut) {
    const auto map = [](const std::string& name) {
        return std::make_pair("maps/" + name + ".bsp", QuakeMap(World(name)));
    };
    files.addFile("C:\\Games\\Quake\\id1\\pak0.pak", Pack({map("start"), map("e1m1")}));
    files.addFile("C:\\Games\\Quake\\id1\\pak1.pak", Pack({map("e2m1")}));
    files.addFile("C:\\Games\\Quake\\WBAND\\pak0.pak", Pack({map("wb2")}));
    addMaps({"mine.bsp"});
    forms.Fragdeck.control("mod").setText("WBAND");
    const std::vector<std::pair<double, const char*>> cases = {
        {0.0, "e2m1"}, {0.25, "start"}, {0.5, "e1m1"}, {0.75, "mine"}, {0.9999, "mine"},
    };
    for (const auto& [r, name] : cases) {
        EXPECT_EQ(pick(r), name) << r;
    }
}

TEST_F(RandomMapTest, QuakeTwoDrawsFromItsOwnMapsOnly) {
    forms.Fragdeck.GAME = 2;
    forms.Fragdeck.control("mod").setText("WBAND");
    EXPECT_EQ(pick(0.0), "q2dm1");
    EXPECT_EQ(pick(0.99), "q2dm1");
}

// Such a name would reach the configuration's lines and the start-up script.
TEST_F(RandomMapTest, ANameWithALineBreakIsNeverDrawn) {
    addMaps({"x\ny.bsp", "a\rb.bsp", "c\r\nd.bsp"});
    for (const double r : {0.0, 0.3, 0.6, 0.9}) {
        EXPECT_EQ(pick(r), "e1m1") << r;
    }
}

TEST_F(RandomMapTest, NoMapsGiveTheMessageAndKeepTheLevel) {
    files.removeFolder("C:\\Games\\Quake\\id1\\maps");
    files.addFolder("C:\\Games\\Quake\\id1\\maps");
    forms.Fragdeck.control("mod").setText("WBAND");
    level().setText("start");
    EXPECT_EQ(pick(0.5), "start");
    forms.Settings.control("QuakeDir").setText("X:\\Nowhere\\Quake");
    EXPECT_EQ(pick(0.5), "start");
    EXPECT_EQ(messages(), std::vector<std::string>(2, kNoMaps));
}

// The engine apart from the game's files: the draw is from the game folder's maps alone.
TEST_F(RandomMapTest, WithAGameFolderTheMapsComeFromThere) {
    files.addFile("D:\\Engines\\Quake.exe");
    files.addFile("D:\\Engines\\id1\\maps\\engine.bsp");
    files.addFile("E:\\Steam\\Quake\\id1\\maps\\dm3.bsp");
    forms.Settings.control("QuakeDir").setText("D:\\Engines\\Quake");
    forms.Settings.control("QuakeGameDir").setText("E:\\Steam\\Quake");
    for (const double r : {0.0, 0.99}) {
        EXPECT_EQ(pick(r), "dm3") << r;
    }
    EXPECT_TRUE(messages().empty());
}

// The catalogue is read on the background-work service; the window goes on meanwhile.
TEST(RandomMapReading, TheBusyPointerShowsOnlyOnceTheReadHasTaken200Ms) {
    TestServices doubles;
    HeldWork work;
    doubles.files.addFile("C:\\Games\\Quake\\id1\\maps\\e1m1.bsp");
    Services services{doubles.files,  doubles.processes, doubles.secrets,
                      doubles.random, doubles.dialogs,   doubles.timers,
                      doubles.quit,   doubles.pictures,  work};
    Forms forms;
    forms.Fragdeck.GAME = 1;
    SharedCatalogue catalogue;
    ConnectRandomMap(forms, services, catalogue);
    ControlModel& level = forms.Fragdeck.control("level");

    // A slow read: the pointer turns busy when the delay has passed, and back when it ends.
    forms.Fragdeck.control("randommap").click();
    EXPECT_EQ(work.waiting(), 1u);
    EXPECT_EQ(doubles.timers.delays, std::vector<int>{200});
    EXPECT_EQ(doubles.dialogs.busyCount, 0);
    doubles.timers.passDelays();
    EXPECT_EQ(doubles.dialogs.busyDepth, 1);
    EXPECT_EQ(level.text(), "None");
    ASSERT_TRUE(work.finishNext());
    EXPECT_EQ(level.text(), "e1m1");
    EXPECT_EQ(doubles.dialogs.busyDepth, 0);

    // A read done within the delay never shows it.
    level.setText("None");
    forms.Fragdeck.control("randommap").click();
    ASSERT_TRUE(work.finishNext());
    doubles.timers.passDelays();
    EXPECT_EQ(level.text(), "e1m1");
    EXPECT_EQ(doubles.dialogs.busyCount, 1);
    EXPECT_EQ(doubles.dialogs.busyDepth, 0);
}

}  // namespace
}  // namespace fd::test
