/*
 * Checks the text BuildStartupScript makes from the forms, and the problem it reports instead when
 * a value cannot be used. Tables of LaunchSetup chains are applied to fresh forms, and the result
 * is compared line by line through ScriptOf, so order matters as much as content. A second table,
 * ValueFields, names fields whose text goes into the script; several tests run it with plain,
 * quoted, refused and empty values. Building does not alter the forms' limits: corrections come
 * back as changes, which ApplyLaunchChanges puts into the forms.
 */
#include "launch/StartupScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LaunchSetup.h"

namespace fd::test {
namespace {

// One row of the script tables: the launch, and the lines it must give in this order, without
// their CR LF.
struct ScriptCase {
    const char* name;
    LaunchSetup setup;
    std::vector<std::string> lines;
};

// The server block's fixed rows at their defaults, for Quake and for Quake II.
const std::vector<std::string> kQuakeRules = {"samelevel 0", "noexit 0", "sv_aim 2.0"};
// Only the aim differs from Quake. Quake writes 2.0 and goes down to 0.93 when "autoaim" is off;
// Quake II writes 0.93 with the box ticked as well.
const std::vector<std::string> kQuake2Rules = {"samelevel 0", "noexit 0", "sv_aim 0.93"};
// Quake II scripts carry these lines right after the skill, in single player and when joining too,
// not just on a server.
const std::vector<std::string> kQuake2Downloads = {
    "allow_download 1", "allow_download_players 1", "allow_download_models 1",
    "allow_download_sounds 1", "allow_download_maps 1"};

// Puts the parts together in the order given, which has to be the order of the script.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> lines;
    for (const auto& part : parts) {
        lines.insert(lines.end(), part.begin(), part.end());
    }
    return lines;
}

std::vector<ScriptCase> ServerCases() {
    // Makes a new chain on every call. The methods of LaunchSetup change the object they are
    // called on, so one shared chain would gather the steps of all the rows.
    const auto quake = [] { return LaunchSetup().spawnServer(); };
    const auto quake2 = [] { return LaunchSetup().quake2().spawnServer(); };
    const std::vector<std::string> limits = {"timelimit 0", "fraglimit 0"};
    const std::vector<std::string> skill = {"skill 1"};
    // Text with blanks is quoted as typed, so a time limit of " 15 " keeps both blanks, while an
    // empty host name leaves "hostname " with nothing after it. Empty or negative limits are
    // written as 0, but a Quake teamplay of -1 gives no line. Quake II always has a dmflags line
    // here, even for 0, and a password of "None" means no password. The game type and its value
    // form one line: "coop" with 2 gives "coop 2".
    return {
        {"QuakeDefaults", quake(), Join({{"deathmatch 1"}, limits, kQuakeRules, skill})},
        {"EmptyHostnameKeepsItsBlank", quake().text("hostname", ""),
         Join({{"deathmatch 1", "hostname "}, limits, kQuakeRules, skill})},
        {"HostnameAsTyped", quake().text("hostname", "My Server "),
         Join({{"deathmatch 1", "hostname \"My Server \""}, limits, kQuakeRules, skill})},
        {"LimitsAsTyped", quake().text("timelimit", " 15 ").text("fraglimit", "0"),
         Join({{"deathmatch 1", "timelimit \" 15 \"", "fraglimit 0"}, kQuakeRules, skill})},
        {"NegativeLimitsBecomeZero", quake().text("timelimit", "-5").text("fraglimit", "-1.5"),
         Join({{"deathmatch 1"}, limits, kQuakeRules, skill})},
        {"EmptyLimitsWriteZero", quake().text("timelimit", "").text("fraglimit", ""),
         Join({{"deathmatch 1"}, limits, kQuakeRules, skill})},
        {"QuakeTeamplay", quake().text("teamplay", "2"),
         Join({{"deathmatch 1"}, limits, {"teamplay 2"}, kQuakeRules, skill})},
        {"QuakeTeamplayZeroOrNegativeWritesNothing", quake().text("teamplay", "-1"),
         Join({{"deathmatch 1"}, limits, kQuakeRules, skill})},
        {"Quake2Teamplay", quake2().text("teamplay", "2"),
         Join({{"deathmatch 1"}, limits, {"dmflags 0"}, kQuake2Rules, skill, kQuake2Downloads})},
        {"Quake2Password", quake2().text("password", "secret "),
         Join({{"deathmatch 1"},
               limits,
               {"dmflags 0", "password \"secret \""},
               kQuake2Rules,
               skill,
               kQuake2Downloads})},
        {"Quake2NonePassword", quake2().text("password", "None"),
         Join({{"deathmatch 1"}, limits, {"dmflags 0"}, kQuake2Rules, skill, kQuake2Downloads})},
        {"CoopWithSwitches",
         quake()

             .text("gametype", "coop")
             .text("dm", "2")
             .check("samelevel")
             .check("noexit")
             .check("autoaim", 0),
         Join({{"coop 2"}, limits, {"samelevel 1", "noexit 1", "sv_aim 0.93"}, skill})},
        {"QuakeAdvanced",
         quake()

             .advanced("gravity", "400")
             .advanced("accelerate", "15")
             .advanced("friction", "2")
             .advanced("maxspeed", "500"),
         Join({{"deathmatch 1"},
               limits,
               kQuakeRules,
               {"sv_gravity 400", "sv_accelerate 15", "sv_friction 2", "sv_maxspeed 500"},
               skill})},
        {"EmptyAdvancedWritesNothing", quake().advanced("gravity", "").advanced("maxspeed", ""),
         Join({{"deathmatch 1"}, limits, kQuakeRules, skill})},
        {"Quake2AdvancedIsOnlyGravity",
         quake2()

             .check("autoaim")
             .advanced("gravity", "200")
             .advanced("friction", "8"),
         Join({{"deathmatch 1"},
               limits,
               {"dmflags 0"},
               kQuake2Rules,
               {"sv_gravity 200"},
               skill,
               kQuake2Downloads})},
        {"Quake2DeathmatchFlags", quake2().step([](Forms& f) { f.dmflags.dflags = -1; }),
         Join({{"deathmatch 1"}, limits, {"dmflags -1"}, kQuake2Rules, skill, kQuake2Downloads})},
    };
}

std::vector<ScriptCase> ClientAndAlwaysCases() {
    // Outside a server the limits are not even read, so "junk" does no harm. Disable boxes are
    // written in a fixed order, not in that of the ticks: alt_tab is ticked last under Quake II
    // and still comes first. Quake has lines only for CD and sound, so its ticks on particles and
    // alt_tab give nothing.
    return {
        {"SinglePlayerStartsWithSkill", LaunchSetup().text("timelimit", "junk"), {"skill 1"}},
        {"SinglePlayerScript",
         LaunchSetup().text("AddConfig", "autoexec"),
         {"exec autoexec.cfg", "skill 1"}},
        {"EmptyScriptAndMapWriteNothing",
         LaunchSetup().text("AddConfig", "").text("level", ""),
         {"skill 1"}},
        {"QuakeConnect",
         LaunchSetup().connectTo("ServerA").text("con_pass", "pw"),
         {"connect ServerA", "skill 1"}},
        {"ConnectToNone", LaunchSetup().connectTo("None"), {"connect None", "skill 1"}},
        {"Quake2ConnectWithPassword",
         LaunchSetup().quake2().connectTo("ServerA").text("con_pass", "pw").step([](Forms& f) {
             // Quake II sends the password for joining only while its field is enabled; the row
             // after this one leaves the field disabled and gets no line.
             f.Fragdeck.control("con_pass").setEnabled(true);
         }),
         Join({{"password pw", "connect ServerA", "skill 1"}, kQuake2Downloads})},
        {"Quake2DisabledPasswordIsNotSent",
         LaunchSetup().quake2().connectTo("ServerA").text("con_pass", "pw"),
         Join({{"connect ServerA", "skill 1"}, kQuake2Downloads})},
        {"Quake2NonePasswordIsNotSent",
         LaunchSetup().quake2().connectTo("ServerA").text("con_pass", "None").step([](Forms& f) {
             // Enabled, so that the text "None" is the only thing left to keep the line out.
             f.Fragdeck.control("con_pass").setEnabled(true);
         }),
         Join({{"connect ServerA", "skill 1"}, kQuake2Downloads})},
        {"WarbandsValueForAnyCase",
         LaunchSetup().text("mod", "Wband").step([](Forms& f) { f.Fragdeck.gctemp = 37; }),
         {"skill 1", "temp1 37"}},
        {"Quake2HasNoWarbandsValue", LaunchSetup().quake2().text("mod", "WBAND"),
         Join({{"skill 1"}, kQuake2Downloads})},
        {"QuakeDisables",
         LaunchSetup()
             .disable("cd_nocd")
             .disable("s_initsound")
             .disable("particles")
             .disable("alt_tab"),
         {"skill 1", "cd off", "nosound 1"}},
        {"Quake2Disables",
         LaunchSetup()
             .quake2()
             .disable("particles")
             .disable("cd_nocd")
             .disable("s_initsound")
             .disable("alt_tab")
             .text("level", "q2dm1"),
         Join({{"skill 1"},
               kQuake2Downloads,
               {"win_noalttab 1", "cl_particles 0", "cd_nocd 1", "s_initsound 0", "map q2dm1"}})},
        {"Quake2DownloadsOff",
         LaunchSetup().quake2().disable("autodown").disable("ad_model").disable("ad_map"),
         {"skill 1", "allow_download 0", "allow_download_players 1", "allow_download_models 0",
          "allow_download_sounds 1", "allow_download_maps 0"}},
        {"Quake2DownloadBoxesNeedTheirFrame",
         LaunchSetup().quake2().disable("ad_player").disable("ad_sound").step([](Forms& f) {
             // With their frame disabled, the ticked boxes no longer count and the five downloads
             // stay at 1.
             f.Disable.control("Frm_autodown").setEnabled(false);
         }),
         Join({{"skill 1"}, kQuake2Downloads})},
    };
}

void ExpectScripts(const std::vector<ScriptCase>& cases) {
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // New forms for each row; applyTo makes Quake the game unless the chain chooses Quake II.
        Forms forms;
        c.setup.applyTo(forms);
        const StartupScript script = BuildStartupScript(forms);
        // Both checks always run, so a row that is refused by mistake shows the reason beside the
        // missing text.
        EXPECT_EQ(script.problem, "");
        EXPECT_EQ(script.text, ScriptOf(c.lines));
    }
}

