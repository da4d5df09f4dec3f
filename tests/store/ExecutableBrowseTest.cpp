/*
 * Presses the two browse buttons of the settings dialog and checks what they ask the file dialog
 * for and what they do with its answer. Command1 fills QuakeDir and Command3 fills Quake2dir. A
 * test queues an answer, clicks, and then reads the recorded request or the boxes. The file
 * system's separator decides between the Windows form, with an .exe filter and the extension cut
 * off, and the POSIX form, which offers all files and keeps the path whole.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "store/SettingsFixture.h"

namespace fd::test {
namespace {

// The two paths differ, so a check can tell which box a button read or wrote.
class ExecutableBrowse : public SettingsTest {
  protected:
    ExecutableBrowse() {
        control("QuakeDir").setText("D:\\Quake\\Quake");
        control("Quake2dir").setText("E:\\Q2\\Quake2");
    }
};

TEST_F(ExecutableBrowse, BothButtonsOpenInTheQuakePath) {
    for (const char* button : {"Command1", "Command3"}) {
        // Requests pile up in the double, so they are cleared for the count of one to hold for the
        // second button as well.
        doubles.dialogs.requests.clear();
        control(button).click();
        ASSERT_EQ(doubles.dialogs.requests.size(), 1u) << button;
        const FileDialogRequest& r = doubles.dialogs.requests.front();
        EXPECT_EQ(r.mode, FileDialogMode::Open) << button;
        EXPECT_EQ(r.title, "Choose a file to execute") << button;
        // The box text is passed as it stands, with the program's name at its end, and Command3
        // uses the Quake path too although it fills the other box.
        EXPECT_EQ(r.initialDirectory, "D:\\Quake\\Quake") << button;
        EXPECT_EQ(r.fileName, "") << button;
        EXPECT_EQ(r.filter, "Executable files (*.exe)|*.exe|") << button;
        EXPECT_EQ(r.defaultExtension, "*.exe") << button;
    }
}

// An answer of nullopt is a cancelled dialog, and an empty string is a dialog that returned no
// name; both must leave the boxes alone. The last two members give both boxes after the click, so
// a write to the wrong one shows up.
struct ChoiceCase {
    const char* button;
    std::optional<std::string> answer;
    const char* quakeDir;
    const char* quake2dir;
};

TEST_F(ExecutableBrowse, TheChosenExecutableLosesItsExtension) {
    const ChoiceCase cases[] = {
        {"Command1", "C:\\Games\\Quake\\Quake.exe", "C:\\Games\\Quake\\Quake", "E:\\Q2\\Quake2"},
        {"Command3", "F:\\Quake2\\quake2.exe", "D:\\Quake\\Quake", "F:\\Quake2\\quake2"},
        {"Command1", std::nullopt, "D:\\Quake\\Quake", "E:\\Q2\\Quake2"},
        {"Command3", std::nullopt, "D:\\Quake\\Quake", "E:\\Q2\\Quake2"},
        {"Command1", "", "D:\\Quake\\Quake", "E:\\Q2\\Quake2"},
        {"Command3", "", "D:\\Quake\\Quake", "E:\\Q2\\Quake2"},
    };
    for (const ChoiceCase& c : cases) {
        // Put back for each case, since a chosen path stays in its box after the case before.
        control("QuakeDir").setText("D:\\Quake\\Quake");
        control("Quake2dir").setText("E:\\Q2\\Quake2");
        doubles.dialogs.answerNextFile(c.answer);
        control(c.button).click();
        const std::string label =
            std::string(c.button) + " answered " + c.answer.value_or("(cancel)");
        EXPECT_EQ(control("QuakeDir").text(), c.quakeDir) << label;
        EXPECT_EQ(control("Quake2dir").text(), c.quake2dir) << label;
    }
}

// The same tree with POSIX separators, enough for the dialog's choices.
class SlashFileSystem : public MemoryFileSystem {
  public:
    // The settings code picks the filter, the default extension and the cutting of ".exe" by this
    // answer.
    char separator() const override { return '/'; }
};

TEST(ExecutableBrowsePosix, OffersAllFilesAndKeepsTheWholePath) {
    TestServices doubles;
    SlashFileSystem files;
    // Built by hand because doubles.services() would not hand out the slash file system; the
    // members are matched by position, so their order must stay that of Services.
    Services services{files,          doubles.processes, doubles.secrets,
                      doubles.random, doubles.dialogs,   doubles.timers,
                      doubles.quit,   doubles.pictures,  doubles.work};
    Forms forms;
    ConnectSettingsDialog(forms, services);
    forms.Settings.control("QuakeDir").setText("/usr/local/games/quake/quake");
    doubles.dialogs.answerNextFile("/opt/quake2/quake2");
    forms.Settings.control("Command3").click();
    ASSERT_EQ(doubles.dialogs.requests.size(), 1u);
    EXPECT_EQ(doubles.dialogs.requests[0].filter, "All files (*)|*|");
    EXPECT_EQ(doubles.dialogs.requests[0].defaultExtension, "");
    EXPECT_EQ(doubles.dialogs.requests[0].initialDirectory, "/usr/local/games/quake/quake");
    EXPECT_EQ(forms.Settings.control("Quake2dir").text(), "/opt/quake2/quake2");
    EXPECT_EQ(forms.Settings.control("QuakeDir").text(), "/usr/local/games/quake/quake");
}

}  // namespace
}  // namespace fd::test
