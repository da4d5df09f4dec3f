/*
 * A preview is held against the launch it foretells. Twins keeps two equal sets of forms and
 * services, so PreviewLaunch works on one and RunGame on the other, and neither sees what the
 * other changed. The tests compare command line, script, uncut line and refusal between the two,
 * and check that previewing leaves files, folder, dialogs and forms as they were. The last test
 * checks the byte limit of the command line by itself.
 */
#include "launch/LaunchPreview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LaunchSetup.h"
#include "launch/CommandLineCut.h"
#include "launch/RunGame.h"
#include "support/Doubles.h"

namespace fd::test {
namespace {

const char* const kCommandFile = "C:\\Games\\Quake\\Fragdeck\\Commandline.txt";

// Both games installed at their default places; the same state previewed in one launcher and
// run in another.
class Twins {
  public:
    Twins() {
        for (TestServices* d : {&previewed, &ran}) {
            d->files.addFile("C:\\Games\\Quake\\Quake.exe");
            d->files.addFolder("C:\\Games\\Quake\\id1");
            d->files.addFile("C:\\Games\\Quake2\\Quake2.exe");
            d->files.addFolder("C:\\Games\\Quake2\\baseq2");
            d->files.addFolder("C:\\Games\\Quake\\Fragdeck");
        }
        for (Forms* f : {&previewForms, &runForms}) {
            // Makes the run write Commandline.txt, the one place where the uncut line can be read
            // back.
            f->Settings.control("commandline").setValue(1);
        }
    }

    void apply(const LaunchSetup& setup) {
        // One setup fills both sets of forms, so a difference in the results comes from previewing
        // or running and not from the input.
        setup.applyTo(previewForms);
        setup.applyTo(runForms);
    }
    LaunchPreview preview() { return PreviewLaunch(previewForms, previewed.files); }
    bool run() { return RunGame(runForms, ran.services()); }