TEST(BuildStartupScript, ServerRules) {
    ExpectScripts(ServerCases());
}

TEST(BuildStartupScript, ClientAndAlwaysLines) {
    ExpectScripts(ClientAndAlwaysCases());
}

TEST(BuildStartupScript, NegativeLimitsBecomeZeroOnlyOnceTheLaunchGoesAhead) {
    Forms forms;
    LaunchSetup()
        .quake2()
        .spawnServer()
        .text("timelimit", "-5")
        .text("fraglimit", "")
        .text("teamplay", "-0.6")
        .applyTo(forms);
    const StartupScript script = BuildStartupScript(forms);
    const MainForm& main = forms.Fragdeck;
    // Building alone must not touch the field, because the launch may still be called off.
    EXPECT_EQ(main.control("timelimit").text(), "-5");
    ApplyLaunchChanges(forms, script.changes);
    EXPECT_EQ(main.control("timelimit").text(), "0");
    // An empty limit is written to the script as 0, yet the field itself stays empty; only
    // negative values are corrected.
    EXPECT_EQ(main.control("fraglimit").text(), "");
    // Corrected under Quake II too, although that game gets no teamplay line. A fraction such as
    // -0.6 counts as negative.
    EXPECT_EQ(main.control("teamplay").text(), "0");
}

