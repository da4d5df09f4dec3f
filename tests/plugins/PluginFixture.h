#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/Forms.h"
#include "support/Doubles.h"

namespace fd::test {

// Lines joined and ended with CR LF, as plug-in files are written.
std::string CrLf(std::initializer_list<std::string_view> lines);

// A file of the test tree's data folder, as bytes.
std::string PluginData(const std::string& name);

// The claimed pool members, one readable line each, in pool order: main-window members, then
// both flag windows with their boxes.
std::vector<std::string> ClaimedMembers(Forms& forms);

// A launcher's windows with the plug-in handlers connected, Basedir and the configuration
// folder both at C:\Games\Quake\Fragdeck.
class PluginFixture : public ::testing::Test {
  protected:
    static constexpr const char* kPlugins = "C:\\Games\\Quake\\Fragdeck\\plugins\\";

    PluginFixture();

    // Writes the text as a file in the plug-ins folder and reads it into the pool.
    void loadText(const std::string& text, const std::string& name = "test.fdp");
    // Puts the file into the plug-ins folder and loads it with the load button.
    void chooseAndLoad(const std::string& name, const std::string& bytes);

    ControlModel& main(const std::string& name) { return forms.Fragdeck.control(name); }
    ControlModel& flagBox(int window, int16_t index) {
        return forms.flagWindow(window).control("Check1", index);
    }
    const std::vector<std::string>& messages() const { return doubles.dialogs.messages; }

    TestServices doubles;
    Services services;
    Forms forms;
};

}  // namespace fd::test
