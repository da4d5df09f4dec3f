/*
 * Drives the servers window with keys and clicks against servers running on this machine, then
 * checks the rows, the files written, the dialogs asked and the game started. One set of servers
 * serves the whole suite, while each test gets its own start folder, launcher and finder, whose
 * files name the servers' ports. SetUp ends only when four servers have answered and no refresh is
 * running, so a test begins with a settled list. Replies arrive while the Qt event loop runs, so
 * whatever depends on them is awaited with qWaitFor and a time limit.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <memory>

#include "GuiTestSupport.h"
#include "ProgramFixture.h"
#include "engines/EngineFixtures.h"
#include "gui/FindServers.h"
#include "gui/ServersWindow.h"
#include "platform/posix/PosixDatagrams.h"
#include "serverswindow/ServerColumns.h"
#include "support/DirectFiles.h"
#include "support/StandinGame.h"

namespace fd::test {
namespace {

// An upper limit only: qWaitFor returns as soon as its condition holds, so just a failing wait
// takes the full 15 seconds.
constexpr int kWaitMilliseconds = 15000;

// Real servers of each kind on free ports, shared by the tests of the suite: a DarkPlaces
// server with a bot that plays the modification arena, a QuakeSpasm server on a map the
// player lacks, a DarkPlaces server in the NetQuake protocol that plays a modification the
// player lacks, and a Quake II stand-in with players that asks for a password.
struct Servers {
    static ServerSetup arena() {
        ServerSetup setup;
        setup.hostname = "DP Arena";
        setup.bots = {{"Test Bot", 7}};
        setup.game.modification = "arena";
        setup.arguments = {"-game", "arena"};
        return setup;
    }
    // The map qsmap is not among those SetUp lays out in id1, which the tool tip and the
    // mapInstalled filter rely on.
    static ServerSetup coop() {
        ServerSetup setup;
        setup.engine = Engine::QuakeSpasm;
        setup.hostname = "QS Coop";
        setup.map = "qsmap";
        return setup;
    }
    static ServerSetup ctf() {
        ServerSetup setup;
        setup.quakeProtocol = true;
        setup.hostname = "DP Flags";
        setup.game.modification = "ctf";
        setup.arguments = {"-game", "ctf"};
        return setup;
    }
    // These initialisers may call locked() although it is declared further down, since they see
    // the whole class.
    RunningServer darkPlaces{arena()};
    RunningServer quakeSpasm{coop()};
    RunningServer netQuakeProtocol{ctf()};
    Quake2ServerStandin quake2{locked()};

    // The needpass entry gives the row its lock icon and makes a join ask for a password.
    static Quake2ServerSetup locked() {
        Quake2ServerSetup setup;
        setup.info.emplace_back("needpass", "1");
        return setup;
    }
};

std::string Address(uint16_t port) {
    return "127.0.0.1:" + std::to_string(port);
}

// An IPv4 address of this machine's own other than loopback, if it has one.
std::optional<std::string> OwnNetworkAddress() {
    // The first match is enough. Loopback is passed over because the test that uses this needs an
    // address other than 127.0.0.1.
    for (const NetAddress& address : PosixDatagrams().interfaces().addresses) {
        if (address.isV4() && !IsLoopback(address)) {
            return FormatHost(address);
        }
    }
    return std::nullopt;
}

// The program over a Quake folder of its own (the stand-in game, id1 with the map start and
// the modification arena), its LAN.DEF naming the servers' ports and its favourites the Quake
// II one; the Servers window opened with Ctrl+F.
class ServersWindowTest : public ProgramTest {
  protected:
    // Servers are started once for the suite because the tests only read from them; a test that
    // has to stop a server starts its own.
    static void SetUpTestSuite() { servers = std::make_unique<Servers>(); }
    static void TearDownTestSuite() { servers.reset(); }

    void SetUp() override {
        quake = folder.at("games/quake");
        std::filesystem::create_directories(quake);
        LayOutGameFolder(quake, {{"start"}, "arena", {"arenadm"}});
        ASSERT_TRUE(InstallStandinGame(quake, "quake"));
        PutFile(folder.at("SETTINGS.DEF"), quake + "/quake\r\n" + folder.path() +
                                               "\r\n 1 \r\n 1 \r\n 0 \r\n/nowhere/quake2\r\n 0 "
                                               "\r\nCommandline.txt\r\n");
        // The leading number tells the games apart: 1 for these Quake servers, 2 for the Quake II
        // favourite below.
        PutFile(folder.at("LAN.DEF"), "1 " + port(servers->darkPlaces) + "\r\n1 " +
                                          port(servers->quakeSpasm) + "\r\n1 " +
                                          port(servers->netQuakeProtocol) + "\r\n");
        PutFile(folder.at("MASTERS.DEF"), "");
        PutFile(folder.at("FAVOURITES.DEF"),
                "2 127.0.0.1:" + std::to_string(servers->quake2.address().port) + "\r\n");
        launcher.load();
        ASSERT_TRUE(ShowAndActivate(forms.Fragdeck, main));
        // The LAN search goes to this machine alone, never to the network the tests run on.
        finder.model().setLanAddresses({NetAddress::V4(127, 255, 255, 255, 0)});
        // Opening the window starts the search by itself, so the addresses above have to be set
        // before this key is sent. The main window must be active for its shortcut to work.
        QTest::keyClick(&main, Qt::Key_F, Qt::ControlModifier);
        window = finder.window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        table = window->findChild<QTableView*>(QStringLiteral("servers"));
        filter = window->findChild<QLineEdit*>(QStringLiteral("filter"));
        ASSERT_NE(table, nullptr);
        ASSERT_NE(filter, nullptr);
        // Both conditions are needed: the fourth name can appear while a refresh is still running,
        // and later tests wait for refreshes of their own.
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return names().size() == 4 && !finder.model().refreshing(); },
                            kWaitMilliseconds))
            << names().size();
    }

    static std::string port(const RunningServer& server) { return std::to_string(server.port()); }

    // Reads through the table's model, so a row number means the row as now shown and may change
    // with the filter or the order.
    std::string cell(int row, ServerColumn column, int role = Qt::DisplayRole) const {
        return table->model()
            ->index(row, static_cast<int>(column))
            .data(role)
            .toString()
            .toStdString();
    }
    // A tool tip as it reads when drawn.
    std::string toolTip(int row, ServerColumn column) const {
        // The tip is HTML; passing it through a document turns tags and entities into the plain
        // text a test can compare.
        QTextDocument drawn;
        drawn.setHtml(QString::fromStdString(cell(row, column, Qt::ToolTipRole)));
        return drawn.toPlainText().toStdString();
    }
    // The names of the servers shown that have answered, top to bottom.
    std::vector<std::string> names() const {
        // Rows without a name are left out, so this list can be shorter than the model's row
        // count.
        std::vector<std::string> shown;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            if (!cell(row, ServerColumn::Name).empty()) {
                shown.push_back(cell(row, ServerColumn::Name));
            }
        }
        return shown;
    }
    // ADD_FAILURE records the failure but does not end the test, so a caller that goes on to use
    // the row should check for -1 first.
    int rowNamed(const std::string& name) const {
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            if (cell(row, ServerColumn::Name) == name) {
                return row;
            }
        }
        ADD_FAILURE() << name << " is not shown";
        return -1;
    }
    // Unlike rowNamed, this records no failure, so it can be asked again and again while waiting
    // for a server to appear.
    bool shows(const std::string& name) const {
        const std::vector<std::string> shown = names();
        return std::find(shown.begin(), shown.end(), name) != shown.end();
    }
    // Returns at once if nothing is being refreshed, so call it only after the refresh has begun.
    // A failed ASSERT here leaves this helper, not the calling test.
    void waitForRefresh() {
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return !finder.model().refreshing(); }, kWaitMilliseconds));
    }
    // The names are read straight after the text is set, with no wait, and the text stays in the
    // box until it is changed or cleared.
    std::vector<std::string> namesFound(const QString& text) {
        filter->setText(text);
        return names();
    }
    void check(const char* name, bool on) {
        window->findChild<QCheckBox*>(QLatin1String(name))->setChecked(on);
    }
    QPushButton* button(const char* name) const {
        return window->findChild<QPushButton*>(QLatin1String(name));
    }

    static std::unique_ptr<Servers> servers;
    std::string quake;
    gui::FormWindow& main = view.window("Fragdeck");
    // Declared before the finder, which is given a reference to it and must be destroyed first.
    PosixDatagrams datagrams;
    gui::FindServers finder{forms, launcher.services(), launcher.maps(), datagrams, view};
    // SetUp fills these three pointers once the window is open; the fixture does not own what they
    // point to.
    gui::ServersWindow* window = nullptr;
    QTableView* table = nullptr;
    QLineEdit* filter = nullptr;
};

std::unique_ptr<Servers> ServersWindowTest::servers;

TEST_F(ServersWindowTest, TheListShowsEachKindAndTheFiltersFindPlayersAndHideWhatTheyShould) {
    // The players column reads people, plus bots, out of the limit: "0+1/8" is one bot and nobody
    // else, "2+0/8" two people.
    const struct {
        const char* name;
        std::string address;
        const char* game;
        const char* modification;
        const char* map;
        const char* players;
    } rows[] = {
        {"DP Arena", Address(servers->darkPlaces.port()), "Quake", "arena", "start", "0+1/8"},
        {"QS Coop", Address(servers->quakeSpasm.port()), "Quake", "", "qsmap", "0+0/8"},
        {"DP Flags", Address(servers->netQuakeProtocol.port()), "Quake", "ctf", "start", "0+0/8"},
        {"Q2 Stand-in", Address(servers->quake2.address().port), "Quake II", "", "q2dm1", "2+0/8"},
    };
    for (const auto& r : rows) {
        const int row = rowNamed(r.name);
        ASSERT_GE(row, 0);
        EXPECT_EQ(cell(row, ServerColumn::Address), r.address) << r.name;
        EXPECT_EQ(cell(row, ServerColumn::Game), r.game) << r.name;
        EXPECT_EQ(cell(row, ServerColumn::Modification), r.modification) << r.name;
        EXPECT_EQ(cell(row, ServerColumn::Map), r.map) << r.name;
        EXPECT_EQ(cell(row, ServerColumn::Players), r.players) << r.name;
        EXPECT_EQ(cell(row, ServerColumn::State), "answered") << r.name;
    }
    // What is missing here, each in its row's tool tip.
    EXPECT_EQ(toolTip(rowNamed("QS Coop"), ServerColumn::Map), "The map qsmap is not in id1.");
    // The fixture's folder has the modification arena but not ctf, so this row gets a tip with the
    // full path, while DP Arena, whose map and modification are both there, gets none.
    EXPECT_EQ(toolTip(rowNamed("DP Flags"), ServerColumn::Name),
              "The modification ctf is not in " + quake + ".");
    EXPECT_EQ(toolTip(rowNamed("DP Arena"), ServerColumn::Name), "");
    const QModelIndex lock =
        table->model()->index(rowNamed("Q2 Stand-in"), static_cast<int>(ServerColumn::Lock));
    EXPECT_FALSE(lock.data(Qt::DecorationRole).isNull());

    // A friend found by name on both games' servers, and by a map.
    EXPECT_EQ(namesFound(QStringLiteral("test bot")), std::vector<std::string>{"DP Arena"});
    // Player names are searched as well as server names, and case does not matter.
    EXPECT_EQ(namesFound(QStringLiteral("GRUNT")), std::vector<std::string>{"Q2 Stand-in"});
    EXPECT_EQ(namesFound(QStringLiteral("qsmap")), std::vector<std::string>{"QS Coop"});
    EXPECT_TRUE(namesFound(QStringLiteral("nobody here")).empty());
    // The text is cleared, and each box below is unchecked again before the next, so that every
    // filter is seen on its own.
    filter->clear();

    // A bot alone leaves a server empty.
    check("hideEmpty", true);
    EXPECT_EQ(names(), std::vector<std::string>{"Q2 Stand-in"});
    check("hideEmpty", false);
    check("mapInstalled", true);
    // DP Flags is hidden too, although its map start is in id1: its modification ctf is missing,
    // and that counts as well.
    EXPECT_EQ(names(), std::vector<std::string>{"DP Arena"});
    check("mapInstalled", false);
    check("thisGameOnly", true);
    // Quake is the game chosen here, so its three servers stay and the Quake II one goes.
    EXPECT_EQ(names().size(), 3u);
}

TEST_F(ServersWindowTest, EnterJoinsTheSelectedServerSwitchingTheGameAndTheModification) {
    // Starting from Quake II makes the join switch the game back, which the check that GAME is 1
    // confirms.
    forms.Fragdeck.control("M_Quake2").click();
    QTest::keyClicks(filter, QStringLiteral("arena"));
    ASSERT_EQ(names(), std::vector<std::string>{"DP Arena"});
    // The filter has left a single row, and Enter in the text box joins it without a click in the
    // list.
    QTest::keyClick(filter, Qt::Key_Return);

    // The game is a process of its own, so its record has to be waited for.
    const std::optional<StandinRecord> game = WaitForStandinRecord(quake);
    ASSERT_TRUE(game.has_value());
    const std::string address = Address(servers->darkPlaces.port());
    EXPECT_NE(game->script.find("connect \"" + address + "\""), std::string::npos) << game->script;
    // A map line would start a game on this machine instead of only joining the other one.
    EXPECT_EQ(game->script.find("map "), std::string::npos);
    EXPECT_EQ(game->argv, (std::vector<std::string>{"quake", "-game", "arena", "-winmem", "8",
                                                    "+exec", "FD.cfg"}));
    EXPECT_EQ(forms.Fragdeck.GAME, 1);
    EXPECT_EQ(forms.Fragdeck.control("mod").text(), "arena");
    // As after Run: Close Fragdeck when Quake is launched, saving the server history.
    EXPECT_EQ(doubles.quit.calls, 1);
    const std::optional<std::vector<std::string>> history =
        files.readLines(folder.at("SERVLIST.DEF"));
    ASSERT_TRUE(history.has_value());
    // The address joined stands first in the history.
    EXPECT_EQ(*history, (std::vector<std::string>{address, "None"}));
    EXPECT_TRUE(doubles.dialogs.messages.empty());
}

TEST_F(ServersWindowTest, AJoinRefusedForTheModificationOrByRunChangesNothingItShouldNot) {
    filter->setText(QStringLiteral("flags"));
    ASSERT_EQ(names(), std::vector<std::string>{"DP Flags"});
    button("join")->click();
    EXPECT_EQ(doubles.dialogs.messages,
              std::vector<std::string>{"The modification ctf is not in " + quake + "."});
    // The refusal comes before anything is written or started: there is no script, no record from
    // the game, and the mpgame control keeps its value.
    EXPECT_FALSE(files.fileExists(quake + "/id1/FD.cfg"));
    EXPECT_FALSE(files.fileExists(quake + "/standin-record.txt"));
    EXPECT_EQ(forms.Fragdeck.control("mpgame").value(), 0);
    button("copyAddress")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              Address(servers->netQuakeProtocol.port()));

    // The Quake II server asks for its password; Run then refuses a game that is not there.
    filter->setText(QStringLiteral("stand-in"));
    // Queued before the click, because the password is asked for while the click is being handled.
    doubles.dialogs.answerNextText(std::string("hunter2"));
    button("join")->click();
    ASSERT_EQ(doubles.dialogs.textRequests.size(), 1u);
    EXPECT_EQ(doubles.dialogs.textRequests[0].prompt, "Password for Q2 Stand-in:");
    // Only the last message is compared, as the refusal of the first join is still in the list.
    EXPECT_EQ(doubles.dialogs.messages.back(),
              "The in Settings specified .exe was not found.\r\n/nowhere/quake2");
    // The refusal comes late this time: the game has been switched and the password filled in by
    // then, and both stay.
    EXPECT_EQ(forms.Fragdeck.GAME, 2);
    EXPECT_EQ(forms.Fragdeck.control("con_pass").text(), "hunter2");
    EXPECT_EQ(doubles.quit.calls, 0);
}

TEST_F(ServersWindowTest, TheKeysOfTheWindow) {
    // Up and Down in the text box move the list's selection.
    const auto selectedRow = [this] { return table->selectionModel()->currentIndex().row(); };
    table->selectRow(0);
    QTest::keyClick(filter, Qt::Key_Down);
    EXPECT_EQ(selectedRow(), 1);
    // With four rows the list is shorter than a page, so Page Down from row 1 stops at the last
    // row, 3, and Up then gives 2.
    QTest::keyClick(filter, Qt::Key_PageDown);
    EXPECT_EQ(selectedRow(), 3);
    QTest::keyClick(filter, Qt::Key_Up);
    EXPECT_EQ(selectedRow(), 2);

    // Enter does nothing when no row is selected.
    filter->setText(QStringLiteral("no such server"));
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_TRUE(doubles.dialogs.messages.empty());
    EXPECT_TRUE(doubles.dialogs.textRequests.empty());

    // Delete, in the list, takes the selected favourite out of the favourites.
    filter->setText(QStringLiteral("grunt"));
    // The key has to reach the list; in the text box Delete would edit the text instead.
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Delete);
    // The only favourite is gone, but the file remains, empty: a file that could not be read would
    // give no value rather than an empty string.
    EXPECT_EQ(files.readBytes(folder.at("FAVOURITES.DEF")), std::string());
    auto* sources = window->findChild<QListWidget*>(QStringLiteral("sources"));
    sources->setCurrentRow(static_cast<int>(SourceItem::Favourites));
    // The filter is cleared before the names are read, so the empty list is due to the missing
    // favourite and not to the text.
    filter->clear();
    EXPECT_TRUE(names().empty());
    sources->setCurrentRow(static_cast<int>(SourceItem::All));

    // F5 refreshes what is shown; Esc closes the window and keeps its filters.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !finder.model().refreshing(); }, kWaitMilliseconds))
        << "the details asked as the selection moved";
    // Nothing may be refreshing before this key, or the wait below could be met by an earlier
    // refresh.
    QTest::keyClick(window, Qt::Key_F5);
    // A button's shortcut clicks it once it has shown itself pressed.
    EXPECT_TRUE(QTest::qWaitFor([this] { return finder.model().refreshing(); }, 1000));
    filter->setText(QStringLiteral("dp"));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    // The first line of the file is the filter text, here the one typed just before Esc.
    EXPECT_EQ(files.readBytes(folder.at("FILTERS.DEF")),
              std::string("dp\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n"));
    // Closing the window also ends the refresh that F5 began.
    EXPECT_FALSE(finder.model().refreshing());
}

TEST_F(ServersWindowTest, AServerBoundToAnAddressOfThisMachineIsJoinedAndCopiedThere) {
    const std::optional<std::string> own = OwnNetworkAddress();
    if (!own) {
        GTEST_SKIP() << "this machine has no address but loopback";
    }
    ServerSetup setup;
    setup.hostname = "DP Bound";
    setup.address = *own;
    RunningServer bound(setup);
    const std::string where = *own + ":" + port(bound);
    doubles.dialogs.answerNextText(where);
    button("addServer")->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return shows("DP Bound"); }, kWaitMilliseconds));
    filter->setText(QStringLiteral("bound"));
    ASSERT_EQ(names(), std::vector<std::string>{"DP Bound"});
    // The row shows the loopback form, while the copy and the connect line below must carry the
    // address the server is bound to.
    EXPECT_EQ(cell(0, ServerColumn::Address), Address(bound.port())) << "one of this machine's";
    button("copyAddress")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), where);

    QTest::keyClick(filter, Qt::Key_Return);
    const std::optional<StandinRecord> game = WaitForStandinRecord(quake);
    ASSERT_TRUE(game.has_value());
    EXPECT_NE(game->script.find("connect \"" + where + "\""), std::string::npos) << game->script;
}

TEST_F(ServersWindowTest, AServerThatStopsLeavesTheTableThroughItsSignalsAndTheSelectionWithIt) {
    // The tester watches the model's signals from here on and aborts at the first one that breaks
    // the rules for models.
    QAbstractItemModelTester tester(table->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    ServerSetup setup;
    setup.hostname = "DP Leaving";
    // Held by pointer so that the test can stop the server midway.
    auto leaving = std::make_unique<RunningServer>(setup);
    // The port is appended to the three already listed, and the refresh below picks it up from the
    // file.
    PutFile(folder.at("LAN.DEF"),
            files.readBytes(folder.at("LAN.DEF")).value_or("") + "1 " + port(*leaving) + "\r\n");
    auto* sources = window->findChild<QListWidget*>(QStringLiteral("sources"));
    // With the LAN source chosen the Quake II favourite is not listed, which is why three rows are
    // expected at the end.
    sources->setCurrentRow(static_cast<int>(SourceItem::Lan));
    button("refresh")->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return shows("DP Leaving"); }, kWaitMilliseconds));
    table->selectRow(rowNamed("DP Leaving"));
    ASSERT_TRUE(finder.model().selected().has_value());

    // The spies are set up after the server has appeared, so they count only what its leaving
    // causes.
    QSignalSpy removed(table->model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(table->model(), &QAbstractItemModel::modelReset);
    leaving.reset();
    button("refresh")->click();
    waitForRefresh();
    // The row count is checked as well as the names, since names() would pass over a row left
    // without a name.
    EXPECT_EQ(table->model()->rowCount(), 3) << "no empty row left behind";
    std::vector<std::string> left = names();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"DP Arena", "DP Flags", "QS Coop"}));
    // One removal and no reset means the row was taken out by itself; a reset would make the view
    // drop its selection whichever row was selected.
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    // The finder's model and the table each keep a selection, and both must let go of the row that
    // left.
    EXPECT_FALSE(finder.model().selected().has_value());
    EXPECT_FALSE(table->selectionModel()->hasSelection());
}

}  // namespace
}  // namespace fd::test