TEST(BuildStartupScript, RefusesLimitsThatReadAsNoNumber) {
    struct Refusal {
        const char* name;
        LaunchSetup setup;
        std::string problem;
    };
    // The limits are 16-bit, so 40000 is too large. A single blank is refused although an empty
    // field is accepted as 0. The last row has a negative time limit that is read before the bad
    // frag limit.
    const std::vector<Refusal> refusals = {
        {"Letters", LaunchSetup().spawnServer().text("timelimit", "ten"),
         "The value of Timelimit is not a number between -32768 and 32767: \"ten\""},
        {"TooLarge", LaunchSetup().spawnServer().text("fraglimit", "40000"),
         "The value of Fraglimit is not a number between -32768 and 32767: \"40000\""},
        {"BlanksOnly", LaunchSetup().spawnServer().text("fraglimit", " "),
         "The value of Fraglimit is not a number between -32768 and 32767: \" \""},
        {"QuakeTeamplay", LaunchSetup().spawnServer().text("teamplay", "yes"),
         "The value of Teamplay value is not a number between -32768 and 32767: \"yes\""},
        {"AfterANegativeLimit",
         LaunchSetup().spawnServer().text("timelimit", "-5").text("fraglimit", "x"),
         "The value of Fraglimit is not a number between -32768 and 32767: \"x\""},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        Forms forms;
        r.setup.applyTo(forms);
        const StartupScript script = BuildStartupScript(forms);
        EXPECT_EQ(script.problem, r.problem);
        ApplyLaunchChanges(forms, script.changes);
        // A refused script must bring no changes along: in the last row the time limit stays at -5
        // instead of becoming 0.
        EXPECT_NE(forms.Fragdeck.control("timelimit").text(), "0");
    }
}

