/*
 * Checks how the launch form becomes the game's command line, and which field values are refused.
 * A LaunchSetup collects field values and applyTo puts them into fresh Forms; BuildCommandLine
 * then returns a line, a problem text that is empty on success, and the changes it wants made to
 * the form. Building leaves the form as it was, and ApplyLaunchChanges carries the changes out as
 * a separate step. The expected lines are compared character for character, so blanks and the
 * order of switches count.
 */
#include "launch/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LaunchSetup.h"

namespace fd::test {
namespace {

// One row of the table: the fields to fill in, the exact line expected from them, and what the
// players field holds after the changes are applied. The name goes into the failure trace.
struct CommandLineCase {
    const char* name;
    LaunchSetup setup;
    std::string line;
    std::string playernum;  // the control's text once the launch goes ahead
};

// Picks the executable's base name from the game the form is set to, so a setup with quake2() gets
// a matching name without saying so twice.
std::string BaseName(const Forms& forms) {
    return IsQuake2(forms.Fragdeck) ? "Quake2" : "Quake";
}

std::vector<CommandLineCase> Cases() {
    // Fills in everything a Quake listen server needs except the number of players, so rows that
    // use it differ in that one value.
    auto quakeListen = [](const char* players) {
        return LaunchSetup()
            .text("mod", "mymod")
            .text("ram", "16")
            .spawnServer()
            .choose("listen")
            .text("playernum", players);
    };
    // Rows that leave a field alone show what a fresh setup holds: memory 8 and players 4. The
    // players' bounds are tested on the rounded number, with halves going to the even neighbour,
    // while a value within bounds is passed as typed. So 16.5 counts as 16 and stays "16.5", 17.5
    // counts as 18 and becomes 16, 3.5 counts as 4 and stays, and 2.5 counts as 2 and becomes 4.
    // The upper bound of 16 holds for Quake but not for Quake2, where 20 passes.
    return {
        {"ListenServerWithModification", quakeListen("8"),
         "Quake.exe -game mymod -winmem 16 -listen 8", "8"},
        {"QuakePlayersAbove16Become16", quakeListen("32"),
         "Quake.exe -game mymod -winmem 16 -listen 16", "16"},
        {"Quake2DedicatedServer",
         LaunchSetup()
             .quake2()
             .text("mod", "mymod")
             .spawnServer()
             .check("dedicatedq2")
             .text("playernum", "12"),
         "Quake2.exe +game mymod +dedicated 1 +maxclients 12", "12"},
        {"SinglePlayerWithExtraParameters",
         LaunchSetup().text("ram", "8").text("misc", "-particles 40000"),
         "Quake.exe -winmem 8 -particles 40000", "4"},
        {"LowerCaseNoneIsAModification", LaunchSetup().text("mod", "none"),
         "Quake.exe -game none -winmem 8", "4"},
        {"EmptyModificationAndMemoryAddNothing", LaunchSetup().text("mod", "").text("ram", ""),
         "Quake.exe", "4"},
        {"NoneIsAMemorySize", LaunchSetup().text("ram", "None"), "Quake.exe -winmem None", "4"},
        {"Quake2HasNoMemorySwitch", LaunchSetup().quake2().text("ram", "16"), "Quake2.exe", "4"},
        {"ConnectingLeavesPlayersAlone", LaunchSetup().connectTo("ServerA").text("playernum", "2"),
         "Quake.exe -winmem 8", "2"},
        {"SinglePlayerNeitherReadsNorBoundsPlayers", LaunchSetup().text("playernum", "2"),
         "Quake.exe -winmem 8", "2"},
        {"SinglePlayerIgnoresUnreadablePlayers", LaunchSetup().text("playernum", "lots"),
         "Quake.exe -winmem 8", "lots"},
        {"QuakePlayersBelow4Become4", quakeListen("2"),
         "Quake.exe -game mymod -winmem 16 -listen 4", "4"},
        {"Quake2PlayersBelow4Become4", LaunchSetup().quake2().spawnServer().text("playernum", "2"),
         "Quake2.exe +maxclients 4", "4"},
        {"Quake2HasNoUpperBound", LaunchSetup().quake2().spawnServer().text("playernum", "20"),
         "Quake2.exe +maxclients 20", "20"},
        {"QuakeDedicatedServer", LaunchSetup().spawnServer().choose("dedi").text("playernum", "8"),
         "Quake.exe -winmem 8 -dedicated 8", "8"},
        {"FractionPassesAsTyped", quakeListen("8.4"),
         "Quake.exe -game mymod -winmem 16 -listen 8.4", "8.4"},
        {"HalfRoundsToEvenBelowTheBound", quakeListen("16.5"),
         "Quake.exe -game mymod -winmem 16 -listen 16.5", "16.5"},
        {"HalfRoundsToEvenAboveTheBound", quakeListen("17.5"),
         "Quake.exe -game mymod -winmem 16 -listen 16", "16"},
        {"HalfRoundsUpToFour", quakeListen("3.5"), "Quake.exe -game mymod -winmem 16 -listen 3.5",
         "3.5"},
        {"HalfRoundsDownBelowFour", quakeListen("2.5"),
         "Quake.exe -game mymod -winmem 16 -listen 4", "4"},
        {"BlanksAroundPlayersAreKept", quakeListen(" 12 "),
         "Quake.exe -game mymod -winmem 16 -listen  12 ", " 12 "},
        {"BlanksAroundTheMemoryAreKept", LaunchSetup().text("ram", " 16 "),
         "Quake.exe -winmem  16 ", "4"},
        {"ExtraParametersKeepLeadingBlanks", LaunchSetup().text("misc", "  +skill 3"),
         "Quake.exe -winmem 8   +skill 3", "4"},
        {"QuakeParticlesSwitchComesLast",
         LaunchSetup().text("misc", "-nocdaudio").disable("particles"),
         "Quake.exe -winmem 8 -nocdaudio -particles 0", "4"},
        {"Quake2ParticlesAreNoSwitch", LaunchSetup().quake2().disable("particles"), "Quake2.exe",
         "4"},
    };
}

TEST(BuildCommandLine, BuildsTheLineAndBoundsThePlayers) {
    for (const CommandLineCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        Forms forms;
        c.setup.applyTo(forms);
        // Kept to show that building alone does not touch the field, even in rows where the number
        // is corrected, such as 32 to 16. The new text arrives when the changes are applied.
        const std::string before = forms.Fragdeck.control("playernum").text();
        const CommandLine built = BuildCommandLine(forms, BaseName(forms), ".exe");
        EXPECT_EQ(built.problem, "");
        EXPECT_EQ(built.line, c.line);
        EXPECT_EQ(forms.Fragdeck.control("playernum").text(), before);
        ApplyLaunchChanges(forms, built.changes);
        EXPECT_EQ(forms.Fragdeck.control("playernum").text(), c.playernum);
    }
}

TEST(BuildCommandLine, PosixLineStartsWithTheBareFileName) {
    Forms forms;
    LaunchSetup().text("mod", "mymod").applyTo(forms);
    // The suffix follows from the path separator: a slash gives none, a backslash gives ".exe".
    EXPECT_EQ(ExecutableSuffix('/'), "");
    EXPECT_EQ(ExecutableSuffix('\\'), ".exe");
    EXPECT_EQ(BuildCommandLine(forms, "quake", ExecutableSuffix('/')).line,
              "quake -game mymod -winmem 8");
}

TEST(BuildCommandLine, RefusesPlayersThatReadAsNoNumber) {
    // Covers empty and blank text, words, a number with text behind it, the first values past
    // either end of the range, an exponent and a lone sign. The server has to be spawned, because
    // a single player launch does not read this field.
    const char* const texts[] = {"", "   ", "eight", "8 players", "32768", "-32769", "1e3", "+"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Forms forms;
        LaunchSetup().spawnServer().text("playernum", text).applyTo(forms);
        const CommandLine built = BuildCommandLine(forms, "Quake", ".exe");
        EXPECT_EQ(built.problem,
                  std::string("The value of Max. number of Players is not a number between "
                              "-32768 and 32767: \"") +
                      text + "\"");
        // A refused launch asks for no changes, so a caller has nothing to apply to the form.
        EXPECT_TRUE(built.changes.texts.empty());
    }
}

// The line is split at blanks: a value that would not stay one word behind its switch.
TEST(BuildCommandLine, RefusesABlankThatWouldChangeOrSplitAValue) {
    const std::string mod =
        "The value of Modification cannot be passed to the game: it holds "
        "a blank.";
    const std::string memory =
        "The value of How much memory to allocate (in MB) cannot be "
        "passed to the game: it holds a blank.";
    // The rows with two bad values fix the order of the checks, since one problem is reported at a
    // time: the modification comes before the memory, and the memory before the players. A
    // trailing blank or a value of nothing but blanks is refused just like one in the middle.
    const std::vector<std::pair<LaunchSetup, std::string>> cases = {
        {LaunchSetup().text("mod", "good mod"), mod},
        {LaunchSetup().quake2().text("mod", "good mod"), mod},
        {LaunchSetup().text("mod", "good "), mod},
        {LaunchSetup().text("mod", " "), mod},
        {LaunchSetup().text("mod", "good mod").text("ram", "1 6"), mod},
        {LaunchSetup().text("ram", "1 6"), memory},
        {LaunchSetup().text("ram", "   "), memory},
        {LaunchSetup().text("ram", "1 6").spawnServer().text("playernum", "many"), memory},
    };
    for (const auto& [setup, message] : cases) {
        Forms forms;
        setup.applyTo(forms);
        // The rows have no names, so the two fields stand in for one in the trace.
        SCOPED_TRACE(forms.Fragdeck.control("mod").text() + "|" +
                     forms.Fragdeck.control("ram").text());
        const CommandLine built = BuildCommandLine(forms, BaseName(forms), ".exe");
        EXPECT_EQ(built.problem, message);
        EXPECT_TRUE(built.changes.texts.empty());
    }
}

// Quake II turns its command line back into console text: a modification that is no plain
// word there would run as commands or name another folder. Quake takes it as it stands.
TEST(BuildCommandLine, QuakeTwoTakesTheModificationOnlyAsAPlainConsoleWord) {
    // The second value is what the message says the modification holds; an empty one means that
    // Quake2 accepts the word.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ctf", ""},
        {"my-mod_2", ""},
        {"ctf;quit", "a semicolon"},
        {"(mod)", "a parenthesis"},
        {"$game", "a $ before a name"},
        {"caf\xC3\xA9", "a byte outside ASCII"},
    };
    for (const auto& [mod, holds] : cases) {
        SCOPED_TRACE(mod);
        Forms quake2;
        LaunchSetup().quake2().text("mod", mod).applyTo(quake2);
        const CommandLine built = BuildCommandLine(quake2, BaseName(quake2), ".exe");
        EXPECT_EQ(built.problem, holds.empty()
                                     ? ""
                                     : "The value of Modification cannot be passed to the game: it "
                                       "holds " +
                                           holds + ".");
        // The same word goes through for Quake each time, which shows that the refusal depends on
        // the game and not on the text alone.
        Forms quake;
        LaunchSetup().text("mod", mod).applyTo(quake);
        EXPECT_EQ(BuildCommandLine(quake, BaseName(quake), ".exe").problem, "");
    }
}

TEST(BuildCommandLine, ReadsTheWholeSixteenBitRange) {
    // The range is tested after rounding: -32768.4 rounds to -32768 and is still read as a number.
    for (const char* text : {"32767", "-32768", "-32768.4"}) {
        SCOPED_TRACE(text);
        Forms forms;
        LaunchSetup().quake2().spawnServer().text("playernum", text).applyTo(forms);
        const CommandLine built = BuildCommandLine(forms, "Quake2", ".exe");
        EXPECT_EQ(built.problem, "");
        ApplyLaunchChanges(forms, built.changes);
        // Reading a number and bounding it are separate steps. The negative values are readable
        // but lie below 4 and become 4, while 32767 stays because Quake2 has no upper bound.
        const bool negative = text[0] == '-';
        EXPECT_EQ(forms.Fragdeck.control("playernum").text(), negative ? "4" : text);
    }
}

}  // namespace
}  // namespace fd::test
