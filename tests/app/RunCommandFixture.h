#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractItemModel>
#include <QDialog>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gui/AddedWindows.h"
#include "gui/GuiTestSupport.h"
#include "gui/QtPictures.h"
#include "gui/View.h"
#include "launch/LaunchSetup.h"
#include "lifecycle/Launcher.h"
#include "platform/ScopedEnv.h"
#include "platform/posix/PosixDefaultPaths.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixProcesses.h"
#include "platform/posix/SodiumSecrets.h"
#include "plugins/PluginLifecycle.h"
#include "store/ConfigurationFile.h"
#include "support/Doubles.h"
#include "support/GameFiles.h"
#include "support/StandinGame.h"
#include "support/TempFolder.h"

namespace fd::test {

// What fragdeck-run said and did.
struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

// What a launch left in the game's and the data folder.
struct Launch {
    std::vector<std::string> argv;
    std::string workingDirectory;
    std::string scriptPath;
    std::string script;  // FD.cfg as the game found it
    std::string scriptFile;
    std::string commandFile;
};

inline bool operator==(const Launch& a, const Launch& b) {
    return a.argv == b.argv && a.workingDirectory == b.workingDirectory &&
           a.scriptPath == b.scriptPath && a.script == b.script && a.scriptFile == b.scriptFile &&
           a.commandFile == b.commandFile;
}

inline std::ostream& operator<<(std::ostream& out, const Launch& launch) {
    for (const std::string& argument : launch.argv) {
        out << "[" << argument << "] ";
    }
    return out << "in " << launch.workingDirectory << ", " << launch.scriptPath << ":\n"
               << launch.script << "command-line file: " << launch.commandFile;
}

// Every file below a folder with its bytes.
inline std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        files[entry.path().string()] = entry.is_regular_file() ? ReadWhole(entry.path()) : "/";
    }
    return files;
}

// A home of its own with the data folder, the key folder, a game folder with both stand-in
// games, the arena plug-in with its picture, and settings without splash that write the command
// line to a file and save nothing, so that the window and fragdeck-run start from the same files
// each time.
class RunCommandTest : public testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(data + "/plugins");
        std::filesystem::create_directories(root.at("elsewhere"));
        std::filesystem::create_directories(game + "/id1");
        std::filesystem::create_directories(game + "/baseq2");
        ASSERT_TRUE(InstallStandinGame(game, "quake"));
        ASSERT_TRUE(InstallStandinGame(game, "quake2"));
        PutFile(data + "/plugins/arena.fdp", ReadWhole(FRAGDECK_ARENA_PLUGIN));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        ASSERT_TRUE(picture.save(QString::fromStdString(data + "/plugins/arena.bmp")));
        putSettings(game + "/quake", false);
        std::filesystem::current_path(data);
    }

    void putSettings(const std::string& quake, bool save) {
        PutFile(data + "/SETTINGS.DEF", quake + "\r\n" + data + "\r\n" + (save ? " 1 " : " 0 ") +
                                            "\r\n 1 \r\n 0 \r\n" + game +
                                            "/quake2\r\n 1 \r\nCommandline.txt\r\n");
    }

    Services servicesWith(TestServices& doubles) {
        return Services{files,          processes,    secrets,  doubles.random, doubles.dialogs,
                        doubles.timers, doubles.quit, pictures, doubles.work};
    }

    // A configuration saved from the given choices, with the arena plug-in loaded through the
    // load button when asked.
    std::string saveConfiguration(const std::string& name, const LaunchSetup& setup, bool plugin) {
        TestServices doubles;
        Launcher author(servicesWith(doubles), PosixDefaultPaths());
        author.load();
        if (plugin) {
            doubles.dialogs.answerNextFile(data + "/plugins/arena.fdp");
            ChoosePlugin(author.forms(), author.services());
            author.forms().Fragdeck.control("Check1").setValue(0);
        }
        setup.applyTo(author.forms());
        const std::string path = data + "/" + name;
        EXPECT_TRUE(SaveConfiguration(author.forms(), author.services(), path).ok);
        return path;
    }

    // The stand-in's record and the files the launch wrote, removed for the next launch.
    std::optional<Launch> takeLaunch(const std::string& scriptFile) {
        const auto record = WaitForStandinRecord(game);
        if (!record) {
            return std::nullopt;
        }
        Launch launch{record->argv,          record->workingDirectory,
                      record->scriptPath,    record->script,
                      ReadWhole(scriptFile), ReadWhole(data + "/Commandline.txt")};
        for (const std::string& file :
             {game + "/standin-record.txt", scriptFile, data + "/Commandline.txt"}) {
            std::filesystem::remove(file);
        }
        return launch;
    }

    // The program started in its data folder, the configuration loaded with Load
    // configuration..., then the Run button pressed.
    std::vector<std::string> runInTheWindow(const std::string& configuration) {
        TestServices doubles;
        Launcher launcher(servicesWith(doubles), PosixDefaultPaths());
        gui::View view(launcher.forms());
        launcher.load();
        gui::FormWindow& main = view.window("Fragdeck");
        EXPECT_TRUE(ShowAndActivate(launcher.forms().Fragdeck, main));
        doubles.dialogs.answerNextFile(configuration);
        launcher.forms().Fragdeck.control("M_Load").click();
        QTest::mouseClick(main.widgetFor("Runquake"), Qt::LeftButton);
        std::filesystem::current_path(data);
        return doubles.dialogs.messages;
    }

    // fragdeck-run from another folder, with no display to reach.
    Finished run(const QStringList& arguments) {
        QProcessEnvironment environment;
        environment.insert("PATH", qEnvironmentVariable("PATH"));
        environment.insert("HOME", QString::fromStdString(root.at("home")));
        environment.insert("XDG_DATA_HOME", QString::fromStdString(root.at("data")));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(root.at("config")));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString(root.at("elsewhere")));
        process.start(FRAGDECK_RUN_PATH, arguments);
        EXPECT_TRUE(process.waitForFinished(20000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    // The window's messages as fragdeck-run writes them: one line each, CR LF as LF.
    static std::string AsStandardError(const std::vector<std::string>& messages) {
        std::string text;
        for (const std::string& message : messages) {
            text += "fragdeck-run: ";
            for (const char c : message) {
                if (c != '\r') {
                    text += c;
                }
            }
            text += '\n';
        }
        return text;
    }

    TempFolder root;
    KeepCurrentDirectory keep;
    const std::string data = root.at("data/fragdeck");
    const std::string game = root.at("game");
    ScopedEnv home{"HOME", root.at("home")};
    ScopedEnv dataHome{"XDG_DATA_HOME", root.at("data")};
    ScopedEnv configHome{"XDG_CONFIG_HOME", root.at("config")};
    PosixFileSystem files;
    PosixProcesses processes;
    SodiumSecrets secrets;
    gui::QtPictures pictures{files};
};

}  // namespace fd::test
