/*
 * Checks the DarkPlaces queries and replies against captured traffic, and against short replies
 * written by hand for forms the captures lack. Queries are encoded with the challenges used in the
 * capture and compared byte for byte, while replies go through the decoded helper and are compared
 * field by field or whole.
 */
#include "servers/DarkPlacesWire.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Captures.h"
#include "ReplyBytes.h"

namespace fd::test {
namespace {

// A refused reply fails the test but still gives an empty one back, so the caller's checks run on
// without reading a value that is not there.
DarkPlacesReply decoded(const std::string& datagram) {
    auto reply = DecodeDarkPlacesReply(datagram);
    EXPECT_TRUE(reply) << RefusalText(reply.refusal());
    return reply ? *reply : DarkPlacesReply{};
}

// The marker tells a key that is absent from one whose value is empty.
std::string field(const DarkPlacesReply& reply, const char* key) {
    return std::string(reply.info.find(key).value_or("<missing>"));
}

TEST(DarkPlacesWireTest, QueriesAreTheBytesTheServerAnswered) {
    const std::vector<std::string> sent = Sent("dp7-getinfo-getstatus.txt");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(EncodeGetInfo("fd1234"), sent[0]);
    EXPECT_EQ(EncodeGetStatus("fd5678"), sent[1]);
}

TEST(DarkPlacesWireTest, ChallengesKeepToThePrintableBytesTheServersEcho) {
    // 0x7F and 0x80 come right after "~" (0x7E), the last byte accepted below. The encoder has to
    // refuse the same challenges as the check does.
    for (const char* bad : {"", "a b", "a\\b", "a/b", "a;b", "a\"b", "a%b", "\x7F", "\x80"}) {
        EXPECT_FALSE(IsValidChallenge(bad)) << bad;
        EXPECT_FALSE(EncodeGetStatus(bad)) << bad;
    }
    EXPECT_TRUE(IsValidChallenge("!~A_ch4Lleng3"));
    EXPECT_FALSE(IsValidChallenge(std::string(65, 'a')));
    std::set<std::string> made;
    for (uint64_t number : {0ull, 1ull, 63ull, 64ull, 0xFFFFFFFFFFFFFFFFull, 0x123456789ull}) {
        const std::string challenge = ChallengeFromNumber(number);
        EXPECT_TRUE(IsValidChallenge(challenge)) << challenge;
        made.insert(challenge);
    }
    // The set drops duplicates, so six entries mean that no two numbers gave the same challenge.
    EXPECT_EQ(made.size(), 6u);
}

TEST(DarkPlacesWireTest, InfoAndStatusResponsesAreRead) {
    const std::vector<std::string> replies = Received("dp7-getinfo-getstatus.txt");
    ASSERT_EQ(replies.size(), 2u);
    const DarkPlacesReply info = decoded(replies[0]);
    EXPECT_FALSE(info.status);
    EXPECT_EQ(info.challenge(), "fd1234");
    EXPECT_EQ(field(info, "hostname"), "DP7 Test");
    EXPECT_EQ(field(info, "mapname"), "start");
    EXPECT_EQ(field(info, "modname"), "id1");
    EXPECT_EQ(field(info, "gamename"), "DarkPlaces-Quake");
    EXPECT_EQ(info.info.size(), 10u);
    EXPECT_EQ(info.maxPlayers, 8);
    EXPECT_EQ(info.playerCount, 1);
    EXPECT_EQ(info.botCount, 1);
    EXPECT_TRUE(info.players.empty());

    const DarkPlacesReply status = decoded(replies[1]);
    EXPECT_TRUE(status.status);
    EXPECT_EQ(status.challenge(), "fd5678");
    // The expected player is written as name, frags, ping, while the line on the wire has frags
    // and ping before the name.
    EXPECT_EQ(status.players, (std::vector<StatusPlayer>{{"TestBot", 7, 0}}));
}

TEST(DarkPlacesWireTest, TheSameReplyOverIpv6) {
    const std::vector<std::string> replies = Received("dp7-ipv6.txt");
    ASSERT_EQ(replies.size(), 1u);
    // Entry 1 of the IPv4 capture is the status; entry 0 is the info reply.
    EXPECT_EQ(decoded(replies[0]), decoded(Received("dp7-getinfo-getstatus.txt")[1]));
}

TEST(DarkPlacesWireTest, ATeamNumberBeforeTheNameAndAStatusTurnedIntoInfoAreRead) {
    const DarkPlacesReply teams = decoded(TextReply(
        "statusResponse\n\\sv_maxclients\\8\\clients\\2\n3 45 1 \"Red One\"\n-1 60 2 \"Blue\"\n"));
    // The third number, the team, is read past and not kept: 3 45 1 gives 3 frags and a ping of
    // 45. Negative frags are valid.
    EXPECT_EQ(teams.players, (std::vector<StatusPlayer>{{"Red One", 3, 45}, {"Blue", -1, 60}}));
    // The info string has no "bots" key, and that counts as 0 and not as a missing field.
    EXPECT_EQ(teams.botCount, 0);

    // A status too long for the server's buffer arrives as an infoResponse ending in a line feed.
    const DarkPlacesReply cut =
        decoded(TextReply("infoResponse\n\\sv_maxclients\\8\\clients\\7\n"));
    // A single line feed at the very end is accepted, but more text after it is refused as
    // LineBreakInInfo. The reply stays an info reply, so 7 clients without any player lines are in
    // order.
    EXPECT_FALSE(cut.status);
    EXPECT_EQ(cut.playerCount, 7);
}

}  // namespace
}  // namespace fd::test
