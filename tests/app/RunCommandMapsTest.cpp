/*
 * Runs fragdeck-run --maps on maps packed in pak files and lying loose, and compares its lines
 * with the expected names, titles and sources. The first test covers both games and shows that
 * listing changes no file. The second sets the listing beside the window's map chooser and its
 * random map button, which have to agree on the maps they offer.
 */
#include "RunCommandFixture.h"

namespace fd::test {
namespace {

TEST_F(RunCommandTest, MapsListsTheConfigurationsGameAndStartsAndWritesNothing) {
    std::filesystem::create_directories(game + "/ctf/maps");
    PutFile(game + "/id1/pak0.pak", Pack({{"maps/e1m1.bsp", QuakeMap(World("First gate"))},
                                          {"maps/dm1.bsp", QuakeMap(World("Arena"))}}));
    // dm1 now exists in id1's pak and loose in ctf. The configuration's mod is ctf, so its copy
    // hides the other one and dm1 is listed once, with the title from ctf.
    PutFile(game + "/ctf/maps/dm1.bsp", QuakeMap(World("Arena with flags")));
    PutFile(game + "/baseq2/pak0.pak", Pack({{"maps/q2dm1.bsp", Quake2Map(World("Edge"))}}));
    saveConfiguration("ctf.fdc", LaunchSetup().text("mod", "ctf"), false);
    saveConfiguration("q2.fdc", LaunchSetup().quake2(), false);
    // Taken after the configurations are saved, so that a difference at the end can come only from
    // the two runs.
    const std::map<std::string, std::string> before = Snapshot(root.path());

    const Finished quake = run({"--maps", "ctf"});
    EXPECT_EQ(quake.status, 0);
    EXPECT_EQ(quake.err, "");
    EXPECT_EQ(quake.out,
              "dm1\tArena with flags\tctf/maps/dm1.bsp\n"
              "e1m1\tFirst gate\tid1/pak0.pak\n");
    const Finished quake2 = run({"--maps", "q2"});
    EXPECT_EQ(quake2.status, 0);
    EXPECT_EQ(quake2.out, "q2dm1\tEdge\tbaseq2/pak0.pak\n");
    // The wait gives a game started in the background time to leave its record.
    EXPECT_FALSE(WaitForStandinRecord(game, std::chrono::milliseconds(300)).has_value());
    EXPECT_EQ(Snapshot(root.path()), before);
}

// What Run would refuse as a start map is offered nowhere.
TEST_F(RunCommandTest, ChooseMapRandomMapAndMapsLeaveOutTheMapsRunWouldRefuse) {
    std::filesystem::create_directories(game + "/id1/maps");
    PutFile(game + "/id1/pak0.pak", Pack({{"maps/e1m1.bsp", QuakeMap(World("First gate"))},
                                          {"maps/$skill.bsp", QuakeMap(World("Expanded"))}}));
    // Just "sp ace" is expected to remain: a space inside a name is accepted, while the names with
    // a quote, a dollar sign, or a double backslash and a trailing space are left out.
    for (const char* name : {"sp ace", "quo\"te", "$x", "back\\\\slash ", "${y}"}) {
        PutFile(game + "/id1/maps/" + name + ".bsp", QuakeMap(World("Loose")));
    }
    saveConfiguration("plain.fdc", LaunchSetup(), false);
    const std::vector<std::string> offered = {"e1m1", "sp ace"};

    EXPECT_EQ(run({"--maps", "plain"}).out,
              "e1m1\tFirst gate\tid1/pak0.pak\nsp ace\tLoose\tid1/maps/sp ace.bsp\n");

    TestServices doubles;
    Launcher launcher(servicesWith(doubles), PosixDefaultPaths());
    gui::View view(launcher.forms());
    launcher.load();
    ASSERT_TRUE(ShowAndActivate(launcher.forms().Fragdeck, view.window("Fragdeck")));
    gui::AddedWindows added{launcher.forms(), launcher.services(), launcher.maps(), view};
    added.chooseMap();
    auto* chooser = view.window("Fragdeck").findChild<QDialog*>(QStringLiteral("MapChooser"));
    ASSERT_NE(chooser, nullptr);
    const QAbstractItemModel& rows = *chooser->findChild<QTableView*>()->model();
    std::vector<std::string> listed;
    for (int row = 0; row < rows.rowCount(); ++row) {
        listed.push_back(rows.index(row, 0).data().toString().toStdString());
    }
    EXPECT_EQ(listed, offered);
    chooser->reject();

    std::vector<std::string> drawn;
    // Two maps are on offer, so the range splits in half: 0.0 and 0.49 give e1m1, 0.51 and 0.999
    // give "sp ace". A refused map that still took a share of the draw would upset these picks.
    for (const double r : {0.0, 0.49, 0.51, 0.999}) {
        doubles.random.numbers = {r};
        launcher.forms().Fragdeck.control("randommap").click();
        drawn.push_back(launcher.forms().Fragdeck.control("level").text());
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"e1m1", "e1m1", "sp ace", "sp ace"}));
    EXPECT_TRUE(doubles.dialogs.messages.empty());
}

}  // namespace
}  // namespace fd::test
