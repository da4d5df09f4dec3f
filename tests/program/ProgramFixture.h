#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace fd::test {

inline std::string Lines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

// A Quake II dedicated server configuration, far from the program's defaults, line by line.
inline std::vector<std::string> ServerConfigurationLines() {
    std::vector<std::string> lines = {" 2",           "ctf",        "q2dm1",
                                      "16",           " 1 ",        "False",
                                      "False",        "None",       "",
                                      "False",        "True",       " 1 ",
                                      "Lan party",    "12",         "deathmatch",
                                      "15",           "30",         "1",
                                      "None",         "",           " 1 ",
                                      " 0 ",          " 0 ",        "default(10)",
                                      "default(800)", "default(4)", "default(320)",
                                      " 80 ",         "server.cfg", "2",
                                      "-nojoy",       " 1 ",        " 0 ",
                                      " 1 ",          " 0 ",        " 1 ",
                                      " 0 ",          " 0 ",        " 1 ",
                                      " 0 ",          " 0 ",        ""};
    lines.resize(62, " 0 ");
    lines.resize(72, "False");
    lines.resize(80, "");
    lines.resize(120, " 0 ");
    return lines;
}

inline std::string ServerConfiguration() {
    return Lines(ServerConfigurationLines());
}

// A home of its own with the data folder the program works in, and its settings there.
class ProgramProcessTest : public ::testing::Test {
  protected:
    ProgramProcessTest() : data(home.at(".local/share/fragdeck")) {
        std::filesystem::create_directories(data);
        writeSettings(data);
    }

    // The settings with the configuration folder given; the splash is off, so the main window
    // comes at once.
    void writeSettings(const std::string& configDir, bool save = true) {
        PutFile(data + "/SETTINGS.DEF", "/usr/local/games/quake/quake\r\n" + configDir + "\r\n" +
                                            (save ? " 1 " : " 0 ") + "\r\n 1 \r\n 0 \r\n" +
                                            "/q2\r\n 0 \r\nc.txt\r\n");
    }
    std::string file(const std::string& name) const { return ReadWhole(data + "/" + name); }
    bool exists(const std::string& name) const {
        return std::filesystem::exists(data + "/" + name);
    }
    // The program on a display of its own, through the X11 platform.
    static std::map<std::string, std::string> onDisplay(const std::string& display) {
        return {{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}};
    }

    TempFolder home;
    const std::string data;
    const std::map<std::string, std::string> offscreen = {{"QT_QPA_PLATFORM", "offscreen"}};
};

}  // namespace fd::test
