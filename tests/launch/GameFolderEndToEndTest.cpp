#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include <string>
#include <vector>

#include "LaunchSetup.h"
#include "launch/RunGame.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcesses.h"
#include "support/Doubles.h"
#include "support/OrdinaryUser.h"
#include "support/StandinGame.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

using Words = std::vector<std::string>;

// Where the stand-in engine lies and which folder the settings name as the game folder, each
// relative to a fresh temporary folder; the game's files are in "game folder" below it.
struct Layout {
    const char* what;
    // Selects the whole set of names together: quake2, baseq2, Quake2dir and Quake2GameDir when
    // true, otherwise quake, id1, QuakeDir and QuakeGameDir.
    bool quake2;
    std::string engineFolder;
    std::string gameFolderSetting;  // "" leaves the setting empty
    // The word "<game>" stands for the absolute path of "game folder", which is known only once
    // the temporary folder exists.
    Words leading;                  // what the engine gets before the command line's words
};

// A launch of a listen server with extra parameters long enough to be cut, on real folders
// with the stand-in game.
class RealLayout {
  public:
    explicit RealLayout(const Layout& layout) : layout_(layout) {
        const char* base = layout.quake2 ? "baseq2" : "id1";
        ::mkdir(root_.at("engines").c_str(), 0755);
        ::mkdir(root_.at("game folder").c_str(), 0755);
        ::mkdir(root_.at("game folder/" + std::string(base)).c_str(), 0755);
        ::mkdir(root_.at("config").c_str(), 0755);
        const std::string name = layout.quake2 ? "quake2" : "quake";
        engine_ = root_.at(layout.engineFolder + "/" + name);
        InstallStandinGame(root_.at(layout.engineFolder), name);
        forms.Settings.control(layout.quake2 ? "Quake2dir" : "QuakeDir").setText(engine_);
        if (!layout.gameFolderSetting.empty()) {
            forms.Settings.control(layout.quake2 ? "Quake2GameDir" : "QuakeGameDir")
                .setText(root_.at(layout.gameFolderSetting));
        }
        forms.Settings.control("fd_cfgs").setText(root_.at("config"));
        forms.Settings.control("commandline").setValue(1);
        LaunchSetup setup = layout.quake2 ? LaunchSetup().quake2() : LaunchSetup();
        // The 120 letters push the line past the 123-byte limit, so a launch that gets as far as
        // starting the game also goes through the cut and its message.
        setup.spawnServer().text("playernum", "8").text("misc", std::string(120, 'm'));
        setup.applyTo(forms);
    }

    bool run() { return RunGame(forms, doubles.servicesWith(files, processes)); }
    std::string at(const std::string& relative) const { return root_.at(relative); }
    const std::string& engine() const { return engine_; }
    const Layout& layout() const { return layout_; }

    Forms forms;
    TestServices doubles;

  private:
    const Layout layout_;
    TempFolder root_;
    // Declared after root_ and therefore destroyed before it: the saved directory is dealt with
    // while the temporary folder object still exists.
    KeepCurrentDirectory keep_;
    std::string engine_;
    PosixFileSystem files;
    PosixProcesses processes;
};