    Forms previewForms;
    Forms runForms;
    TestServices previewed;
    TestServices ran;
};

// Inheriting Twins lets a test call apply() and preview() directly. The tests that go through a
// table make a new Twins for each example instead, so that nothing carries over from one to the
// next.
class LaunchPreviewTest : public ::testing::Test, public Twins {};

struct Example {
    const char* what;
    LaunchSetup setup;
};

TEST_F(LaunchPreviewTest, ShowsWhatRunThenWritesAndStartsAndChangesNothing) {
    const std::string longMisc(130, 'x');
    const std::vector<Example> examples = {
        {"Quake listen server", QuakeListenServerExample()},
        {"Quake II with flags", LaunchSetup()
                                    .quake2()
                                    .spawnServer()
                                    .text("level", "q2dm1")
                                    .text("fraglimit", "20")
                                    .step([](Forms& f) { f.dmflags.dflags = 2052; })
                                    .disable("cd_nocd")},
        {"bounds and negative limits", QuakeListenServerExample()
                                           .text("playernum", "32")
                                           .text("timelimit", "-5")
                                           .text("fraglimit", "-1")},
        {"a line beyond the limit", LaunchSetup().text("misc", longMisc)},
        {"flag window sums", LaunchSetup().step([](Forms& f) {
             f.flagwindow1.setTag("fw_bits");
             f.flagwindow1.control("Check1", 0).setTag("6");
             f.flagwindow1.control("Check1", 0).setValue(1);
             f.flagwindow1.control("Check1", 1).setTag("9");
             f.flagwindow1.control("Check1", 1).setValue(1);
         })},
    };
    for (const Example& example : examples) {
        SCOPED_TRACE(example.what);
        Twins twins;
        twins.apply(example.setup);
        // Kept for the bounds example: 32 players and a limit of -5 are brought to 16 and 0 in the
        // launch texts, but the preview must leave the fields as typed.
        const auto before = twins.previewForms.Fragdeck.control("playernum").text();
        const auto timelimit = twins.previewForms.Fragdeck.control("timelimit").text();
        const LaunchPreview preview = twins.preview();
        ASSERT_TRUE(twins.run());
        ASSERT_EQ(twins.ran.processes.starts.size(), 1u);

        EXPECT_EQ(preview.refusal, "");
        EXPECT_EQ(preview.commandLine, twins.ran.processes.starts[0].commandLine);
        // The script is looked up at the path the preview names, so this checks the path as well
        // as the text.
        EXPECT_EQ(preview.script, twins.ran.files.contents(preview.scriptPath));
        const std::string whole = twins.ran.files.contents(kCommandFile);
        // wholeLine is filled only when the line was cut. Without a cut, the line in the file is
        // the command line less the script switch: "Quake.exe -game mymod -winmem 16 -listen 8
        // +exec FD.cfg" loses its last 13 bytes. The file's own line ends with two bytes of line
        // break, which are taken off before comparing.
        EXPECT_EQ(preview.wholeLine.empty()
                      ? preview.commandLine.substr(
                            0, preview.commandLine.size() - std::string(kScriptSwitch).size())
                      : preview.wholeLine,
                  whole.substr(0, whole.size() - 2));
        // In these examples the cut is the one reason for a message, so a message and a filled
        // wholeLine go together.
        EXPECT_EQ(preview.wholeLine.empty(), twins.ran.dialogs.messages.empty());

        EXPECT_EQ(twins.previewed.files.writeCount(), 0);
        // A run enters the game's folder; the preview has to stay where it was.
        EXPECT_EQ(twins.previewed.files.currentDirectory(), "C:\\");
        EXPECT_TRUE(twins.previewed.dialogs.messages.empty());
        EXPECT_EQ(twins.previewForms.Fragdeck.control("playernum").text(), before);
        EXPECT_EQ(twins.previewForms.Fragdeck.control("timelimit").text(), timelimit);
        // The flag window example ticks boxes tagged 6 and 9; previewing must not leave their
        // total behind in the form.
        EXPECT_EQ(twins.previewForms.flagwindow1.flagvar, 0);
        EXPECT_EQ(twins.previewForms.Fragdeck.control("level").list(),
                  std::vector<std::string>{"None"});
    }
}

TEST_F(LaunchPreviewTest, TheBoundsAndLimitsShowInTheTexts) {
    apply(QuakeListenServerExample().text("playernum", "32").text("timelimit", "-5"));
    // The variable hides the method of the same name even within its own initializer, hence the
    // this->.
    const LaunchPreview preview = this->preview();
    EXPECT_EQ(preview.commandLine, "Quake.exe -game mymod -winmem 16 -listen 16 +exec FD.cfg");
    // Searched with the line breaks on both sides, so that only a complete line counts.
    EXPECT_NE(preview.script.find("\r\ntimelimit 0\r\n"), std::string::npos);
    EXPECT_EQ(preview.scriptPath, "C:\\Games\\Quake\\id1\\FD.cfg");
    EXPECT_EQ(previewForms.Fragdeck.control("playernum").text(), "32");
}

TEST_F(LaunchPreviewTest, ALaunchThatWouldStopShowsItsMessageInstead) {
    const std::vector<Example> examples = {
        {"missing executable",
         LaunchSetup().step([](Forms& f) { f.Settings.control("QuakeDir").setText("C:\\No"); })},
        {"player count that is no number", LaunchSetup().spawnServer().text("playernum", "many")},
        {"limit that is no number", LaunchSetup().spawnServer().text("fraglimit", "lots")},
        {"map that cannot be one word", LaunchSetup().text("level", "$skill")},
        {"modification with a blank", LaunchSetup().text("mod", "good mod")},
        {"memory that splits in two", LaunchSetup().text("ram", "16 32")},
        {"host name with a double quote",
         LaunchSetup().spawnServer().text("hostname", "\"lead").text("playernum", "32")},
    };
    for (const Example& example : examples) {
        SCOPED_TRACE(example.what);
        Twins twins;
        twins.apply(example.setup);
        const LaunchPreview preview = twins.preview();
        EXPECT_FALSE(twins.run());
        ASSERT_EQ(twins.ran.dialogs.messages.size(), 1u);
        // The preview returns as its refusal the text that the run puts in its one dialog.
        EXPECT_EQ(preview.refusal, twins.ran.dialogs.messages[0]);
        EXPECT_EQ(preview.commandLine, "");
        EXPECT_EQ(preview.script, "");
        // The command-line file is switched on here too, so a count of 0 shows that the refusal
        // comes ahead of both files.
        EXPECT_EQ(twins.ran.files.writeCount(), 0);
        EXPECT_TRUE(twins.ran.processes.starts.empty());
        // The host name example types 32 players: 16 here would mean that the bound had been
        // written back into the form before the launch was refused.
        EXPECT_NE(twins.runForms.Fragdeck.control("playernum").text(), "16");
    }
}

TEST_F(LaunchPreviewTest, AJoinShowsNoMapLine) {
    apply(LaunchSetup().connectTo("host:26000").text("level", "e1m1"));
    const LaunchPreview preview = this->preview();
    // Comparing the whole script shows that the typed level e1m1 is left out when joining.
    EXPECT_EQ(preview.script, "connect \"host:26000\"\r\nskill 1\r\n\r\n");
}

TEST(CommandLineCut, KeepsAtMost123BytesAndNeverHalfACharacter) {
    const std::string a122(122, 'a');
    const std::string a121(121, 'a');
    struct Case {
        std::string line;
        std::string cut;
    };
    // A UTF-8 character that straddles byte 123 is dropped whole: after 121 letters, the three
    // bytes E2 82 AC would leave two, so both go. One that ends exactly at byte 123 stays. Bytes
    // that form no complete character count singly: E9 followed by "b", or by a lone 80, is kept
    // as the 123rd byte, and stray 80 bytes after a letter do not take that letter with them. The
    // last line is 123 bytes long and needs no cut, so its lone C3 stays.
    const std::vector<Case> cases = {
        {std::string(123, 'a'), std::string(123, 'a')},
        {std::string(124, 'a'), std::string(123, 'a')},
        {a122 + "\xc3\xa9" + "b", a122},
        {a121 + "\xc3\xa9" + "b", a121 + "\xc3\xa9"},
        {a121 + "\xe2\x82\xac", a121},
        {a122 + "\xf0\x9f\x8e\xae", a122},
        {a122 + "\xe9" + "bc", a122 + "\xe9"},
        {a122 + "\xe9\x80", a122 + "\xe9"},
        {a122 + "a\x80\x80", a122 + "a"},
        {a122 + "\xc3", a122 + "\xc3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutCommandLine(c.line), c.cut) << testing::PrintToString(c.line);
    }
}

}  // namespace
}  // namespace fd::test
