/*
 * Checks Quake II's status query and the decoding of its reply into info keys, a player limit, a
 * password flag and a player list. The query and one full reply come from a capture; short replies
 * written by hand vary the password key, and a built one goes through the decoder and back.
 */
#include "servers/Quake2Wire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Captures.h"
#include "ReplyBytes.h"

namespace fd::test {
namespace {

TEST(Quake2WireTest, StatusIsTheQueryTheServerAnswered) {
    const std::vector<std::string> sent = Sent("q2-status.txt");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(EncodeQuake2Status(), sent[0]);
}

TEST(Quake2WireTest, StatusReplyIsRead) {
    const std::vector<std::string> replies = Received("q2-status.txt");
    ASSERT_EQ(replies.size(), 1u);
    const auto status = DecodeQuake2Status(replies[0]);
    ASSERT_TRUE(status) << RefusalText(status.refusal());
    EXPECT_EQ(status->info.find("hostname"), "Q2 Stand-in");
    EXPECT_EQ(status->info.find("mapname"), "q2dm1");
    EXPECT_EQ(status->info.find("version"), "3.20 x86 Nov 30 1997 Linux");
    EXPECT_EQ(status->info.find("protocol"), "34");
    EXPECT_EQ(status->info.size(), 12u);
    EXPECT_EQ(status->maxPlayers, 8);
    EXPECT_FALSE(status->passwordNeeded);
    EXPECT_EQ(status->players,
              (std::vector<StatusPlayer>{{"Grunt", 12, 48}, {"Slipgate Sam", 3, 112}}));
}

TEST(Quake2WireTest, NeedpassBitOneAsksForAPassword) {
    // The value is read as bits, not as yes or no: 2 has bit one clear and asks for no password,
    // while 3 = 2 + 1 has it set. These replies also end right after the info line, so a status
    // without players must decode.
    const struct {
        const char* needpass;
        bool password;
    } cases[] = {{"0", false}, {"1", true}, {"2", false}, {"3", true}};
    for (const auto& each : cases) {
        const auto status = DecodeQuake2Status(
            TextReply(std::string("print\n\\maxclients\\4\\needpass\\") + each.needpass + "\n"));
        ASSERT_TRUE(status) << each.needpass;
        EXPECT_EQ(status->passwordNeeded, each.password) << each.needpass;
    }
}

TEST(Quake2WireTest, ReplyBuilderAndDecoderAgree) {
    Quake2Status status;
    // The reply has no field for the player limit but this info key, so maxPlayers below must be
    // set to the same 32 for the comparison to hold.
    status.info.add("maxclients", "32");
    status.info.add("hostname", "\x90Q2\x91");
    status.maxPlayers = 32;
    // Negative frags and an empty name must survive the round trip.
    status.players = {{"one", -5, 999}, {"", 0, 0}};
    const auto read = DecodeQuake2Status(Quake2StatusBytes(status));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, status);
}

}  // namespace
}  // namespace fd::test
