/*
 * Checks how the multiplayer check box, the spawn and connect options and the server and connect
 * controls enable one another. The panel is reduced to five flags, and four named combinations
 * serve as the allowed end states. Lists of steps lead from a fresh panel to one of these states,
 * and a second suite restores a saved configuration after each of those lists to show that earlier
 * actions leave no trace. Reading the state also checks that controls which belong together agree,
 * so each comparison covers more than the five flags.
 */
#include <cctype>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "ui/UiFixture.h"

namespace fd::test {
namespace {

// The order counts: one test below compares this list with the order in which the controls report
// being enabled. A control added here must also follow the enabled state of the ServerSettings
// frame, which state() checks by name.
const std::vector<std::string> kServerControls = {
    "listen",          "dedi",           "label_player_num", "playernum",
    "Label_teamplay",  "teamplay",       "Label_dm",         "dm",
    "Label_timelimit", "timelimit",      "Label_fraglimit",  "fraglimit",
    "Label_Gametype",  "gametype",       "samelevel",        "noexit",
    "com_dmflags",     "dedicatedq2",    "Label_password",   "password",
    "com_advanced",    "label_hostname", "hostname",         "autoaim",
};

struct PanelState {
    bool multiplayer;
    bool spawn;
    bool optionsEnabled;
    bool serverEnabled;
    bool connectEnabled;
    bool operator==(const PanelState& o) const {
        return multiplayer == o.multiplayer && spawn == o.spawn &&
               optionsEnabled == o.optionsEnabled && serverEnabled == o.serverEnabled &&
               connectEnabled == o.connectEnabled;
    }
};

// Lets a failed comparison print readable values. The flags appear as 0 and 1, so kStart reads
// "{mpgame 0, spawn 1, options 0, server 0, connect 0}".
std::ostream& operator<<(std::ostream& os, const PanelState& s) {
    return os << "{mpgame " << s.multiplayer << ", spawn " << s.spawn << ", options "
              << s.optionsEnabled << ", server " << s.serverEnabled << ", connect "
              << s.connectEnabled << "}";
}

// The four rows of the panel's state table.
const PanelState kStart{false, true, false, false, false};
// The server controls are on only in this state, which needs both the check box ticked and spawn
// chosen.
const PanelState kSpawning{true, true, true, true, false};
const PanelState kConnecting{true, false, true, false, true};
// The connect fields stay enabled although multiplayer is off, because unticking does not touch
// them.
const PanelState kConnectOffline{false, false, false, false, true};

enum class Step { CheckMultiplayer, UncheckMultiplayer, ChooseSpawn, ChooseConnect };

class MultiplayerPanel : public UiTest {
  protected:
    // Sets the controls from code instead of clicking them, so a step also works while the option
    // buttons are disabled. One path relies on this to choose spawn in single player.
    void run(Step step) {
        switch (step) {
            case Step::CheckMultiplayer:
                main("mpgame").setValue(1);
                break;
            case Step::UncheckMultiplayer:
                main("mpgame").setValue(0);
                break;
            case Step::ChooseSpawn:
                main("checkmulti").setChosen(true);
                break;
            case Step::ChooseConnect:
                main("option_connect").setChosen(true);
                break;
        }
    }

    void run(const std::vector<Step>& steps) {
        for (Step s : steps) {
            run(s);
        }
    }

