/*
 * Checks the saved configuration, a text of 120 lines in which the place of a line decides which
 * control it belongs to. A complete example is compared byte for byte, and a table of stored
 * values is set, saved, and loaded into a second set of windows. Other tests load damaged, short,
 * long or foreign files and check what is changed, kept or told. Since a value is found by its
 * line number alone, many of them guard against lines that move. The fixture supplies the
 * connected windows, the doubles and kFile, the path that is saved to and loaded from.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ConfigurationFixture.h"
#include "store/ConfigurationLayout.h"
#include "ui/GameSwitch.h"

namespace fd::test {
namespace {

std::vector<std::string> Repeat(int count, const std::string& line) {
    return std::vector<std::string>(static_cast<size_t>(count), line);
}

// Puts the groups one after the other and keeps their order. The example below gets 42 + 20 + 10 +
// 8 + 40 = 120 lines, so changing the length of one group moves all that follow it.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A Quake listen server on dm4 with 8 players and CD music off, no plug-in.
const std::vector<std::string> kListenServerExample = Join({
    {" 1",           "None",       "dm4",
     "16",           " 1 ",        "True",
     "False",        "None",       "",
     "True",         "False",      " 0 ",
     "Friday frags", "8",          "deathmatch",
     "20",           "50",         "1",
     "None",         "",           " 0 ",
     " 1 ",          " 1 ",        "default(10)",
     "default(800)", "default(4)", "default(320)",
     " 0 ",          "None",       "1",
     "None",         " 1 ",        " 0 ",
     " 0 ",          " 0 ",        " 0 ",
     " 0 ",          " 0 ",        " 0 ",
     " 0 ",          " 0 ",        ""},
    Repeat(20, " 0 "),
    Repeat(10, "False"),
    Repeat(8, ""),
    Repeat(40, " 0 "),
});

TEST_F(ConfigurationTest, TheListenServerExampleIsWrittenByteForByte) {
    forms.Fragdeck.GAME = 1;
    main("level").setText("dm4");
    main("ram").setText("16");
    main("mpgame").setValue(1);
    main("checkmulti").setChosen(true);
    main("listen").setChosen(true);
    main("hostname").setText("Friday frags");
    main("playernum").setText("8");
    main("gametype").setText("deathmatch");
    main("timelimit").setText("20");
    main("fraglimit").setText("50");
    main("dm").setText("1");
    main("samelevel").setValue(0);
    main("noexit").setValue(1);
    main("autoaim").setValue(1);
    forms.Disable.control("cd_nocd").setValue(1);
    forms.Disable.control("particles").setValue(0);

    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));
    // Blanks count in this comparison: the game is saved as " 1" with one in front, a flag as " 1
    // " with one on either side.
    EXPECT_EQ(doubles.files.contents(kFile), FileOf(kListenServerExample));
    EXPECT_TRUE(doubles.dialogs.messages.empty());
    // A depth of 0 means that each start of the busy display was matched by an end.
    EXPECT_EQ(doubles.dialogs.busyDepth, 0);
}

TEST_F(ConfigurationTest, TheExampleLoadsIntoAQuakeIIWindowAsAListenServer) {
    // The window starts as the other game, so the checks on GAME, ram and M_Quake can only pass if
    // the load itself switched it to Quake.
    SwitchGame(forms, 2);
    forms.Fragdeck.GAME = 2;
    doubles.files.addFile(kFile, FileOf(kListenServerExample));
    LoadConfiguration(forms, services, kFile);
    EXPECT_EQ(forms.Fragdeck.GAME, 1);
    EXPECT_TRUE(main("ram").visible());
    // The menu item of the game in force is the disabled one.
    EXPECT_FALSE(main("M_Quake").enabled());
    EXPECT_EQ(main("level").text(), "dm4");
    EXPECT_TRUE(main("ServerSettings").enabled());
    EXPECT_TRUE(main("playernum").enabled());
    EXPECT_FALSE(main("connect").enabled());
    EXPECT_EQ(forms.Disable.control("cd_nocd").value(), 1);
    EXPECT_TRUE(doubles.dialogs.messages.empty());
    EXPECT_EQ(doubles.dialogs.busyDepth, 0);
}

// One stored value: how a test sets it, reads it back, and the line it is saved as.
struct StoredValue {
    int line;
    std::string written;
    std::function<void(Forms&)> set;
    std::function<std::string(Forms&)> read;
};

// The lambdas copy the two pointers, not the characters, so window and name have to be literals or
// otherwise outlive the StoredValue. The text is copied as a string.
StoredValue Text(int line, const char* window, const char* name, const std::string& text) {
    return {line, text, [=](Forms& f) { f.form(window).control(name).setText(text); },
            [=](Forms& f) { return f.form(window).control(name).text(); }};
}

// A negative index means a single control, 0 or more an element of a control array. The name is a
// std::string because names such as "Check7" are built in a loop, and the lambdas need their own
// copy.
StoredValue Flag(int line, const char* window, const std::string& name, int16_t index,
                 int16_t value) {
    const auto box = [=](Forms& f) -> ControlModel& {
        return index < 0 ? f.form(window).control(name) : f.form(window).control(name, index);
    };
    // Both lambdas look the control up in the windows they are given, so one StoredValue works for
    // the saved and for the loaded set.
    return {line, " " + std::to_string(value) + " ", [=](Forms& f) { box(f).setValue(value); },
            [=](Forms& f) { return std::to_string(box(f).value()); }};
}

// Option buttons are stored as the words True and False, unlike check boxes, which are stored as
// numbers between blanks. It reaches controls of the Fragdeck window only.
StoredValue Bool(int line, const std::string& name, bool chosen) {
    return {line, chosen ? "True" : "False",
            [=](Forms& f) { f.Fragdeck.control(name).setChosen(chosen); },
            [=](Forms& f) { return std::string(f.Fragdeck.control(name).chosen() ? "T" : "F"); }};
}

// Every value set away from its design-time default where the window allows it; texts that
// are in no list, with blanks inside and around.
std::vector<StoredValue> AllStoredValues() {
    std::vector<StoredValue> v = {
        {1, " 2", [](Forms& f) { f.Fragdeck.GAME = 2; },
         [](Forms& f) { return std::to_string(f.Fragdeck.GAME); }},
        Text(2, "Fragdeck", "mod", " my mod "),
        Text(3, "Fragdeck", "level", "q2dm1"),
        Text(4, "Fragdeck", "ram", "  24"),
        Flag(5, "Fragdeck", "mpgame", -1, 1),
        Bool(6, "checkmulti", false),
        Bool(7, "option_connect", true),
        Text(8, "Fragdeck", "connect", "frag.example.net:27910"),
        Text(13, "Fragdeck", "hostname", "Big  hall "),
        Text(14, "Fragdeck", "playernum", "12"),
        Text(15, "Fragdeck", "gametype", "ctf"),
        Text(16, "Fragdeck", "timelimit", "15"),
        Text(17, "Fragdeck", "fraglimit", "30"),
        Text(18, "Fragdeck", "dm", "2"),
        Text(19, "Fragdeck", "teamplay", "teams of 3"),
        Bool(10, "listen", false),
        Bool(11, "dedi", true),
        Flag(12, "Fragdeck", "dedicatedq2", -1, 1),
        Flag(21, "Fragdeck", "samelevel", -1, 1),
        Flag(22, "Fragdeck", "noexit", -1, 1),
        Flag(23, "Fragdeck", "autoaim", -1, 0),
        Text(24, "Advanced", "accelerate", "12"),
        Text(25, "Advanced", "gravity", ""),
        Text(26, "Advanced", "friction", "3.5"),
        Text(27, "Advanced", "maxspeed", "default(320) "),
        {28, "-5 ", [](Forms& f) { f.dmflags.dflags = -5; },
         [](Forms& f) { return std::to_string(f.dmflags.dflags); }},
        Text(29, "Fragdeck", "AddConfig", "server.cfg"),
        Text(30, "Fragdeck", "skill", "3"),
        Text(31, "Fragdeck", "misc", "-particles 40000 -nojoy"),
        Flag(32, "Disable", "cd_nocd", -1, 1),
        Flag(33, "Disable", "s_initsound", -1, 1),
        Flag(34, "Disable", "particles", -1, 1),
        Flag(35, "Disable", "alt_tab", -1, 1),
        Flag(36, "Disable", "autodown", -1, 1),
        Flag(37, "Disable", "ad_player", -1, 1),
        Flag(38, "Disable", "ad_model", -1, 0),
        Flag(39, "Disable", "ad_sound", -1, 1),
        Flag(40, "Disable", "ad_map", -1, 1),
        {41, " 513 ", [](Forms& f) { f.Fragdeck.gctemp = 513; },
         [](Forms& f) { return std::to_string(f.Fragdeck.gctemp); }},
        {42, "", [](Forms&) {}, [](Forms& f) { return f.Fragdeck.control("frm_Plugin").tag(); }},
    };
    for (int i = 1; i <= kPoolChecks; ++i) {
        v.push_back(Flag(42 + i, "Fragdeck", "Check" + std::to_string(i), -1, i % 2));
    }
    for (int i = 1; i <= kPoolOptions; ++i) {
        v.push_back(Bool(62 + i, "Option" + std::to_string(i), i == 7));
    }
    for (int i = 1; i <= kPoolCombos; ++i) {
        const std::string name = "Combo" + std::to_string(i);
        const std::string text = " pool " + std::to_string(i);
        v.push_back({72 + i, text, [=](Forms& f) { f.Fragdeck.control(name).setText(text); },
                     [=](Forms& f) { return f.Fragdeck.control(name).text(); }});
    }
    for (int16_t i = 0; i < kFlagBoxes; ++i) {
        v.push_back(Flag(81 + i, "flagwindow1", "Check1", i, i % 3 == 0 ? 1 : 0));
        v.push_back(Flag(101 + i, "flagwindow2", "Check1", i, i % 3 == 1 ? 1 : 0));
    }
    return v;
}

TEST_F(ConfigurationTest, EveryStoredValueComesBackFromItsLine) {
    const std::vector<StoredValue> values = AllStoredValues();
    // All values are set before the save, so a control whose change overwrites another stored
    // value would be caught below.
    for (const StoredValue& value : values) {
        value.set(forms);
    }
    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));
    const std::vector<std::string> lines = savedLines();
    ASSERT_EQ(lines.size(), 120u);
    for (const StoredValue& value : values) {
        EXPECT_EQ(lines[static_cast<size_t>(value.line - 1)], value.written)
            << "line " << value.line;
    }

    // A fresh set of windows holds none of the values set above, so they can only come from the
    // file.
    Forms loaded;
    connect(loaded);
    LoadConfiguration(loaded, services, kFile);
    for (const StoredValue& value : values) {
        EXPECT_EQ(value.read(loaded), value.read(forms)) << "line " << value.line;
    }
    EXPECT_TRUE(doubles.dialogs.messages.empty());
}

// A map file named with a line feed, chosen by Random map, once moved every later line.
TEST_F(ConfigurationTest, ALineBreakInAnyTextBecomesABlankAndMovesNoLine) {
    // Text fields sit in two windows, and a field that is not in Advanced is looked up in
    // Fragdeck.
    const auto textOf = [](Forms& f, const ConfigurationField& field) -> ControlModel& {
        const char* window = field.window == Window::Advanced ? "Advanced" : "Fragdeck";
        return f.form(window).control(field.name);
    };
    std::vector<ConfigurationField> texts;
    for (const ConfigurationField& field : ConfigurationFields()) {
        if (field.form == LineForm::Text) {
            texts.push_back(field);
            textOf(forms, field).setText("a\nb\r\nc\rd" + std::to_string(field.line));
        }
    }
    // 18 named texts and 8 combos make 26. The count keeps the loops below from passing on a
    // shorter list.
    ASSERT_EQ(texts.size(), 26u);
    main("frm_Plugin").setTag("x\ny.fdp");
    // This box is the last line, 120. It is set so that a single extra line break anywhere above
    // would push its 1 away.
    forms.flagwindow2.control("Check1", 19).setValue(1);
    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));
    const std::vector<std::string> lines = savedLines();
    ASSERT_EQ(lines.size(), 120u);
    for (const ConfigurationField& field : texts) {
        EXPECT_EQ(lines[static_cast<size_t>(field.line - 1)],
                  "a b  c d" + std::to_string(field.line));
    }
    EXPECT_EQ(lines[41], "x y.fdp");
    EXPECT_EQ(lines[119], " 1 ");

    Forms loaded;
    connect(loaded);
    LoadConfiguration(loaded, services, kFile);
    for (const ConfigurationField& field : texts) {
        EXPECT_EQ(textOf(loaded, field).text(), "a b  c d" + std::to_string(field.line));
    }
    EXPECT_EQ(loaded.flagwindow2.control("Check1", 19).value(), 1);
}

TEST_F(ConfigurationTest, AnEmptyFileClearsTextsUnsetsSwitchesAndKeepsTheRest) {
    // The values are moved off what a load of nothing would give, so that the checks can tell
    // cleared, switched off and kept apart.
    main("mpgame").setValue(1);
    main("option_connect").setChosen(true);
    main("listen").setChosen(false);
    main("dedi").setChosen(true);
    main("dedicatedq2").setValue(1);
    main("samelevel").setValue(1);
    main("noexit").setValue(1);
    main("Check3").setValue(1);
    main("Option2").setChosen(true);
    forms.Disable.control("particles").setValue(1);
    forms.Disable.control("cd_nocd").setValue(1);
    forms.flagwindow2.control("Check1", 4).setValue(1);
    forms.dmflags.dflags = 1024;
    forms.Fragdeck.gctemp = 7;
    main("frm_Plugin").setTag("arena.fdp");
    doubles.files.addFile(kFile, "");

    LoadConfiguration(forms, services, kFile);

    for (const char* name : {"mod", "level", "ram", "connect", "hostname", "playernum", "skill",
                             "misc", "AddConfig", "Combo1"}) {
        EXPECT_EQ(main(name).text(), "") << name;
    }
    EXPECT_EQ(forms.Advanced.control("gravity").text(), "");
    // For these switches a line that is not there counts as 0. That differs from a line that is
    // there but cannot be read, which leaves the value alone.
    for (const char* name : {"mpgame", "autoaim", "Check3"}) {
        EXPECT_EQ(main(name).value(), 0) << name;
    }
    for (const char* name : {"cd_nocd", "s_initsound", "alt_tab", "autodown", "ad_player",
                             "ad_model", "ad_sound", "ad_map"}) {
        EXPECT_EQ(forms.Disable.control(name).value(), 0) << name;
    }
    EXPECT_FALSE(main("option_connect").chosen());
    EXPECT_FALSE(main("Option2").chosen());
    EXPECT_EQ(forms.flagwindow2.control("Check1", 4).value(), 0);
    // From here to gctemp the values have no line either, but they keep what was set above: the
    // choice between dedi and listen, some flags and the two sums.
    EXPECT_TRUE(main("dedi").chosen());
    EXPECT_FALSE(main("listen").chosen());
    EXPECT_EQ(main("dedicatedq2").value(), 1);
    EXPECT_EQ(main("samelevel").value(), 1);
    EXPECT_EQ(main("noexit").value(), 1);
    EXPECT_EQ(forms.Disable.control("particles").value(), 1);
    EXPECT_EQ(forms.dmflags.dflags, 1024);
    EXPECT_EQ(forms.Fragdeck.gctemp, 7);
    // Without a plug-in line both parts are reset, the stored tag and the caption the user sees.
    EXPECT_EQ(main("frm_Plugin").tag(), "");
    EXPECT_EQ(main("frm_Plugin").caption(), kNoPluginCaption);
    // The game is the exception among the numbers: it becomes 0, which is no known game, and that
    // causes the one message.
    EXPECT_EQ(forms.Fragdeck.GAME, 0);
    EXPECT_EQ(doubles.dialogs.messages, std::vector<std::string>{"Could not load game type."});
}

TEST_F(ConfigurationTest, AQuakeIIConfigurationTurnsAQuakeWindowToQuakeII) {
    SwitchGame(forms, 2);
    forms.Fragdeck.GAME = 2;
    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));

    Forms quake;
    connect(quake);
    SwitchGame(quake, 1);
    quake.Fragdeck.GAME = 1;
    // An ASSERT, because the check that ram is hidden after the load proves nothing unless it was
    // visible before.
    ASSERT_TRUE(quake.Fragdeck.control("ram").visible());
    LoadConfiguration(quake, services, kFile);
    EXPECT_EQ(quake.Fragdeck.GAME, 2);
    EXPECT_FALSE(quake.Fragdeck.control("ram").visible());
    EXPECT_TRUE(quake.Fragdeck.control("dedicatedq2").visible());
    EXPECT_FALSE(quake.Fragdeck.control("M_Quake2").enabled());
}

TEST_F(ConfigurationTest, AnUnknownGameIsToldAndKeptWithoutASwitch) {
    SwitchGame(forms, 1);
    forms.Fragdeck.GAME = 1;
    std::vector<std::string> lines = kListenServerExample;
    lines[0] = " 3";
    lines[2] = "e1m1";
    doubles.files.addFile(kFile, FileOf(lines));
    LoadConfiguration(forms, services, kFile);
    EXPECT_EQ(doubles.dialogs.messages, std::vector<std::string>{"Could not load game type."});
    EXPECT_EQ(forms.Fragdeck.GAME, 3);
    EXPECT_TRUE(main("ram").visible());
    EXPECT_EQ(main("level").text(), "e1m1");
}

TEST_F(ConfigurationTest, ALineThatDoesNotConvertLeavesItsValue) {
    struct Case {
        int line;
        std::string text;
        std::function<std::string(Forms&)> read;
        std::string expected;
    };
    // Both helpers return a reader for one named control, so a row of the table can say which
    // value it looks at.
    const auto value = [](const char* name) {
        return [=](Forms& f) { return std::to_string(f.Fragdeck.control(name).value()); };
    };
    const auto chosen = [](const char* name) {
        return [=](Forms& f) { return std::string(f.Fragdeck.control(name).chosen() ? "T" : "F"); };
    };
    // Each row puts one text on one line and names the value expected after the load. Blanks
    // around a number may be missing, and True and False are read in any case. A number too large
    // for the flags leaves the 64. The game is read more loosely: "2.4" gives 2, "  1 2" gives 12
    // because the blank is skipped, and "two" gives 0.
    const std::vector<Case> cases = {
        {5, "", value("mpgame"), "1"},
        {5, "yes", value("mpgame"), "1"},
        {22, "1", value("noexit"), "1"},
        {21, "1", value("samelevel"), "1"},
        {23, " 7 ", value("autoaim"), "1"},
        {23, "0", value("autoaim"), "0"},
        {6, "maybe", chosen("checkmulti"), "T"},
        {6, "false", chosen("checkmulti"), "F"},
        {6, " 0 ", chosen("checkmulti"), "F"},
        {7, "maybe", chosen("option_connect"), "T"},
        {7, "FALSE", chosen("option_connect"), "F"},
        {7, " 0 ", chosen("option_connect"), "F"},
        // Any number but 0 is true, as the classic -1 is.
        {11, " -1 ", chosen("dedi"), "T"},
        {11, " 2 ", chosen("dedi"), "T"},
        {28, "", [](Forms& f) { return std::to_string(f.dmflags.dflags); }, "64"},
        {28, "99999999999", [](Forms& f) { return std::to_string(f.dmflags.dflags); }, "64"},
        {41, "12", [](Forms& f) { return std::to_string(f.Fragdeck.gctemp); }, "12"},
        {41, "x", [](Forms& f) { return std::to_string(f.Fragdeck.gctemp); }, "3"},
        {1, "2.4", [](Forms& f) { return std::to_string(f.Fragdeck.GAME); }, "2"},
        {1, "  1 2", [](Forms& f) { return std::to_string(f.Fragdeck.GAME); }, "12"},
        {1, "two", [](Forms& f) { return std::to_string(f.Fragdeck.GAME); }, "0"},
    };
    for (const Case& c : cases) {
        // Fresh windows for each row, so nothing loaded for one row can help the next.
        Forms f;
        connect(f);
        f.Fragdeck.control("mpgame").setValue(1);
        f.Fragdeck.control("option_connect").setChosen(c.line == 7);
        f.Fragdeck.control("autoaim").setValue(1);
        f.dmflags.dflags = 64;
        f.Fragdeck.gctemp = 3;
        std::vector<std::string> lines = kListenServerExample;
        lines[4] = " 1 ";
        lines[5] = "False";
        lines[6] = c.line == 7 ? "True" : "False";
        lines[27] = " 64 ";
        lines[40] = " 3 ";
        // The row's text goes in last, because its line may be one of those just filled.
        lines[static_cast<size_t>(c.line - 1)] = c.text;
        doubles.files.addFile(kFile, FileOf(lines));
        LoadConfiguration(f, services, kFile);
        EXPECT_EQ(c.read(f), c.expected) << "line " << c.line << " '" << c.text << "'";
    }
}

TEST_F(ConfigurationTest, WarbandsAndDeathmatchBoxesFollowTheLoadedSumsWithoutChangingThem) {
    std::vector<std::string> lines = kListenServerExample;
    lines[1] = "WBAND";
    // Each sum is a set of bits, one to a box. 80 has the bits 64 and 16, so those boxes are
    // ticked and dmflag8 is not.
    lines[27] = " 80 ";   // 64 + 16
    lines[40] = " 513 ";  // beacon and sameclass
    doubles.files.addFile(kFile, FileOf(lines));
    // The box is ticked beforehand so that the load has something to clear: the file's 513 does
    // not include it.
    main("monster").setValue(1);
    LoadConfiguration(forms, services, kFile);
    // Ticking a box by hand changes its sum. The load sets the boxes from the sums, and these two
    // checks show that the sums do not change in turn.
    EXPECT_EQ(forms.Fragdeck.gctemp, 513);
    EXPECT_EQ(forms.dmflags.dflags, 80);
    EXPECT_EQ(main("beacon").value(), 1);
    EXPECT_EQ(main("sameclass").value(), 1);
    EXPECT_EQ(main("monster").value(), 0);
    EXPECT_EQ(main("temp1var").simpleText(), "513");
    EXPECT_EQ(forms.dmflags.control("dmflag64").value(), 1);
    EXPECT_EQ(forms.dmflags.control("dmflag16").value(), 1);
    EXPECT_EQ(forms.dmflags.control("dmflag8").value(), 0);
    EXPECT_EQ(forms.dmflags.control("dmflagsvar").simpleText(), "80");
}

TEST_F(ConfigurationTest, ASinglePlayerConfigurationAfterConnectLeavesNoServerSettingsInForce) {
    // Multiplayer is turned on, connect chosen, and multiplayer turned off again, which leaves a
    // connect choice behind for the load to deal with.
    main("mpgame").setValue(1);
    main("option_connect").setChosen(true);
    main("mpgame").setValue(0);
    std::vector<std::string> lines = kListenServerExample;
    lines[4] = " 0 ";
    doubles.files.addFile(kFile, FileOf(lines));
    LoadConfiguration(forms, services, kFile);
    EXPECT_FALSE(main("ServerSettings").enabled());
    EXPECT_FALSE(main("playernum").enabled());
    EXPECT_FALSE(main("checkmulti").enabled());
    EXPECT_TRUE(main("checkmulti").chosen());
}

TEST_F(ConfigurationTest, AMissingFileIsToldAndChangesNothing) {
    // A level that is not a default, so a load that cleared the texts before opening the file
    // would be seen.
    main("level").setText("e1m2");
    LoadConfiguration(forms, services, "C:\\nowhere.fdc");
    EXPECT_EQ(doubles.dialogs.messages,
              std::vector<std::string>{"Can't open file: C:\\nowhere.fdc"});
    EXPECT_EQ(main("level").text(), "e1m2");
}

TEST_F(ConfigurationTest, LinesAfterTheLastAreIgnored) {
    std::vector<std::string> lines = kListenServerExample;
    lines.push_back(" 1");
    lines.push_back("junk");
    doubles.files.addFile(kFile, FileOf(lines));
    LoadConfiguration(forms, services, kFile);
    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));
    EXPECT_EQ(doubles.files.contents(kFile), FileOf(kListenServerExample));
}

TEST_F(ConfigurationTest, AFileSavedByALinuxEditorReadsAsItsLines) {
    std::string bytes;
    for (const std::string& line : kListenServerExample) {
        bytes += line + "\n";
    }
    doubles.files.addFile(kFile, bytes);
    LoadConfiguration(forms, services, kFile);
    EXPECT_EQ(main("hostname").text(), "Friday frags");
    EXPECT_EQ(main("Combo8").text(), "");
    EXPECT_TRUE(doubles.dialogs.messages.empty());
}

TEST_F(ConfigurationTest, AFailedSaveIsToldAndKeepsTheOldFile) {
    doubles.files.addFile(kFile, "old");
    // The new content has 120 line ends alone, so it cannot fit in 100 bytes and the write is sure
    // to fail part way.
    doubles.files.failWritesAfter(100);
    EXPECT_FALSE(SaveConfiguration(forms, services, kFile));
    // The old content is still there, so a save may not empty the target before the new text is
    // completely written.
    EXPECT_EQ(doubles.files.contents(kFile), "old");
    EXPECT_EQ(doubles.dialogs.messages,
              std::vector<std::string>{"Could not save " + std::string(kFile) +
                                       ": No space left on device."});
}

}  // namespace
}  // namespace fd::test
