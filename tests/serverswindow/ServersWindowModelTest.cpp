/*
 * Drives the servers window's model through opening, selecting, filtering, keeping favourites and
 * joining, over the launcher's forms and services and a fake network. The fixture lays out the
 * settings and game folders, loads the launcher and puts one address into the connect box. A test
 * then usually calls open and drive, and looks at the shown rows, the messages and the files
 * written. Replies and timeouts are taken in by drive, so a test that changes something on the
 * network has to refresh and drive again before it can see the effect.
 */
#include "serverswindow/ServersWindowModel.h"

#include <gtest/gtest.h>

#include "FakeServers.h"
#include "lifecycle/Launcher.h"
#include "servers/ServerFiles.h"
#include "support/Doubles.h"
#include "support/FakeNetwork.h"

namespace fd::test {
namespace {

const char* kFolder = "C:\\Games\\Quake\\Fragdeck";
// Both games, the program's folder; the window stays open after a launch.
const char* kSettings =
    "C:\\Games\\Quake\\Quake\r\nC:\\Games\\Quake\\Fragdeck\r\n 1 \r\n 0 \r\n 0 \r\n"
    "C:\\Games\\Quake2\\Quake2\r\n 0 \r\nCommandline.txt\r\n";

// Players and rules are taken by value and moved into the setup; left out, the server has none of
// either.
FakeServerSetup Answering(ServerKind kind, const std::string& name, const std::string& map,
                          std::vector<StatusPlayer> players = {},
                          std::vector<std::pair<std::string, std::string>> rules = {}) {
    FakeServerSetup setup;
    setup.kind = kind;
    setup.hostname = name;
    setup.map = map;
    setup.players = std::move(players);
    setup.rules = std::move(rules);
    return setup;
}

std::string at(const char* name) {
    return std::string(kFolder) + "\\" + name;
}

// The window's model over the program's forms and services, on a fake network with a
// DarkPlaces, a NetQuake and a Quake II server on ports of the default LAN.DEF.
class ServersWindowModelTest : public testing::Test {
  protected:
    ServersWindowModelTest() {
        t.files.addFolder(kFolder);
        t.files.setCurrentDirectory(kFolder);
        t.files.addFile(at("SETTINGS.DEF"), kSettings);
        // The settings give the programs as C:\Games\Quake\Quake and C:\Games\Quake2\Quake2,
        // without the extension that the files have.
        t.files.addFile("C:\\Games\\Quake\\Quake.exe");
        t.files.addFolder("C:\\Games\\Quake\\id1");
        t.files.addFile("C:\\Games\\Quake2\\Quake2.exe");
        t.files.addFolder("C:\\Games\\Quake2\\baseq2");
        network.names["box.example.org"] = {NetAddress::V4(192, 0, 2, 40, 0)};
        // Needs the settings file and the game folders, so it comes after them.
        launcher.load();
        // No fake server has this address, so it is the row that stays without a reply in these
        // tests and is shown by its address.
        forms.Fragdeck.control("connect").addItem("192.0.2.30:26000");
        model.setLanAddresses({NetAddress::V4(192, 0, 2, 255, 0)});
    }

    // Runs the queries to their end, as the window's timer and sockets would, taking in what
    // arrived after each turn.
    void drive() {
        for (;;) {
            model.pump();
            model.update();
            // No time means that nothing is left to wait for, and that is the one way out of the
            // loop. Inside it this variable hides the function at().
            const std::optional<NetTime> at = model.wakeAt();
            if (!at) {
                return;
            }
            datagrams.wait(*at);
        }
    }
    std::vector<std::string> names() const {
        std::vector<std::string> shown;
        for (const RowId row : model.shown()) {
            const ServerRow& server = model.list().row(row);
            // A server that has not replied has told no name, so its address stands in for it.
            shown.push_back(server.hasReply ? server.displayName : DisplayAddress(server));
        }
        return shown;
    }
    RowId rowOf(const std::string& name) const {
        for (const RowId row : model.shown()) {
            if (model.list().row(row).displayName == name) {
                return row;
            }
        }
        // ADD_FAILURE marks the test as failed but does not end it, and a value has to be returned
        // all the same.
        ADD_FAILURE() << name << " is not shown";
        return 0;
    }