TEST(GameFolderEndToEnd, EachLayoutStartsTheGameInItsFolderWithItsScript) {
    const std::vector<Layout> layouts = {
        {"engine in the game folder, setting empty", false, "game folder", "", {}},
        {"engine in the game folder, setting naming it", false, "game folder", "game folder/", {}},
        {"engine elsewhere", false, "engines", "game folder", {"-basedir", "<game>"}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        RealLayout game(layout);
        ASSERT_TRUE(game.run()) << testing::PrintToString(game.doubles.dialogs.messages);
        const auto record = WaitForStandinRecord(game.at("game folder"));
        ASSERT_TRUE(record.has_value());
        Words leading = layout.leading;
        // Works on a copy of the table's words, since each round has its own temporary folder and
        // so its own path to fill in.
        for (std::string& word : leading) {
            word = word == "<game>" ? game.at("game folder") : word;
        }
        const Words argv = record->argv;
        // Guards the iterator arithmetic below: argv[0] is the program's name, and the leading
        // words follow it.
        ASSERT_GE(argv.size(), 1 + leading.size());
        EXPECT_EQ(Words(argv.begin() + 1, argv.begin() + 1 + leading.size()), leading);
        // The rest is the command line cut at 123 bytes, as without the game folder argument.
        const std::string start = "quake -winmem 8 -listen 8 ";
        // The start is 26 bytes long, so 97 of the 120 letters fit within 123 bytes. The script
        // switch is whole because it is added after the cut.
        EXPECT_EQ(Words(argv.begin() + 1 + leading.size(), argv.end()),
                  (Words{"-winmem", "8", "-listen", "8", std::string(123 - start.size(), 'm'),
                         "+exec", "FD.cfg"}));
        EXPECT_EQ(record->workingDirectory, game.at("game folder"));
        EXPECT_EQ(record->scriptPath, "id1/FD.cfg");
        EXPECT_NE(record->script.find("deathmatch 1\r\n"), std::string::npos);
        // The file keeps the uncut line, with all 120 letters and no script switch.
        EXPECT_EQ(ReadWhole(game.at("config/Commandline.txt")),
                  start + std::string(120, 'm') + "\r\n");
        ASSERT_EQ(game.doubles.dialogs.messages.size(), 1u) << "the cut's message";
        EXPECT_NE(game.doubles.dialogs.messages[0].find("\r\n" + start + "mmm"), std::string::npos);
    }
}

// Quake II's engines take their base folder only as a variable, whose value must be a plain
// word: "game folder" holds a blank, so this one is named without.
TEST(GameFolderEndToEnd, QuakeIIElsewhereGetsItsBaseFolderAsAVariable) {
    // The constructor makes only "game folder", so q2 and its baseq2 are added afterwards; they
    // need to exist by the time run() looks for them.
    RealLayout game({"Quake II engine elsewhere", true, "engines", "q2", {}});
    ::mkdir(game.at("q2").c_str(), 0755);
    ::mkdir(game.at("q2/baseq2").c_str(), 0755);
    ASSERT_TRUE(game.run()) << testing::PrintToString(game.doubles.dialogs.messages);
    const auto record = WaitForStandinRecord(game.at("q2"));
    ASSERT_TRUE(record.has_value());
    ASSERT_GE(record->argv.size(), 6u);
    EXPECT_EQ(Words(record->argv.begin(), record->argv.begin() + 6),
              (Words{"quake2", "+set", "basedir", game.at("q2"), "+maxclients", "8"}));
    EXPECT_EQ(record->workingDirectory, game.at("q2"));
    EXPECT_EQ(record->scriptPath, "baseq2/FD.cfg");
}

TEST(GameFolderEndToEnd, AFolderWithoutIdOneOrThatCannotBeWrittenStopsTheLaunch) {
    RealLayout missing({"no id1", false, "engines", "engines", {}});
    EXPECT_FALSE(missing.run());
    EXPECT_EQ(missing.doubles.dialogs.messages,
              Words{"The folder " + missing.at("engines") +
                    " holds no id1 folder: choose the folder the game is installed in."});
    // A refusal has to come before any write: no id1 folder or script appears beside the engine,
    // and no Commandline.txt in config although that option is on.
    EXPECT_EQ(SortedEntries(missing.at("engines")), Words{"quake"});
    EXPECT_EQ(SortedEntries(missing.at("config")), Words{});

    RealLayout readOnly({"read-only id1", false, "engines", "game folder", {}});
    ASSERT_EQ(::chmod(readOnly.at("game folder/id1").c_str(), 0555), 0);
    // Mode bits do not hold back the superuser, so the launch runs as an ordinary user; otherwise
    // 0555 would stop nothing when the tests run as root. The callback packs result and last
    // message into one string.
    const std::string outcome = AsOrdinaryUser(readOnly.at(""), [&readOnly] {
        const bool launched = readOnly.run();
        const auto& messages = readOnly.doubles.dialogs.messages;
        return std::string(launched ? "launched" : "stopped") + "|" +
               (messages.empty() ? "" : messages.back());
    });
    EXPECT_EQ(outcome, "stopped|Could not write the start-up script " +
                           readOnly.at("game folder/id1/FD.cfg") + ": the game reads FD.cfg from " +
                           readOnly.at("game folder/id1") + ", which cannot be written.");
    EXPECT_EQ(SortedEntries(readOnly.at("game folder/id1")), Words{});
    // Absence can only be shown by waiting the time out, hence a short limit of its own.
    EXPECT_FALSE(WaitForStandinRecord(readOnly.at("game folder"), std::chrono::milliseconds(200)));
}

}  // namespace
}  // namespace fd::test
