#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ConfigurationFixture.h"
#include "plugins/PluginLifecycle.h"

namespace fd::test {
namespace {

// Read in binary so that the line ends reach the in-memory copy as stored. A path that cannot be
// opened gives an empty string here and no failure; the caption check after loadArena is what
// would show it.
std::string ArenaPlugin() {
    std::ifstream file(FRAGDECK_ARENA_PLUGIN, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class ConfigurationPluginTest : public ConfigurationTest {
  protected:
    ConfigurationPluginTest() {
        doubles.files.addFile("C:\\Games\\Quake\\Fragdeck\\plugins\\arena.fdp", ArenaPlugin());
    }

    void loadArena(Forms& f) {
        ResetPluginPool(f);
        LoadNamedPlugin(f, services, "C:\\Games\\Quake\\Fragdeck\\plugins\\", "arena.fdp");
    }
};

TEST_F(ConfigurationPluginTest, ThePluginNamedOnLine42ComesBackWithItsPoolValues) {
    loadArena(forms);
    ASSERT_EQ(main("frm_Plugin").caption(), "Arena rules");
    // Loading the plug-in leaves Check1 at 1, as the missing plug-in test below shows, so a 0
    // after the load means the saved values win over the plug-in's own.
    main("Combo1").setText("50");
    main("Check1").setValue(0);
    main("Option1").setChosen(true);
    forms.flagwindow1.control("Check1", 0).setValue(1);
    forms.flagwindow1.control("Check1", 1).setValue(0);
    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));
    EXPECT_EQ(savedLines()[41], "arena.fdp");

    // Fresh forms, so nothing the first set still holds can satisfy the checks below.
    Forms loaded;
    connect(loaded);
    LoadConfiguration(loaded, services, kFile);
    MainForm& m = loaded.Fragdeck;
    EXPECT_EQ(m.control("frm_Plugin").tag(), "arena.fdp");
    EXPECT_EQ(m.control("frm_Plugin").caption(), "Arena rules");
    EXPECT_TRUE(m.control("unloadplugin").enabled());
    EXPECT_TRUE(m.control("b_aboutplug").enabled());
    EXPECT_TRUE(m.control("Combo1").visible());
    EXPECT_EQ(m.control("Combo1").text(), "50");
    EXPECT_EQ(m.control("Combo1").listCount(), 3);
    EXPECT_EQ(m.control("Check1").value(), 0);
    EXPECT_TRUE(m.control("Option1").chosen());
    EXPECT_FALSE(m.control("Option2").chosen());
    EXPECT_EQ(loaded.flagwindow1.control("Check1", 0).value(), 1);
    EXPECT_EQ(loaded.flagwindow1.control("Check1", 1).value(), 0);
    EXPECT_TRUE(doubles.dialogs.messages.empty());
}

// The plug-in comes from the folder the program started in, not from the configuration
// folder of the settings nor from the current folder, even where those hold one of that name.
TEST_F(ConfigurationPluginTest, ThePluginIsReadFromTheStartFoldersPluginsFolder) {
    loadArena(forms);
    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));
    // The decoy can be told apart by its caption: reading it from a wrong folder would show
    // "Another plug-in".
    const std::string another = "FragdeckPlugin\r\n{\r\nname: Another plug-in\r\n}\r\n";
    doubles.files.addFile("C:\\Configs\\plugins\\arena.fdp", another);
    doubles.files.addFile("C:\\Elsewhere\\plugins\\arena.fdp", another);

    Forms loaded;
    connect(loaded);
    loaded.Settings.control("fd_cfgs").setText("C:\\Configs");
    // The configuration itself is still found after this, because kFile is a full path.
    ASSERT_TRUE(doubles.files.setCurrentDirectory("C:\\Elsewhere"));
    LoadConfiguration(loaded, services, kFile);
    EXPECT_EQ(loaded.Fragdeck.control("frm_Plugin").caption(), "Arena rules");
    EXPECT_EQ(loaded.Fragdeck.control("Combo1").listCount(), 3);
    EXPECT_TRUE(doubles.dialogs.messages.empty());
}

TEST_F(ConfigurationPluginTest, AConfigurationWithoutAPluginUnloadsTheLoadedOne) {
    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));
    EXPECT_EQ(savedLines()[41], "");
    loadArena(forms);
    LoadConfiguration(forms, services, kFile);
    EXPECT_EQ(main("frm_Plugin").tag(), "");
    EXPECT_EQ(main("frm_Plugin").caption(), kNoPluginCaption);
    EXPECT_FALSE(main("Combo1").visible());
    EXPECT_FALSE(main("unloadplugin").enabled());
}

TEST_F(ConfigurationPluginTest, AMissingPluginIsToldAndThePoolValuesStillApply) {
    loadArena(forms);
    main("Combo1").setText("10");
    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));
    doubles.files.deleteFile("C:\\Games\\Quake\\Fragdeck\\plugins\\arena.fdp");

    Forms loaded;
    connect(loaded);
    LoadConfiguration(loaded, services, kFile);
    EXPECT_EQ(doubles.dialogs.messages, std::vector<std::string>{"Plug-in: arena.fdp not found."});
    EXPECT_EQ(loaded.Fragdeck.control("frm_Plugin").tag(), "");
    EXPECT_FALSE(loaded.Fragdeck.control("Combo1").visible());
    // The pool values are applied to the controls even though these stay hidden without a plug-in.
    EXPECT_EQ(loaded.Fragdeck.control("Combo1").text(), "10");
    EXPECT_EQ(loaded.Fragdeck.control("Check1").value(), 1);
}

// Line 42 is a file name in the plug-ins folder: a name that leads out of it or into a folder
// below it is not found, though a plug-in lies where it leads.
TEST_F(ConfigurationPluginTest, ANameThatLeadsOutOfThePluginsFolderIsNotFound) {
    const std::string plugins = "C:\\Games\\Quake\\Fragdeck\\plugins\\";
    // The message shows what follows the last backslash, so "sub\\arena.fdp" is told as
    // "arena.fdp", while a forward slash cuts nothing off. "x..fdp" has no separator at all and is
    // still not found.
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"..\\..\\..\\big.fdp", "big.fdp"},
        {"sub\\arena.fdp", "arena.fdp"},
        {"../arena.fdp", "../arena.fdp"},
        {"x..fdp", "x..fdp"},
    };
    ASSERT_TRUE(SaveConfiguration(forms, services, kFile));
    std::vector<std::string> lines = savedLines();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doubles.files.addFile(plugins + c.name, ArenaPlugin());
        lines[41] = c.name;
        std::string bytes;
        for (const std::string& line : lines) {
            bytes += line + "\r\n";
        }
        doubles.files.addFile(kFile, bytes);
        // The doubles outlive each case, so the messages of the one before must go for the
        // comparison with a single message to hold.
        doubles.dialogs.messages.clear();

        Forms loaded;
        connect(loaded);
        LoadConfiguration(loaded, services, kFile);
        EXPECT_EQ(doubles.dialogs.messages,
                  std::vector<std::string>{"Plug-in: " + std::string(c.shown) + " not found."});
        EXPECT_EQ(loaded.Fragdeck.control("frm_Plugin").caption(), kNoPluginCaption);
        EXPECT_FALSE(loaded.Fragdeck.control("Combo1").visible());
    }
}

}  // namespace
}  // namespace fd::test