    // The members depend on the ones above them: the launcher uses these services, forms refers
    // into the launcher, the datagrams and servers use the network, and the model uses nearly all
    // of them. Their order is the order of construction and, reversed, of destruction.
    TestServices t;
    Launcher launcher{t.services(), WindowsDefaultPaths()};
    Forms& forms = launcher.forms();
    FakeNetwork network;
    FakeDatagrams datagrams{network};
    FakeServer darkPlaces{
        network, NetAddress::V4(192, 0, 2, 1, 26000),
        Answering(ServerKind::DarkPlaces, "Arena Night", "dm4", {{"Ranger", 5, 40}})};
    FakeServer netQuake{network, NetAddress::V4(192, 0, 2, 2, 26001),
                        Answering(ServerKind::NetQuake, "Old School", "e1m1", {{"Visor", 2, 0}},
                                  {{"fraglimit", "20"}, {"teamplay", "0"}})};
    FakeServer quake2{network, NetAddress::V4(192, 0, 2, 3, 27910),
                      Answering(ServerKind::Quake2, "Strogg Base", "q2dm1")};
    ServersWindowModel model{forms, launcher.services(), launcher.maps(), datagrams, 5};
};

TEST_F(ServersWindowModelTest, OpeningWritesTheServerFilesAndRefreshesAllItsSources) {
    model.open();
    // Neither file exists beforehand, so opening has to write both with the defaults.
    EXPECT_EQ(t.files.contents(at("MASTERS.DEF")), MastersFileText(DefaultMasters()));
    EXPECT_EQ(t.files.contents(at("LAN.DEF")), LanFileText(DefaultLanPorts()));
    // Opening just starts the refresh; the replies come in with drive.
    EXPECT_TRUE(model.refreshing());
    drive();
    EXPECT_FALSE(model.refreshing());
    EXPECT_EQ(model.source(), SourceItem::All);
    EXPECT_EQ(names(), (std::vector<std::string>{"Arena Night", "Old School", "Strogg Base",
                                                 "192.0.2.30:26000"}));
    // Three of the four rows: the address from the connect box has no server behind it.
    EXPECT_EQ(model.progress().answered, 3u);
    // The connect box's history is the Recent source; the masters do not resolve here, which
    // the Internet source tells instead of rows.
    model.showSource(SourceItem::Recent);
    EXPECT_EQ(names(), std::vector<std::string>{"192.0.2.30:26000"});
    const std::vector<std::string> masters = model.mastersState();
    // One line is expected for each default master, and this has to hold before the first is read.
    ASSERT_EQ(masters.size(), DefaultMasters().size());
    // rfind from position 0 matches at the beginning or not at all, so the words after the address
    // are left open.
    EXPECT_EQ(masters[0].rfind("ghdigital.com:27950: ", 0), 0u) << masters[0];
    model.showSource(SourceItem::Internet);
    EXPECT_TRUE(names().empty());
    // Masters that do not resolve are told in the source's own state and raise no message.
    EXPECT_TRUE(t.dialogs.messages.empty());
}

TEST_F(ServersWindowModelTest, TheFilesSkippedLinesAreToldOnceAnOpening) {
    // The first line is good and the second does not begin with a game's number. In FAVOURITES.DEF
    // below, the game 3 is refused.
    t.files.addFile(at("LAN.DEF"), "1 26000\r\nport 26001\r\n");
    t.files.addFile(at("FAVOURITES.DEF"), "3 192.0.2.9\r\n");
    model.open();
    drive();
    ASSERT_EQ(t.dialogs.messages.size(), 2u);
    EXPECT_NE(t.dialogs.messages[0].find("LAN.DEF: line 2"), std::string::npos)
        << t.dialogs.messages[0];
    EXPECT_NE(t.dialogs.messages[1].find("FAVOURITES.DEF: line 1"), std::string::npos)
        << t.dialogs.messages[1];
    model.refresh();
    drive();
    // A refresh does not tell the skipped lines again; closing and opening does, which brings the
    // count from 2 to 4.
    EXPECT_EQ(t.dialogs.messages.size(), 2u);
    EXPECT_EQ(names().front(), "Arena Night") << "the lines read are asked";
    model.close();
    model.open();
    EXPECT_EQ(t.dialogs.messages.size(), 4u);
}

TEST_F(ServersWindowModelTest, TheSelectedServersPlayersAndRulesAreFetched) {
    model.open();
    drive();
    // The first row that appeared, the history's, is selected and stays so as others arrive.
    EXPECT_EQ(model.selectedAddress(), "192.0.2.30:26000");
    // Selecting is what asks for the players and rules, so a second drive is needed before they
    // can be read.
    model.select(rowOf("Old School"));
    drive();
    const ServerRow& row = model.list().row(*model.selected());
    ASSERT_EQ(row.playerList.size(), 1u);
    EXPECT_EQ(row.playerList[0].name, "Visor");
    EXPECT_EQ(row.playerList[0].colours, 0x4c);
    EXPECT_EQ(row.rules.find("fraglimit"), "20");
    EXPECT_EQ(model.selectedAddress(), "192.0.2.2:26001");
}

TEST_F(ServersWindowModelTest, FiltersAreReadWhenTheWindowOpensAndWrittenWhenItCloses) {
    // The capitals still match the player Ranger on Arena Night, so the text is compared without
    // regard to case and with the players' names too.
    t.files.addFile(at("FILTERS.DEF"), "RANGER\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
    model.open();
    drive();
    EXPECT_EQ(model.filters().text, "RANGER");
    EXPECT_EQ(names(), std::vector<std::string>{"Arena Night"}) << "a player's name";

    ServerFilters filters;
    // The current game is Quake, so the Quake II server is hidden; the address that never replied
    // is not shown either.
    filters.thisGameOnly = true;
    model.setFilters(filters);
    EXPECT_EQ(names(), (std::vector<std::string>{"Arena Night", "Old School"}));
    // The click changes the game on the main form, and the model takes it in at the next update.
    forms.Fragdeck.control("M_Quake2").click();
    model.update();
    EXPECT_EQ(names(), std::vector<std::string>{"Strogg Base"}) << "the game switched";

    model.close();
    EXPECT_FALSE(model.isOpen());
    // The RANGER read at the opening is gone: the text line is empty and the one switch still set
    // is thisGameOnly.
    EXPECT_EQ(t.files.contents(at("FILTERS.DEF")), "\r\n 0 \r\n 0 \r\n 1 \r\n 0 \r\n 0 \r\n");
}

TEST_F(ServersWindowModelTest, FavouritesAreAddedFromTheListOrByAddressAndRemoved) {
    model.open();
    drive();
    model.select(rowOf("Strogg Base"));
    EXPECT_FALSE(model.selectedIsFavourite());
    model.addSelectedToFavourites();
    // Written at once and not when the window closes. The 2 in front is the game, taken from the
    // row.
    EXPECT_EQ(t.files.contents(at("FAVOURITES.DEF")), "2 192.0.2.3:27910\r\n");
    EXPECT_TRUE(model.selectedIsFavourite());

    // Typed for the current game, Quake: its port when none is given.
    t.dialogs.answerNextText(std::string(" 192.0.2.50 "));
    model.addServer();
    t.dialogs.answerNextText(std::string("box.example.org:26010"));
    model.addServer();
    t.dialogs.answerNextText(std::string("not a host!"));
    model.addServer();
    // The refused text gives one message and leaves the file alone; the two entries before it gave
    // none.
    EXPECT_EQ(t.dialogs.messages,
              std::vector<std::string>{"\"not a host!\" is not the address of a server: give "
                                       "its host name or address, with :port when the port is "
                                       "not 26000."});
    EXPECT_EQ(t.dialogs.textRequests.at(0).prompt,
              "Address of the Quake server to add to the favourites:");
    EXPECT_FALSE(t.dialogs.textRequests.at(0).masked);
    // The host name is kept as typed, not as the address it resolves to.
    EXPECT_EQ(t.files.contents(at("FAVOURITES.DEF")),
              "2 192.0.2.3:27910\r\n1 192.0.2.50:26000\r\n1 box.example.org:26010\r\n");
    // The added favourites have not been asked yet; this resolves the name and lets the queries
    // run out.
    drive();
    model.showSource(SourceItem::Favourites);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Strogg Base", "192.0.2.40:26010", "192.0.2.50:26000"}))
        << "a favourite shows even while it does not answer";

    model.select(rowOf("Strogg Base"));
    model.removeSelectedFromFavourites();
    // The file is rewritten by the removal itself, while the shown rows are looked at after an
    // update.
    model.update();
    EXPECT_EQ(t.files.contents(at("FAVOURITES.DEF")),
              "1 192.0.2.50:26000\r\n1 box.example.org:26010\r\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"192.0.2.40:26010", "192.0.2.50:26000"}));
    model.showSource(SourceItem::All);
    EXPECT_EQ(names().front(), "Arena Night") << "still on the LAN";
}

TEST_F(ServersWindowModelTest, JoinRunsTheSelectedServerAsRunDoesWhileTheMainWindowIsEnabled) {
    model.open();
    drive();
    model.select(rowOf("Strogg Base"));
    forms.Fragdeck.disable();
    EXPECT_FALSE(model.canJoin());
    // join is called although canJoin said no, to show that it starts nothing by itself either.
    model.join();
    EXPECT_TRUE(t.processes.starts.empty());
    forms.Fragdeck.enable();
    ASSERT_TRUE(model.canJoin());
    model.join();
    ASSERT_EQ(t.processes.starts.size(), 1u);
    // Joining switches the main form to the server's game and fills its connect box, and the
    // address goes into the cfg file of that game's folder.
    EXPECT_EQ(forms.Fragdeck.GAME, 2);
    EXPECT_EQ(forms.Fragdeck.control("connect").text(), "192.0.2.3:27910");
    EXPECT_NE(t.files.contents("C:\\Games\\Quake2\\baseq2\\FD.cfg")
                  .find("connect \"192.0.2.3:27910\"\r\n"),
              std::string::npos);
    // The history it joined is the Recent source at the next refresh.
    model.refreshSource(SourceItem::Recent);
    // Both history entries now belong to the Recent source; the joined server replies and is shown
    // by name.
    drive();
    model.showSource(SourceItem::Recent);
    EXPECT_EQ(names(), (std::vector<std::string>{"Strogg Base", "192.0.2.30:26000"}));
}

TEST_F(ServersWindowModelTest, AServerGoneFromTheLanLeavesTheListAndTheSelectionWithIt) {
    model.open();
    drive();
    model.select(rowOf("Old School"));
    // Lets the queries for the selected server end while it still answers, before it is taken off
    // the network.
    drive();
    network.stopListening(netQuake.address());
    model.refresh();
    drive();
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Arena Night", "Strogg Base", "192.0.2.30:26000"}));
    EXPECT_FALSE(model.list().find(netQuake.address()).has_value());
    // The selection goes with its row and does not jump to a neighbour; it stays empty until a row
    // appears.
    EXPECT_EQ(model.selected(), std::nullopt) << "no row appeared since";

    // Back again, it is a row that appears: the first shown row is selected.
    FakeServer back{network, netQuake.address(), Answering(ServerKind::NetQuake, "Back", "e1m2")};
    // The new server has the address of the old one, which no longer listens, but the old row was
    // removed, so this counts as a new row.
    model.refresh();
    drive();
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Arena Night", "Back", "Strogg Base", "192.0.2.30:26000"}));
    // The row that appeared sets off the selection, but Arena Night is selected, being first in
    // the list.
    EXPECT_EQ(model.selected(), model.shown().front());
}

TEST_F(ServersWindowModelTest, AServerBoundToAnAddressOfThisMachineIsJoinedWhereItAnswers) {
    const NetAddress bound = NetAddress::V4(192, 0, 2, 61, 26002);
    // Makes the server's address one of this machine's own; the port is 0 because an interface has
    // none. It is added before the window opens, so the search already finds it.
    network.interfaces.addresses.push_back(WithPort(bound, 0));
    FakeServer here{network, bound, Answering(ServerKind::DarkPlaces, "Bound Here", "dm6")};
    model.open();
    drive();
    model.select(rowOf("Bound Here"));
    EXPECT_EQ(DisplayAddress(model.list().row(*model.selected())), "127.0.0.1:26002");
    EXPECT_EQ(model.selectedAddress(), "192.0.2.61:26002");
    model.addSelectedToFavourites();
    EXPECT_EQ(t.files.contents(at("FAVOURITES.DEF")), "1 192.0.2.61:26002\r\n");
    model.join();
    ASSERT_EQ(t.processes.starts.size(), 1u);
    EXPECT_EQ(forms.Fragdeck.control("connect").text(), "192.0.2.61:26002");
}

}  // namespace
}  // namespace fd::test
