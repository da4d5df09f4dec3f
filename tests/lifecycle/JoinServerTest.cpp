/*
 * Joins servers through JoinServer on test doubles and compares the main window, the dialogs, the
 * started process and the written FD.cfg with what is expected. The fixture lays out a Quake and a
 * Quake II folder and loads the launcher, so a test begins with the settings already read.
 * JoinServer works on the launcher's own forms and services, and the doubles in t record what came
 * of it. It returns false when it turns a join down itself, and true once the join has gone on to
 * the run, even if the run then refuses to start the game.
 */
#include "ui/JoinServer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "lifecycle/Launcher.h"
#include "support/Doubles.h"

namespace fd {
namespace {

// Settings naming both games and C:\Games\Quake\Fragdeck; the window stays open after a launch.
const char* kSettings =
    "C:\\Games\\Quake\\Quake\r\nC:\\Games\\Quake\\Fragdeck\r\n 1 \r\n 0 \r\n 0 \r\n"
    "C:\\Games\\Quake2\\Quake2\r\n 0 \r\nCommandline.txt\r\n";

// What a join may change, to tell that a refused one changed nothing.
struct PanelState {
    // 1 is Quake and 2 is Quake II, the same numbers a ServerToJoin carries.
    int16_t game;
    int16_t multiplayer;
    bool connects;
    std::string connect;
    std::string mod;
    std::string password;
    // EXPECT_EQ compares states with this, so a field added to the struct but not here could
    // change unnoticed.
    bool operator==(const PanelState& other) const {
        return game == other.game && multiplayer == other.multiplayer &&
               connects == other.connects && connect == other.connect && mod == other.mod &&
               password == other.password;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in PanelState's namespace
// to be used when a comparison fails.
void PrintTo(const PanelState& s, std::ostream* out) {
    *out << "game " << s.game << ", mpgame " << s.multiplayer << ", connects " << s.connects
         << ", connect " << s.connect << ", mod " << s.mod << ", con_pass " << s.password;
}

class JoinServerTest : public testing::Test {
  protected:
    // The files and the current directory must be in place before load(), which reads SETTINGS.DEF
    // from that directory. Arena exists only under Quake and ctf only under Quake2, which the
    // tests for a missing modification rely on.
    JoinServerTest() {
        t.files.addFolder("C:\\Games\\Quake\\Fragdeck");
        t.files.setCurrentDirectory("C:\\Games\\Quake\\Fragdeck");
        t.files.addFile("C:\\Games\\Quake\\Fragdeck\\SETTINGS.DEF", kSettings);
        t.files.addFile("C:\\Games\\Quake\\Quake.exe");
        t.files.addFolder("C:\\Games\\Quake\\id1");
        t.files.addFolder("C:\\Games\\Quake\\Arena");
        t.files.addFile("C:\\Games\\Quake2\\Quake2.exe");
        t.files.addFolder("C:\\Games\\Quake2\\baseq2");
        t.files.addFolder("C:\\Games\\Quake2\\ctf");
        launcher.load();
    }

    // The braces fill PanelState by position, so the order here has to follow the order of its
    // fields.
    PanelState state() const {
        const MainForm& main = forms.Fragdeck;
        return {main.GAME,
                main.control("mpgame").value(),
                main.control("option_connect").chosen(),
                main.control("connect").text(),
                main.control("mod").text(),
                main.control("con_pass").text()};
    }

    // Members are built in this order: the launcher takes its services from t, and forms refers
    // into the launcher.
    test::TestServices t;
    Launcher launcher{t.services(), WindowsDefaultPaths()};
    Forms& forms = launcher.forms();
};

TEST_F(JoinServerTest, SetsTheGameTheConnectionTheModificationAndThePasswordThenRuns) {
    struct Case {
        const char* what;
        int16_t gameBefore;
        // Address, name, game, modification and whether a password is needed. An empty
        // modification sets the control to None, while std::nullopt leaves the one already chosen.
        ServerToJoin server;
        std::optional<std::string> typed;  // the password typed when asked
        PanelState after;
        const char* script;      // where Run wrote FD.cfg
        const char* scriptLine;  // a line it holds
        const char* commandLine;
        const char* notInScript;  // what must not reach the game
    };
    // The cases share one launcher and run in order. The third writes the same baseq2 FD.cfg as
    // the second, so it also shows that the password written there is gone. Folder names come out
    // as they are on disk: "arena" becomes Arena and "CTF" becomes ctf.
    const std::vector<Case> cases = {
        {"a DarkPlaces server with a modification, from Quake II",
         2,
         {"192.0.2.7:26001", "Arena Night", 1, "arena", false},
         std::nullopt,
         {1, 1, true, "192.0.2.7:26001", "Arena", "None"},
         "C:\\Games\\Quake\\id1\\FD.cfg",
         "connect \"192.0.2.7:26001\"",
         "Quake.exe -game Arena",
         "map "},
        {"a Quake II server with a password, from Quake",
         1,
         {"[2001:db8::5]:27910", "Strogg Base", 2, "", true},
         std::string("s3cret word"),
         {2, 1, true, "[2001:db8::5]:27910", "None", "s3cret word"},
         "C:\\Games\\Quake2\\baseq2\\FD.cfg",
         "password \"s3cret word\"",
         "Quake2.exe",
         "old password"},
        {"a Quake II server without one, after it: no earlier password is sent",
         2,
         {"192.0.2.9:27911", "Open Base", 2, "CTF", false},
         std::nullopt,
         {2, 1, true, "192.0.2.9:27911", "ctf", "None"},
         "C:\\Games\\Quake2\\baseq2\\FD.cfg",
         "connect \"192.0.2.9:27911\"",
         "Quake2.exe +game ctf",
         "password"},
        {"a NetQuake server, whose reply names no modification",
         1,
         {"127.0.0.1:26000", "Coop", 1, std::nullopt, false},
         std::nullopt,
         {1, 1, true, "127.0.0.1:26000", "WBAND", "None"},
         "C:\\Games\\Quake\\id1\\FD.cfg",
         "connect \"127.0.0.1:26000\"",
         "Quake.exe -game WBAND",
         "map "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts pile up over the cases, so they are cleared for the count of one and the index 0
        // below to mean this join.
        t.processes.starts.clear();
        forms.Fragdeck.control(c.gameBefore == 2 ? "M_Quake2" : "M_Quake").click();
        // Leftovers that the join has to deal with: WBAND survives only in the last case, and the
        // old password must be replaced by None or by the typed one.
        forms.Fragdeck.control("mod").setText("WBAND");
        forms.Fragdeck.control("con_pass").setText("old password");
        if (c.typed) {
            t.dialogs.answerNextText(c.typed);
        }

        EXPECT_TRUE(JoinServer(forms, launcher.services(), c.server));
        EXPECT_EQ(state(), c.after);
        ASSERT_EQ(t.processes.starts.size(), 1u);
        // rfind with position 0 can match only at the start, so this tests a prefix and lets
        // further arguments follow.
        EXPECT_EQ(t.processes.starts[0].commandLine.rfind(c.commandLine, 0), 0u)
            << t.processes.starts[0].commandLine;
        EXPECT_NE(t.files.contents(c.script).find(std::string(c.scriptLine) + "\r\n"),
                  std::string::npos)
            << t.files.contents(c.script);
        EXPECT_EQ(t.files.contents(c.script).find(c.notInScript), std::string::npos);
        // The history list, as after Run.
        EXPECT_EQ(forms.Fragdeck.control("connect").item(1), c.server.address);
        // Only a server that needs one asks for the password, masked.
        if (c.server.passwordNeeded) {
            ASSERT_FALSE(t.dialogs.textRequests.empty());
            EXPECT_EQ(t.dialogs.textRequests.back().prompt, "Password for Strogg Base:");
            EXPECT_TRUE(t.dialogs.textRequests.back().masked);
        }
    }
    // Four joins, one question: only the second case needs a password.
    EXPECT_EQ(t.dialogs.textRequests.size(), 1u);
    EXPECT_TRUE(t.dialogs.messages.empty()) << t.dialogs.messages.front();
}

// Three refusals in a row on one window, each stopped at a different point, with the state
// compared once at the end.
TEST_F(JoinServerTest, AMissingModificationACancelledPasswordOrADisabledWindowChangeNothing) {
    const PanelState before = state();
    EXPECT_FALSE(JoinServer(forms, launcher.services(), {"192.0.2.7:26001", "CTF", 1, "ctf"}));
    EXPECT_EQ(t.dialogs.messages,
              std::vector<std::string>{"The modification ctf is not in C:\\Games\\Quake."});

    // ctf does exist under Quake2, so this join gets as far as the password question, where
    // std::nullopt stands for Cancel.
    t.dialogs.answerNextText(std::nullopt);
    EXPECT_FALSE(JoinServer(forms, launcher.services(),
                            {"192.0.2.8:27910", "Locked", 2, "ctf", /*passwordNeeded=*/true}));
    EXPECT_EQ(t.dialogs.textRequests.size(), 1u);

    // A disabled window refuses silently: the message count below is still 1, from the missing
    // modification.
    forms.Fragdeck.disable();
    EXPECT_FALSE(JoinServer(forms, launcher.services(), {"192.0.2.9:26000", "Open", 1, ""}));

    EXPECT_EQ(state(), before);
    EXPECT_EQ(t.dialogs.messages.size(), 1u);
    EXPECT_TRUE(t.processes.starts.empty());
    EXPECT_FALSE(t.files.fileExists("C:\\Games\\Quake\\id1\\FD.cfg"));
}

TEST_F(JoinServerTest, TheModificationIsLookedForInTheGamesFolderApartFromItsEngine) {
    // The engine stays in C:\Games\Quake, where Arena exists, so finding "arena" would mean the
    // engine's folder was searched instead of the game's.
    forms.Settings.control("QuakeGameDir").setText("D:\\Steam\\Quake");
    t.files.addFolder("D:\\Steam\\Quake\\id1");
    t.files.addFolder("D:\\Steam\\Quake\\rogue");
    EXPECT_FALSE(JoinServer(forms, launcher.services(), {"192.0.2.7:26001", "Arena", 1, "arena"}));
    EXPECT_EQ(t.dialogs.messages,
              std::vector<std::string>{"The modification arena is not in D:\\Steam\\Quake."});
    EXPECT_TRUE(JoinServer(forms, launcher.services(), {"192.0.2.7:26002", "Rogue", 1, "ROGUE"}));
    EXPECT_EQ(forms.Fragdeck.control("mod").text(), "rogue");
    ASSERT_EQ(t.processes.starts.size(), 1u);
    // The script goes to the games folder as well, not beside the engine.
    EXPECT_TRUE(t.files.fileExists("D:\\Steam\\Quake\\id1\\FD.cfg"));
}

// Both joins return true although nothing starts, because the refusal comes from the run and not
// from JoinServer.
TEST_F(JoinServerTest, AJoinTheRunButtonWouldRefuseShowsItsMessage) {
    // The folder has to exist, or the join would stop earlier with the message about a missing
    // modification.
    t.files.addFolder("C:\\Games\\Quake\\good mod");
    EXPECT_TRUE(
        JoinServer(forms, launcher.services(), {"192.0.2.7:26001", "Spaced", 1, "good mod"}));
    // The run adds .exe to this path, and no such file exists. The empty modification keeps the
    // blank from being refused first.
    forms.Settings.control("QuakeDir").setText("C:\\Games\\Elsewhere\\Quake");
    EXPECT_TRUE(JoinServer(forms, launcher.services(), {"192.0.2.7:26001", "Open", 1, ""}));
    EXPECT_EQ(t.dialogs.messages,
              (std::vector<std::string>{
                  "The value of Modification cannot be passed to the game: it holds a blank.",
                  "The in Settings specified .exe was not found.\r\n"
                  "C:\\Games\\Elsewhere\\Quake.exe"}));
    EXPECT_TRUE(t.processes.starts.empty());
}

}  // namespace
}  // namespace fd