// A field whose value goes into the script, in a launch that writes its line: the line is
// before, the value with its suffix as one word, then after.
struct ValueField {
    std::string field;  // as the refusal names it
    // Brings the launch to the point where the field's line is written; set then fills in the
    // value under test.
    LaunchSetup setup;
    std::function<void(Forms&, const std::string&)> set;
    std::string before;
    // Belongs to the value, so it goes inside the quotes: "sp ace" with .cfg gives exec "sp
    // ace.cfg".
    std::string suffix;
    std::string after;
    // Whether an empty value still leaves the line standing, as before joined to after. Rows with
    // false need a non-empty before, since the test searches for that text to show that the line
    // is absent.
    bool emptyWritesLine;
};

std::function<void(Forms&, const std::string&)> MainText(const char* control) {
    // Captures the pointer and not the text, so the control name has to outlive the function; the
    // callers pass string literals.
    return [control](Forms& f, const std::string& v) { f.Fragdeck.control(control).setText(v); };
}

std::function<void(Forms&, const std::string&)> AdvancedText(const char* control) {
    return [control](Forms& f, const std::string& v) { f.Advanced.control(control).setText(v); };
}

// A loaded plug-in's combo box whose template puts its text into a variable.
LaunchSetup PluginCombo(const char* combo, const char* toolTip) {
    return LaunchSetup().step([combo, toolTip](Forms& f) {
        f.Fragdeck.control("frm_Plugin").setCaption("Rules");
        // Text stands on both sides of the marker, to show that filling it in leaves the rest of
        // the template alone.
        f.Fragdeck.control(combo).setTag("set fd_combo st$ // chosen");
        // A refusal names the list by its tool tip, or by its number when the tool tip is empty.
        f.Fragdeck.control(combo).setToolTip(toolTip);
    });
}