    // The panel's state; also checks that the frame's controls share the frame's state and
    // that the two option buttons and the three connect fields move together.
    PanelState state() {
        // The frame's own state is the reference for its controls. The checks here are EXPECT
        // because ASSERT cannot be used in a function that returns a value; a mismatch is reported
        // and the state is still returned.
        const bool server = main("ServerSettings").enabled();
        for (const std::string& name : kServerControls) {
            EXPECT_EQ(main(name).enabled(), server) << name;
        }
        EXPECT_EQ(main("checkmulti").enabled(), main("option_connect").enabled());
        // Exactly one of the two options must be chosen; both or neither fails.
        EXPECT_NE(main("checkmulti").chosen(), main("option_connect").chosen());
        const bool connect = main("connect").enabled();
        EXPECT_EQ(main("con_pass").enabled(), connect);
        EXPECT_EQ(main("label_con_pass").enabled(), connect);
        return {main("mpgame").value() != 0, main("checkmulti").chosen(),
                main("checkmulti").enabled(), server, connect};
    }
};

struct PathCase {
    const char* name;
    std::vector<Step> steps;
    PanelState expected;
};

// Each path starts from a fresh panel. For example, "connect, untick, tick" passes through
// kSpawning, kConnecting and kConnectOffline and ends in kConnecting again, so the choice of
// connect survives the untick. In "spawn chosen by code while single player" the last step turns
// the connect fields off but must not turn the server controls on.
const std::vector<PathCase> kPaths = {
    {"start", {}, kStart},
    {"tick multiplayer", {Step::CheckMultiplayer}, kSpawning},
    {"tick then untick", {Step::CheckMultiplayer, Step::UncheckMultiplayer}, kStart},
    {"connect", {Step::CheckMultiplayer, Step::ChooseConnect}, kConnecting},
    {"connect then spawn",
     {Step::CheckMultiplayer, Step::ChooseConnect, Step::ChooseSpawn},
     kSpawning},
    {"connect then untick",
     {Step::CheckMultiplayer, Step::ChooseConnect, Step::UncheckMultiplayer},
     kConnectOffline},
    {"connect, untick, tick",
     {Step::CheckMultiplayer, Step::ChooseConnect, Step::UncheckMultiplayer,
      Step::CheckMultiplayer},
     kConnecting},
    {"spawn chosen by code while single player",
     {Step::CheckMultiplayer, Step::ChooseConnect, Step::UncheckMultiplayer, Step::ChooseSpawn},
     kStart},
    {"spawn chosen again", {Step::CheckMultiplayer, Step::ChooseSpawn}, kSpawning},
    {"connect chosen again",
     {Step::CheckMultiplayer, Step::ChooseConnect, Step::ChooseConnect},
     kConnecting},
};

// GoogleTest accepts only letters, digits and underscores in the name of a parameterised test, so
// "connect, untick, tick" becomes "connect__untick__tick".
std::string testName(std::string text) {
    for (char& ch : text) {
        // The cast is needed because isalnum is undefined for negative char values other than EOF.
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return text;
}

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct, so it has to stay in the namespace of its type.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class MultiplayerPath : public MultiplayerPanel, public ::testing::WithParamInterface<PathCase> {};

TEST_P(MultiplayerPath, EndsInItsRowOfTheStateTable) {
    run(GetParam().steps);
    EXPECT_EQ(state(), GetParam().expected);
}

// Names within a suite must be unique, so two paths may not differ only in punctuation or spaces.
INSTANTIATE_TEST_SUITE_P(Paths, MultiplayerPath, ::testing::ValuesIn(kPaths), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return name;
});

// A configuration puts the panel back in this order: checkmulti, mpgame, option_connect.
struct Restored {
    const char* name;
    // The values given to the three controls; spawn and connect are opposites in all rows, as only
    // one option can be chosen.
    bool spawn;
    int16_t multiplayer;
    bool connect;
    PanelState expected;
};

const std::vector<Restored> kRestored = {
    {"spawning", true, 1, false, kSpawning},
    {"single_player", true, 0, false, kStart},
    {"connecting", false, 1, true, kConnecting},
    {"connect_offline", false, 0, true, kConnectOffline},
};

void PrintTo(const Restored& r, std::ostream* os) {
    *os << r.name;
}

class RestoredPanel : public MultiplayerPanel,
                      public ::testing::WithParamInterface<std::tuple<PathCase, Restored>> {};

// Combine pairs the 10 paths with the 4 configurations, which gives 40 tests, each on its own
// fixture.
TEST_P(RestoredPanel, EndsInTheConfigurationsRowWhateverCameBefore) {
    const auto& [before, restored] = GetParam();
    run(before.steps);
    // Keep this order, as each call can change what the next one finds: here spawn is set while
    // the check box still holds the value left by the earlier path.
    main("checkmulti").setChosen(restored.spawn);
    main("mpgame").setValue(restored.multiplayer);
    main("option_connect").setChosen(restored.connect);
    EXPECT_EQ(state(), restored.expected);
}

INSTANTIATE_TEST_SUITE_P(Configurations, RestoredPanel,
                         ::testing::Combine(::testing::ValuesIn(kPaths),
                                            ::testing::ValuesIn(kRestored)),
                         [](const auto& info) {
                             // The first name is made a std::string because two char pointers
                             // cannot be added. A result looks like
                             // "connect_then_untick_then_single_player".
                             return testName(std::string(std::get<0>(info.param).name) + "_then_" +
                                             std::get<1>(info.param).name);
                         });

// The steps end in kConnectOffline. Choosing spawn then happens with multiplayer off, and writing
// 0 to a box that already holds 0 must not leave the server frame enabled either.
TEST_F(MultiplayerPanel, SinglePlayerConfigurationAfterConnectThenUntickLeavesServerOff) {
    run({Step::CheckMultiplayer, Step::ChooseConnect, Step::UncheckMultiplayer});
    main("checkmulti").setChosen(true);
    main("mpgame").setValue(0);
    main("option_connect").setChosen(false);
    EXPECT_FALSE(main("ServerSettings").enabled());
    EXPECT_FALSE(main("listen").enabled());
    EXPECT_FALSE(main("playernum").enabled());
}

TEST_F(MultiplayerPanel, TickingMultiplayerEnablesAllServerControlsInOrderHiddenOnesToo) {
    std::vector<std::string> order;
    for (const std::string& name : kServerControls) {
        // The handlers are attached before the tick so that they see the whole sequence. Each
        // holds its own copy of the name and appends to the shared list.
        main(name).onChange([&order, name](Property p) {
            // Other property changes are ignored; the comparison below therefore also proves that
            // each control reports Enabled exactly once.
            if (p == Property::Enabled) {
                order.push_back(name);
            }
        });
    }
    main("mpgame").setValue(1);
    EXPECT_EQ(order, kServerControls);
    // These controls belong to Quake II and are hidden here, yet they must be enabled with the
    // rest, since a game switch changes only their visibility.
    for (const char* hidden : {"dedicatedq2", "com_dmflags", "Label_password", "password"}) {
        EXPECT_FALSE(main(hidden).visible()) << hidden;
        EXPECT_TRUE(main(hidden).enabled()) << hidden;
    }
}

TEST_F(MultiplayerPanel, ClickOnTheChosenSpawnButtonChangesNothing) {
    // The first pass clicks the button while it is disabled, the second while it is enabled and
    // already chosen. Both share one panel, which works because the first pass leaves it in its
    // starting state.
    for (const std::vector<Step>& before :
         {std::vector<Step>{}, std::vector<Step>{Step::CheckMultiplayer}}) {
        run(before);
        const PanelState was = state();
        main("checkmulti").click();
        EXPECT_EQ(state(), was);
    }
}

TEST_F(MultiplayerPanel, ConnectFieldsKeepTheirStateWhenMultiplayerIsUnticked) {
    run({Step::CheckMultiplayer, Step::ChooseConnect});
    main("mpgame").setValue(0);
    EXPECT_TRUE(main("connect").enabled());
    EXPECT_TRUE(main("con_pass").enabled());
    // The option buttons follow the check box, unlike the connect fields above, which follow the
    // choice between spawn and connect.
    EXPECT_FALSE(main("checkmulti").enabled());
    EXPECT_FALSE(main("option_connect").enabled());
}

}  // namespace
}  // namespace fd::test
