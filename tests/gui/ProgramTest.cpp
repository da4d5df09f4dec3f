#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "GuiTestSupport.h"
#include "gui/View.h"
#include "lifecycle/Launcher.h"
#include "platform/posix/PosixDefaultPaths.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcesses.h"
#include "store/SettingsFile.h"
#include "support/Doubles.h"
#include "support/StandinGame.h"

namespace fd::test {
namespace {

const char* const kFirstStartMessage =
    "This is mostlikely the first time you started Fragdeck.\r\n"
    "Please set your Quake, Quake2 and Fragdeck path.";

// A folder of its own under /tmp that is the current directory while the test runs, as the
// program's data folder is.
class StartFolder {
  public:
    StartFolder() : startedIn_(std::filesystem::current_path()) {
        char pattern[] = "/tmp/fragdeck-gui-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        path_ = made != nullptr ? std::filesystem::canonical(made).string() : "";
        if (!path_.empty()) {
            std::filesystem::current_path(path_);
        }
    }
    ~StartFolder() {
        std::filesystem::current_path(startedIn_);
        if (!path_.empty()) {
            std::filesystem::remove_all(path_);
        }
    }
    StartFolder(const StartFolder&) = delete;
    StartFolder& operator=(const StartFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string at(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::filesystem::path startedIn_;
    std::string path_;
};

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWhole(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The program as main() builds it, with the real files and processes and scripted dialogs, so
// no message box blocks and the splash timer ticks only when told.
class ProgramTest : public testing::Test {
  protected:
    StartFolder folder;
    TestServices doubles;
    PosixFileSystem files;
    PosixProcesses processes;
    Launcher launcher{Services{files, processes, doubles.secrets, doubles.random, doubles.dialogs,
                               doubles.timers, doubles.quit, doubles.pictures},
                      PosixDefaultPaths()};
    Forms& forms = launcher.forms();
    gui::View view{forms};
};

TEST_F(ProgramTest, FirstStartEndsInTheSettingsDialogWhoseOkSavesAndOpensTheMainWindow) {
    ASSERT_FALSE(folder.path().empty());
    launcher.load();
    EXPECT_EQ(doubles.dialogs.messages, std::vector<std::string>{kFirstStartMessage});
    gui::FormWindow& splash = view.window("Splash");
    gui::FormWindow& main = view.window("Fragdeck");
    gui::FormWindow& settings = view.window("Settings");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    EXPECT_FALSE(main.isVisible());

    QTest::keyClick(&splash, Qt::Key_Return);
    EXPECT_FALSE(splash.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&settings));
    EXPECT_FALSE(main.isEnabled());

    auto* configDir = WidgetOf<QLineEdit>(settings, "fd_cfgs");
    configDir->selectAll();
    QTest::keyClicks(configDir, QString::fromStdString(folder.path()));
    QTest::mouseClick(settings.widgetFor("Command4"), Qt::LeftButton);

    EXPECT_FALSE(settings.isVisible());
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.isEnabled());
    const DefaultPaths paths = PosixDefaultPaths();
    EXPECT_EQ(ReadWhole(folder.at("SETTINGS.DEF")), paths.quake + "\r\n" + folder.path() +
                                                        "\r\n 1 \r\n 1 \r\n 1 \r\n" + paths.quake2 +
                                                        "\r\n 0 \r\nCommandline.txt\r\n");
}

TEST_F(ProgramTest, SplashClosesOnAKeyIntoTheMainWindow) {
    WriteWhole(folder.at("SETTINGS.DEF"),
               "/usr/local/games/quake/quake\r\n" + folder.path() +
                   "\r\n 0 \r\n 1 \r\n 1 \r\n/usr/local/games/quake2/quake2\r\n 0 \r\nc.txt\r\n");
    launcher.load();
    EXPECT_TRUE(doubles.dialogs.messages.empty());
    gui::FormWindow& splash = view.window("Splash");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    EXPECT_TRUE(doubles.timers.running());

    QTest::keyClick(&splash, Qt::Key_X);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(doubles.timers.running());
    EXPECT_TRUE(view.window("Fragdeck").isVisible());
    EXPECT_FALSE(view.window("Settings").isVisible());
}

TEST_F(ProgramTest, EnterInTheMainWindowStartsTheGame) {
    ASSERT_TRUE(InstallStandinGame(folder.path(), "quake"));
    ASSERT_EQ(::mkdir(folder.at("id1").c_str(), 0755), 0);
    WriteWhole(folder.at("SETTINGS.DEF"), folder.at("quake") + "\r\n" + folder.path() +
                                              "\r\n 0 \r\n 1 \r\n 0 \r\n" + folder.at("quake2") +
                                              "\r\n 0 \r\nCommandline.txt\r\n");
    launcher.load();
    gui::FormWindow& main = view.window("Fragdeck");
    ASSERT_TRUE(ShowAndActivate(forms.Fragdeck, main));

    auto* ram = WidgetOf<QComboBox>(main, "ram");
    ram->setCurrentIndex(2);
    emit ram->activated(2);
    auto* mod = WidgetOf<QComboBox>(main, "mod");
    mod->setFocus();
    QTest::keyClick(mod->lineEdit(), Qt::Key_Return);

    const auto record = WaitForStandinRecord(folder.path());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->argv,
              (std::vector<std::string>{"quake", "-winmem", "16", "+exec", "FD.cfg"}));
    EXPECT_EQ(record->workingDirectory, folder.path());
    EXPECT_EQ(record->scriptPath, "id1/FD.cfg");
    EXPECT_TRUE(doubles.dialogs.messages.empty());
    // Close after launch is on: the launcher ends and takes its windows with it.
    EXPECT_EQ(doubles.quit.calls, 1);
    EXPECT_FALSE(main.isVisible());
}

}  // namespace
}  // namespace fd::test