std::vector<ValueField> ValueFields() {
    // Without this Quake II leaves out the password for joining, and the row would test nothing.
    const auto enabledPassword = [](Forms& f) { f.Fragdeck.control("con_pass").setEnabled(true); };
    const auto spawn = [] { return LaunchSetup().spawnServer(); };
    const auto quake2 = [] { return LaunchSetup().quake2(); };
    // The Password rows share one name but come from two fields, the server's own and the one used
    // for joining. Gametype is the first word of its line, so its before is empty and the default
    // value 1 follows it.
    return {
        {"Hostname", spawn(), MainText("hostname"), "hostname ", "", "", true},
        {"Password", quake2().spawnServer(), MainText("password"), "password ", "", "", false},
        {"Password", quake2().connectTo("ServerA").step(enabledPassword), MainText("con_pass"),
         "password ", "", "", false},
        {"Gametype", spawn(), MainText("gametype"), "", "", " 1", true},
        {"Gametype value", spawn(), MainText("dm"), "deathmatch ", "", "", true},
        {"Gravity", spawn(), AdvancedText("gravity"), "sv_gravity ", "", "", false},
        {"Acceleration", spawn(), AdvancedText("accelerate"), "sv_accelerate ", "", "", false},
        {"Friction", spawn(), AdvancedText("friction"), "sv_friction ", "", "", false},
        {"Player speed", spawn(), AdvancedText("maxspeed"), "sv_maxspeed ", "", "", false},
        {"Connect to server", LaunchSetup().connectTo("ServerA"), MainText("connect"), "connect ",
         "", "", true},
        {"Additional .cfg file to execute", LaunchSetup(), MainText("AddConfig"), "exec ", ".cfg",
         "", false},
        {"Difficulty", LaunchSetup(), MainText("skill"), "skill ", "", "", true},
        {"Start with map", LaunchSetup(), MainText("level"), "map ", "", "", false},
        {"the plug-in's list \"Frag limit\"", PluginCombo("Combo1", "Frag limit"),
         MainText("Combo1"), "set fd_combo ", "", " // chosen", true},
        {"the plug-in's list 3", PluginCombo("Combo3", ""), MainText("Combo3"), "set fd_combo ", "",
         " // chosen", true},
    };
}

// Whether the script holds the line whole.
bool HasLine(const std::string& script, const std::string& line) {
    // The CR LF put in front lets the first line match like any other. Matching both ends keeps a
    // line from being found inside a longer one.
    return ("\r\n" + script).find("\r\n" + line + "\r\n") != std::string::npos;
}

TEST(BuildStartupScript, EveryValueReachesTheGameAsOneWord) {
    struct Text {
        std::string value;
        bool quoted;
    };
    // A plain word stays bare. A blank, a semicolon, which ends a command in the console, or a
    // byte outside ASCII brings quotes.
    const std::vector<Text> texts = {
        {"e1m1", false}, {"sp ace", true}, {"frags;quit", true}, {"caf\xc3\xa9", true}};
    for (const ValueField& f : ValueFields()) {
        for (const Text& t : texts) {
            SCOPED_TRACE(f.field + " " + t.value);
            Forms forms;
            f.setup.applyTo(forms);
            f.set(forms, t.value);
            // The suffix is joined on before quoting, so the whole file name stays one word.
            const std::string word = t.value + f.suffix;
            const StartupScript script = BuildStartupScript(forms);
            EXPECT_EQ(script.problem, "");
            EXPECT_TRUE(
                HasLine(script.text, f.before + (t.quoted ? '"' + word + '"' : word) + f.after))
                << script.text;
        }
    }
}

TEST(BuildStartupScript, RefusesAValueNoWrittenFormReadsBackNamingItsField) {
    // Quotes would not help these values, so the launch is refused and the message says what the
    // value holds.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"Night \"frags\"", "a double quote"},
        {"$skill", "a $ before a name"},
        {"a\\\\b c", "a backslash the game reads as an escape"},
        {"x\ny", "a line break"},
    };
    for (const ValueField& f : ValueFields()) {
        for (const auto& [value, holds] : texts) {
            SCOPED_TRACE(f.field + " " + value);
            Forms forms;
            f.setup.applyTo(forms);
            f.set(forms, value);
            // Gives the server rows a correction that would be returned if the value were
            // accepted. The list of changes below must be empty all the same.
            forms.Fragdeck.control("timelimit").setText("-5");
            const StartupScript script = BuildStartupScript(forms);
            EXPECT_EQ(script.problem, "The value of " + f.field +
                                          " cannot be passed to the game: it holds " + holds + ".");
            // The refusal also drops lines that came before the bad value, and with them the mark
            // for a password.
            EXPECT_EQ(script.text, "");
            EXPECT_TRUE(script.changes.texts.empty());
            EXPECT_FALSE(script.holdsPassword);
        }
    }
}

