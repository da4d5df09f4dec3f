/*
 * Runs fragdeck-run with options that do not fit together and with ones that need no settings, and
 * checks the status, both outputs and the files left in a fresh home. No server is started here:
 * the list is still expected to end with 0, and the query with 1.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FragdeckRun.h"
#include "support/TempFolder.h"

namespace fd::test {
namespace {

TEST(ServerOptions, WrongUsesAreRefusedWithStatus2) {
    TempFolder home;
    // Sources or --game without --servers, a stray word, a game that is neither 1 nor 2 as a
    // number, --query without an address, and options of two modes mixed.
    const std::vector<std::vector<std::string>> uses = {
        {"--lan"},
        {"--game", "1"},
        {"--servers", "ctf"},
        {"--servers", "--game", "3"},
        {"--servers", "--game", "quake"},
        {"--query"},
        {"--servers", "--maps"},
        {"--query", "127.0.0.1:26000", "--print"},
        {"--favourites", "--query", "127.0.0.1:26000"},
    };
    for (const std::vector<std::string>& use : uses) {
        const RunResult run = RunFragdeckRun(use, home.path());
        EXPECT_EQ(run.status, 2) << use.front() << " " << use.back();
        EXPECT_EQ(run.out, "") << use.front() << " " << use.back();
        EXPECT_NE(run.err.find("Try \"fragdeck-run --help\"."), std::string::npos) << run.err;
    }
}

TEST(ServerOptions, TheListNeedsNoSettingsAndWritesNothing) {
    TempFolder home;
    for (const std::vector<std::string>& use : std::vector<std::vector<std::string>>{
             {"--servers", "--lan", "--favourites"}, {"--query", "127.0.0.1:9"}}) {
        // The run's own output files are the only entries of the home.
        const RunResult run = RunFragdeckRun(use, home.path());
        EXPECT_EQ(run.status, use[0] == "--query" ? 1 : 0) << run.err;
        EXPECT_EQ(home.entries(), (std::vector<std::string>{"run.err", "run.out"})) << use[0];
    }
    // With a data folder, LAN.DEF is read from it and nothing is added to it.
    const std::string data = home.at(".local/share/fragdeck");
    // The folder exists but is empty, so the run has to manage without a LAN.DEF and must not
    // create one.
    std::filesystem::create_directories(data);
    const RunResult run = RunFragdeckRun({"--servers", "--lan"}, home.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(home.entries(".local/share/fragdeck"), std::vector<std::string>{});
}

}  // namespace
}  // namespace fd::test
