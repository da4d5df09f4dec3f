#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Forms.h"
#include "plugins/PluginHandlers.h"
#include "store/ConfigurationFile.h"
#include "support/Doubles.h"
#include "ui/WindowHandlers.h"

namespace fd::test {

// A program with the handlers a configuration sets off bound, started in its own folder.
class ConfigurationTest : public ::testing::Test {
  protected:
    static constexpr const char* kBasedir = "C:\\Games\\Quake\\Fragdeck";
    static constexpr const char* kFile = "C:\\Games\\Quake\\Fragdeck\\test.fdc";

    ConfigurationTest() {
        doubles.files.addFolder(kBasedir);
        doubles.files.setCurrentDirectory(kBasedir);
        connect(forms);
        forms.Fragdeck.GAME = 1;  // as start-up leaves it
    }

    void connect(Forms& f) {
        ConnectWindowHandlers(f, services);
        ConnectPluginHandlers(f, services);
        f.Fragdeck.Basedir = kBasedir;
    }

    std::vector<std::string> savedLines(const std::string& path = kFile) {
        return SplitLines(doubles.files.contents(path));
    }

    ControlModel& main(const std::string& name) { return forms.Fragdeck.control(name); }

    TestServices doubles;
    Services services = doubles.services();
    Forms forms;
};

// 120 lines, each ended by CR LF.
inline std::string FileOf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

}  // namespace fd::test