TEST(BuildStartupScript, AnEmptyValueWritesItsLineOnlyWhereTheRowsSaySo) {
    for (const ValueField& f : ValueFields()) {
        SCOPED_TRACE(f.field);
        Forms forms;
        f.setup.applyTo(forms);
        f.set(forms, "");
        const std::string text = BuildStartupScript(forms).text;
        if (f.emptyWritesLine) {
            // The line stays with nothing between its two parts; for the game type that is just "
            // 1".
            EXPECT_TRUE(HasLine(text, f.before + f.after)) << text;
        } else {
            // Searches for the start of the line only, so that any remainder of it would be found.
            EXPECT_EQ(("\r\n" + text).find("\r\n" + f.before), std::string::npos) << text;
        }
    }
}

// Values are checked in the order of their lines: host name, time limit, map. Once the host name
// is mended, the time limit is the next one named, and the bad map is still not mentioned.
TEST(BuildStartupScript, TheFirstRefusedValueIsTheOneNamed) {
    Forms forms;
    LaunchSetup()
        .spawnServer()
        .text("hostname", "a\"b")
        .text("level", "$x")
        .text("timelimit", "ten")
        .applyTo(forms);
    EXPECT_EQ(BuildStartupScript(forms).problem,
              "The value of Hostname cannot be passed to the game: it holds a double quote.");
    forms.Fragdeck.control("hostname").setText("ok");
    EXPECT_EQ(BuildStartupScript(forms).problem,
              "The value of Timelimit is not a number between -32768 and 32767: \"ten\"");
}

TEST(BuildStartupScript, ARefusedValueStopsNothingWhereItsLineIsNotWritten) {
    const std::string text = "Night \"frags\"";
    // Each row puts the same unusable text into a field that this launch does not write, because
    // of the game, the kind of launch, a disabled field or a missing plug-in.
    const std::vector<std::pair<const char*, LaunchSetup>> launches = {
        {"HostnameInSinglePlayer", LaunchSetup().text("hostname", text)},
        {"HostnameWhileConnecting", LaunchSetup().connectTo("ServerA").text("hostname", text)},
        {"ServerPasswordUnderQuake", LaunchSetup().spawnServer().text("password", text)},
        {"ConnectPasswordUnderQuake",
         LaunchSetup().connectTo("ServerA").text("con_pass", text).step([](Forms& f) {
             // The field is enabled, so it is the game, Quake, that keeps the password out.
             f.Fragdeck.control("con_pass").setEnabled(true);
         })},
        {"DisabledConnectPassword",
         LaunchSetup().quake2().connectTo("ServerA").text("con_pass", text)},
        {"ServerPasswordWhileConnecting",
         LaunchSetup().quake2().connectTo("ServerA").text("password", text)},
        {"ConnectInSinglePlayer", LaunchSetup().text("connect", text)},
        {"AdvancedInSinglePlayer", LaunchSetup().advanced("gravity", text)},
        {"MapWhileJoining", LaunchSetup().connectTo("ServerA").text("level", text)},
        {"ComboWithoutPlugin", LaunchSetup().text("Combo1", text).step([](Forms& f) {
             // The box has a command with a marker, but no caption was set, so no plug-in counts
             // as loaded.
             f.Fragdeck.control("Combo1").setTag("set fd_combo ST$");
         })},
        {"ComboWithoutMarker", PluginCombo("Combo2", "").text("Combo2", text).step([](Forms& f) {
             // Steps run in order, so this tag replaces the one PluginCombo set. The plug-in is
             // loaded, but without a marker the box's text is not used.
             f.Fragdeck.control("Combo2").setTag("vid_mode 3");
         })},
    };
    for (const auto& [name, setup] : launches) {
        SCOPED_TRACE(name);
        Forms forms;
        setup.applyTo(forms);
        const StartupScript script = BuildStartupScript(forms);
        EXPECT_EQ(script.problem, "");
        // Guards the check below, which an empty script would pass as well.
        EXPECT_NE(script.text, "");
        EXPECT_EQ(script.text.find('"'), std::string::npos);
    }
}

TEST(BuildStartupScript, AJoinWritesNoMapLine) {
    for (const LaunchSetup& setup :
         {LaunchSetup().connectTo("ServerA"), LaunchSetup().quake2().connectTo("ServerA")}) {
        Forms forms;
        setup.applyTo(forms);
        // A map is chosen, so its absence from the script comes from joining and not from an empty
        // field.
        forms.Fragdeck.control("level").setText("e1m1");
        const std::string text = BuildStartupScript(forms).text;
        EXPECT_TRUE(HasLine(text, "connect ServerA")) << text;
        EXPECT_EQ(text.find("map "), std::string::npos) << text;
    }
}

