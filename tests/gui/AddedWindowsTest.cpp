/*
 * Drives the map chooser and the command line preview through real key presses and mouse clicks,
 * then checks the forms, the files on disk and the arguments a started game records. The fixture
 * fills a Quake folder and loads the launcher, each test opens a dialog with a Ctrl shortcut on
 * the main window, and the outcome is read back from the same forms the dialogs work on. The
 * preview tests read the dialog first and press Run afterwards, so that the promise can be
 * compared with the deed. A last test, without the fixture, checks the arithmetic of a window's
 * first size.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractItemModel>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <sstream>

#include "GuiTestSupport.h"
#include "ProgramFixture.h"
#include "gui/AddedWindows.h"
#include "gui/WindowSize.h"
#include "support/GameFiles.h"
#include "support/StandinGame.h"

namespace fd::test {
namespace {

// The program with the Game menu's added windows, over a Quake folder whose maps live in
// packs and loose files.
class AddedWindowsTest : public ProgramTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(InstallStandinGame(folder.path(), "quake"));
        ASSERT_EQ(::mkdir(folder.at("id1").c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(folder.at("id1/maps").c_str(), 0755), 0);
        // Three maps go into a pack and one lies loose, and "slipgate" stands in a title of each
        // kind, in different case, so one filter text has to find both.
        PutFile(folder.at("id1/pak0.pak"),
                Pack({{"maps/start.bsp", QuakeMap(World("Introduction"))},
                      {"maps/e1m1.bsp", QuakeMap(World("the Slipgate Complex"))},
                      {"maps/e1m2.bsp", QuakeMap(World("Castle of the Damned"))}}));
        PutFile(folder.at("id1/maps/mine.bsp"), QuakeMap(World("My own slipgate")));
        PutFile(folder.at("SETTINGS.DEF"), folder.at("quake") + "\r\n" + folder.path() +
                                               "\r\n 0 \r\n 1 \r\n 0 \r\n" + folder.at("quake2") +
                                               "\r\n 0 \r\nCommandline.txt\r\n");
        // The folder and SETTINGS.DEF must be complete before this call, and the main window must
        // be active before a test sends it a shortcut.
        launcher.load();
        ASSERT_TRUE(ShowAndActivate(forms.Fragdeck, main));
    }

    // Presses Ctrl and the key on the main window and returns the visible dialog of that object
    // name, or nullptr if none opened, so callers assert on the result before using it.
    QDialog* openFromMenu(Qt::Key key, const char* name) {
        main.activateWindow();
        // A shortcut needs its window active, and a dialog opened earlier may have taken that
        // away. EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
        QTest::keyClick(&main, key, Qt::ControlModifier);
        // A window closed before may wait for its deletion still.
        for (QDialog* dialog : main.findChildren<QDialog*>(QLatin1String(name))) {
            if (dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }

    gui::FormWindow& main = view.window("Fragdeck");
    // Built with the fixture, before SetUp fills the folder and calls load(), so the windows
    // cannot have taken their map list at construction.
    gui::AddedWindows added{forms, launcher.services(), launcher.maps(), view};
};

// Reads one column in the model's own row order, so the model of a table gives the rows as
// filtered and sorted at that moment.
std::vector<std::string> RowsOf(const QAbstractItemModel& model, int column) {
    std::vector<std::string> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        rows.push_back(model.index(row, column).data().toString().toStdString());
    }
    return rows;
}

// Gives the first column of the selected row. The result is empty when no row is selected and also
// when several are.
std::string SelectedName(const QTableView& table) {
    const QModelIndexList rows = table.selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.front().data().toString().toStdString() : "";
}

TEST_F(AddedWindowsTest, ChooseMapFiltersByTitleAndPutsTheChosenMapIntoStartWithMap) {
    QDialog* dialog = openFromMenu(Qt::Key_M, "MapChooser");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    auto* table = dialog->findChild<QTableView*>();
    auto* filter = dialog->findChild<QLineEdit*>();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(RowsOf(*table->model(), 0),
              (std::vector<std::string>{"e1m1", "e1m2", "mine", "start"}));

    // Matches "the Slipgate Complex" and "My own slipgate" whatever the case, and neither map's
    // name, so the titles must be searched.
    QTest::keyClicks(filter, "SLIPGATE");
    EXPECT_EQ(RowsOf(*table->model(), 0), (std::vector<std::string>{"e1m1", "mine"}));
    EXPECT_EQ(RowsOf(*table->model(), 2),
              (std::vector<std::string>{"id1/pak0.pak", "id1/maps/mine.bsp"}));
    // By place, "id1/maps/mine.bsp" comes before "id1/pak0.pak", which swaps the two rows and
    // moves the selected e1m1 from row 0 to row 1.
    table->sortByColumn(2, Qt::AscendingOrder);
    EXPECT_EQ(RowsOf(*table->model(), 0), (std::vector<std::string>{"mine", "e1m1"}));
    // The selected map stays selected in its new place.
    EXPECT_EQ(SelectedName(*table), "e1m1");
    EXPECT_EQ(table->selectionModel()->selectedRows().front().row(), 1);
    // The keys add to the text already there, making "SLIPGATE complex", which leaves e1m1 alone.
    QTest::keyClicks(filter, " complex");
    ASSERT_EQ(RowsOf(*table->model(), 1), std::vector<std::string>{"the Slipgate Complex"});

    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    // The form's model and the combo box on the screen are checked separately, since a choice has
    // to reach both.
    EXPECT_EQ(forms.Fragdeck.control("level").text(), "e1m1");
    EXPECT_EQ(WidgetOf<QComboBox>(main, "level")->currentText(), QStringLiteral("e1m1"));
}

TEST_F(AddedWindowsTest, ADoubleClickChoosesAndCancelLeavesTheMapAsItWas) {
    QDialog* dialog = openFromMenu(Qt::Key_M, "MapChooser");
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_EQ(forms.Fragdeck.control("level").text(), "None");

    dialog = openFromMenu(Qt::Key_M, "MapChooser");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    auto* table = dialog->findChild<QTableView*>();
    QTest::keyClicks(dialog->findChild<QLineEdit*>(), "castle");
    // One row left means that row 0 below is sure to be e1m2.
    ASSERT_EQ(table->model()->rowCount(), 1);
    // visualRect counts from the viewport's corner, so the mouse events must go to the viewport
    // and not to the table itself.
    const QRect cell = table->visualRect(table->model()->index(0, 1));
    // The view takes a double click on the cell its press went to.
    QTest::mousePress(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(forms.Fragdeck.control("level").text(), "e1m2");
}

TEST_F(AddedWindowsTest, TheArrowAndPageKeysMoveTheSelectionWhileTheFilterHasTheFocus) {
    QDialog* dialog = openFromMenu(Qt::Key_M, "MapChooser");
    ASSERT_NE(dialog, nullptr);
    auto* table = dialog->findChild<QTableView*>();
    auto* filter = dialog->findChild<QLineEdit*>();
    // The offscreen platform does not activate a window it shows.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([filter] { return filter->hasFocus(); }));
    EXPECT_EQ(SelectedName(*table), "e1m1");
    // Each step starts from the row the step before left, in the order e1m1, e1m2, mine, start.
    // All four rows fit on a page, so Page Down goes from e1m2 to the last and Page Up back to the
    // first.
    const std::vector<std::pair<Qt::Key, const char*>> steps = {
        {Qt::Key_Down, "e1m2"},      {Qt::Key_Down, "mine"},   {Qt::Key_Up, "e1m2"},
        {Qt::Key_PageDown, "start"}, {Qt::Key_PageUp, "e1m1"}, {Qt::Key_Down, "e1m2"},
    };
    for (const auto& [key, selected] : steps) {
        QTest::keyClick(filter, key);
        EXPECT_EQ(SelectedName(*table), selected) << QTest::toString(key);
        // The focus has to stay in the filter, or the next letters typed would no longer narrow
        // the list.
        EXPECT_TRUE(filter->hasFocus());
    }

    // A new text selects its first row, though the row selected before still matches.
    QTest::keyClicks(filter, "e");
    // "start" drops out because neither its name nor its title "Introduction" holds an e. The
    // selection was on e1m2 before.
    EXPECT_EQ(RowsOf(*table->model(), 0), (std::vector<std::string>{"e1m1", "e1m2", "mine"}));
    EXPECT_EQ(SelectedName(*table), "e1m1");
    // With no row to take, Enter takes none.
    QTest::keyClicks(filter, "zzz");
    EXPECT_EQ(SelectedName(*table), "");
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(forms.Fragdeck.control("level").text(), "None");

    // Takes "zzz" off again and leaves "e", whose first row e1m1 is selected anew; Down then
    // reaches e1m2. Key_Enter is the keypad's key, where the tests above press Key_Return.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(filter, Qt::Key_Backspace);
    }
    QTest::keyClick(filter, Qt::Key_Down);
    QTest::keyClick(filter, Qt::Key_Enter);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(forms.Fragdeck.control("level").text(), "e1m2");
}

// Sets a file's time of last change, so a rewritten pack looks like the one read before.
void SetModified(const std::string& path, time_t seconds) {
    // The first entry is the time of last access and the second that of last change. Both get
    // whole seconds, so two calls with the same number leave equal times.
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Every map of a stock install lies in a pack.
TEST_F(AddedWindowsTest, RandomMapDrawsFromWhatChooseMapListsAndBothShareOneCatalogue) {
    // Four maps share the range from 0 to 1 in quarters: 0.3 * 4 = 1.2 takes index 1 and 0.9 * 4 =
    // 3.6 takes index 3. The order drawn from is the pack's own followed by the loose file, not
    // the sorted one Choose map shows.
    const std::vector<std::pair<double, const char*>> draws = {
        {0.0, "start"}, {0.3, "e1m1"}, {0.6, "e1m2"}, {0.9, "mine"}};
    for (const auto& [r, name] : draws) {
        doubles.random.numbers = {r};
        QTest::mouseClick(main.widgetFor("randommap"), Qt::LeftButton);
        EXPECT_EQ(forms.Fragdeck.control("level").text(), name) << r;
    }
    EXPECT_TRUE(doubles.dialogs.messages.empty());

    // The same size and time: what Random map read is what Choose map shows.
    SetModified(folder.at("id1/pak0.pak"), 1000);
    // This draw makes the program look at the pack while it bears the time 1000, before the
    // content changes beneath it.
    doubles.random.numbers = {0.0};
    QTest::mouseClick(main.widgetFor("randommap"), Qt::LeftButton);
    // "Rewritten!!!" has 12 characters like "Introduction", so the pack keeps its size. A title of
    // another length would make the file look changed and defeat the check.
    PutFile(folder.at("id1/pak0.pak"),
            Pack({{"maps/start.bsp", QuakeMap(World("Rewritten!!!"))},
                  {"maps/e1m1.bsp", QuakeMap(World("the Slipgate Complex"))},
                  {"maps/e1m2.bsp", QuakeMap(World("Castle of the Damned"))}}));
    SetModified(folder.at("id1/pak0.pak"), 1000);
    QDialog* dialog = openFromMenu(Qt::Key_M, "MapChooser");
    ASSERT_NE(dialog, nullptr);
    // Sorted by name, "start" is the last row. Its old title shows that the pack was not read a
    // second time.
    EXPECT_EQ(RowsOf(*dialog->findChild<QTableView*>()->model(), 1).back(), "Introduction");
}

// Splits at any run of blanks and knows no quotes, so it suits only lines whose arguments hold no
// blanks themselves.
std::vector<std::string> SplitAtBlanks(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> argv;
    for (std::string word; words >> word;) {
        argv.push_back(word);
    }
    return argv;
}

// A QPlainTextEdit gives its text back with bare line feeds, so a script from disk is brought to
// that form, without a final line end, before the two are compared.
std::string WithLineFeeds(const std::string& script) {
    std::string text;
    for (const std::string& line : SplitLines(script)) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

TEST_F(AddedWindowsTest, ShowCommandLineShowsWhatRunThenWritesAndChangesNothing) {
    forms.Fragdeck.control("level").setText("e1m1");
    forms.Fragdeck.control("mpgame").setValue(1);
    forms.Fragdeck.control("checkmulti").setChosen(true);
    forms.Fragdeck.control("listen").setChosen(true);
    // Both numbers lie outside what the game is given: 32 players become "-listen 16" and a time
    // limit of -5 becomes "timelimit 0" in the script.
    forms.Fragdeck.control("playernum").setText("32");
    forms.Fragdeck.control("timelimit").setText("-5");

    QDialog* dialog = openFromMenu(Qt::Key_L, "CommandLinePreview");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    auto* line = dialog->findChild<QPlainTextEdit*>(QStringLiteral("commandLine"));
    auto* script = dialog->findChild<QPlainTextEdit*>(QStringLiteral("script"));
    ASSERT_NE(line, nullptr);
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(line->isReadOnly());
    // The field for the whole line exists only if the line had to be cut, and this one is short.
    EXPECT_EQ(dialog->findChild<QPlainTextEdit*>(QStringLiteral("wholeLine")), nullptr);
    const std::string shownLine = line->toPlainText().toStdString();
    const std::string shownScript = script->toPlainText().toStdString();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("copy")), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), shownLine);
    QTest::keyClick(dialog, Qt::Key_Escape);
    // The preview shows the corrected numbers, but the boxes must keep what was typed, and FD.cfg
    // must not exist until Run writes it.
    EXPECT_EQ(forms.Fragdeck.control("playernum").text(), "32");
    EXPECT_EQ(forms.Fragdeck.control("timelimit").text(), "-5");
    EXPECT_FALSE(std::filesystem::exists(folder.at("id1/FD.cfg")));

    QTest::mouseClick(main.widgetFor("Runquake"), Qt::LeftButton);
    // The game runs as a process of its own, so its record of arguments and script has to be
    // waited for.
    const auto record = WaitForStandinRecord(folder.path());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(SplitAtBlanks(shownLine), record->argv);
    EXPECT_EQ(shownLine, "quake -winmem 8 -listen 16 +exec FD.cfg");
    EXPECT_EQ(shownScript, WithLineFeeds(ReadWhole(folder.at("id1/FD.cfg"))));
    EXPECT_NE(shownScript.find("\ntimelimit 0\n"), std::string::npos);
    EXPECT_EQ(record->script, ReadWhole(folder.at("id1/FD.cfg")));
}

TEST_F(AddedWindowsTest, ALongLineShowsCutAndWholeAsTheGameAndTheCommandLineFileGetIt) {
    forms.Settings.control("commandline").setValue(1);
    // With "quake -winmem 8 " (16 characters) and these 130, the whole line has 146. The game's
    // line keeps the first 123 and adds the 13 of " +exec FD.cfg", which makes 136, so the script
    // is still run although the text before it is cut.
    const std::string misc = "+set name " + std::string(120, 'p');
    forms.Fragdeck.control("misc").setText(misc);
    QDialog* dialog = openFromMenu(Qt::Key_L, "CommandLinePreview");
    ASSERT_NE(dialog, nullptr);
    auto* line = dialog->findChild<QPlainTextEdit*>(QStringLiteral("commandLine"));
    auto* whole = dialog->findChild<QPlainTextEdit*>(QStringLiteral("wholeLine"));
    ASSERT_NE(line, nullptr);
    ASSERT_NE(whole, nullptr);
    const std::string shownLine = line->toPlainText().toStdString();
    const std::string shownWhole = whole->toPlainText().toStdString();
    EXPECT_EQ(shownWhole, "quake -winmem 8 " + misc);
    EXPECT_EQ(shownLine, shownWhole.substr(0, 123) + " +exec FD.cfg");
    QTest::keyClick(dialog, Qt::Key_Escape);

    QTest::mouseClick(main.widgetFor("Runquake"), Qt::LeftButton);
    const auto record = WaitForStandinRecord(folder.path());
    ASSERT_TRUE(record.has_value());
    // The game gets the cut line, while the command line file gets the whole one, without "+exec
    // FD.cfg".
    EXPECT_EQ(SplitAtBlanks(shownLine), record->argv);
    EXPECT_EQ(ReadWhole(folder.at("Commandline.txt")), shownWhole + "\r\n");
}

TEST_F(AddedWindowsTest, ShowCommandLineTellsWhyRunWouldStop) {
    forms.Settings.control("QuakeDir").setText(folder.at("missing"));
    QDialog* dialog = openFromMenu(Qt::Key_L, "CommandLinePreview");
    ASSERT_NE(dialog, nullptr);
    auto* refusal = dialog->findChild<QLabel*>(QStringLiteral("refusal"));
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->text().toStdString(),
              "The in Settings specified .exe was not found.\r\n" + folder.at("missing"));
    // A refusal takes the place of the text fields, and it is told in the dialog itself, so no
    // message box may appear.
    EXPECT_EQ(dialog->findChild<QPlainTextEdit*>(), nullptr);
    EXPECT_TRUE(doubles.dialogs.messages.empty());
}

// A screen too small for the window, such as 1280 x 900 at scale 2, keeps its buttons on it.
TEST(WindowSizeTest, AWindowStartsWithinTheRoomItsScreenLeaves) {
    struct Case {
        QSize room;
        QSize first;
    };
    // Width and height are limited separately, to the room less 16 and less 48. A room of 640 x
    // 450 gives 624 x 402, while one of 600 x 1000 cuts the width to 584 and leaves the height at
    // 480.
    const Case cases[] = {
        {{1920, 1040}, {640, 480}},
        {{640, 450}, {624, 402}},
        {{600, 1000}, {584, 480}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gui::FirstWindowSize(QSize(640, 480), c.room), c.first) << c.room.width();
    }
}

}  // namespace
}  // namespace fd::test