TEST(BuildStartupScript, TellsWhetherAPasswordIsWritten) {
    const auto enabledPassword = [](Forms& f) { f.Fragdeck.control("con_pass").setEnabled(true); };
    // Only the Quake II rows with a usable password expect true; a disabled field, Quake itself
    // and the text "None" do not.
    const std::vector<std::pair<LaunchSetup, bool>> launches = {
        {LaunchSetup().quake2().spawnServer().text("password", "hunter 2"), true},
        {LaunchSetup().quake2().connectTo("A").text("con_pass", "pw").step(enabledPassword), true},
        {LaunchSetup().quake2().connectTo("A").text("con_pass", "pw"), false},
        {LaunchSetup().spawnServer().text("password", "pw"), false},
        {LaunchSetup().quake2().spawnServer().text("password", "None"), false},
    };
    for (const auto& [setup, holds] : launches) {
        Forms forms;
        setup.applyTo(forms);
        const StartupScript script = BuildStartupScript(forms);
        EXPECT_EQ(script.holdsPassword, holds) << script.text;
        // Ties the flag to the text: it must be true exactly when a password line is there.
        EXPECT_EQ(script.text.find("password ") != std::string::npos, holds) << script.text;
    }
}

// Plug-in commands are their author's console text, quotes and all.
TEST(BuildStartupScript, PluginLinesKeepTheirBlanks) {
    Forms forms;
    LaunchSetup().spawnServer().text("hostname", "Night frags").applyTo(forms);
    forms.Fragdeck.control("frm_Plugin").setCaption("Server messages");
    // Has blanks and a semicolon, which would bring quotes if this were a value. As a command it
    // must stay bare, so that the console still sees two commands.
    forms.Fragdeck.control("Check1").setTag("say Night frags; say 'hi'");
    forms.Fragdeck.control("Check1").setValue(1);
    const std::string text = BuildStartupScript(forms).text;
    EXPECT_NE(text.find("hostname \"Night frags\"\r\n"), std::string::npos);
    // The blank before "say" belongs to the line of a check box.
    EXPECT_NE(text.find("\r\n say Night frags; say 'hi'\r\n"), std::string::npos);
}

// Quake II hides teamplay and writes nothing of it, so its text cannot stop a launch.
TEST(BuildStartupScript, Quake2IgnoresAnUnreadableTeamplay) {
    Forms forms;
    // The same text is refused under Quake, where the teamplay line is written.
    LaunchSetup().quake2().spawnServer().text("teamplay", "yes").applyTo(forms);
    const StartupScript script = BuildStartupScript(forms);
    EXPECT_EQ(script.problem, "");
    EXPECT_EQ(script.text, ScriptOf(Join({{"deathmatch 1", "timelimit 0", "fraglimit 0"},
                                          {"dmflags 0"},
                                          kQuake2Rules,
                                          {"skill 1"},
                                          kQuake2Downloads})));
}

// The flag picks the data folder, baseq2 for true and id1 for false, and the last argument is the
// separator put before the file name. The game's folder is passed with its own separator at the
// end.
TEST(StartupScriptPath, LiesInTheGamesDataFolder) {
    EXPECT_EQ(StartupScriptPath("C:\\Games\\Quake\\", false, '\\'),
              "C:\\Games\\Quake\\id1\\FD.cfg");
    EXPECT_EQ(StartupScriptPath("C:\\Games\\Quake2\\", true, '\\'),
              "C:\\Games\\Quake2\\baseq2\\FD.cfg");
    EXPECT_EQ(StartupScriptPath("/usr/local/games/quake/", false, '/'),
              "/usr/local/games/quake/id1/FD.cfg");
    // An empty folder gives a relative path with no separator in front, so it is found from the
    // current directory and not from the root.
    EXPECT_EQ(StartupScriptPath("", false, '\\'), "id1\\FD.cfg");
}

}  // namespace
}  // namespace fd::test
