/*
 * Checks NetQuake's control packets in both directions. Requests are compared with those in
 * captured exchanges, and the captured replies are decoded, from one QuakeSpasm server and one
 * DarkPlaces server. An exchange runs in a fixed order: server info, a player, then the rules one
 * by one until an empty reply ends them, so the tests pick replies by index. Replies made by the
 * test builders then cover extreme values that the captures lack.
 */
#include "servers/NetQuakeWire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Captures.h"
#include "ReplyBytes.h"

namespace fd::test {
namespace {

// Decodes the datagram and takes the one reply type the test expects. A refusal or another type
// records a failure and gives an empty T, so the caller's comparisons go on without reading a
// variant that isn't there. EXPECT is used because ASSERT returns without a value and won't
// compile in a function that returns one.
template <typename T>
T decodedAs(const std::string& datagram) {
    const auto reply = DecodeNetQuakeReply(datagram);
    EXPECT_TRUE(reply) << RefusalText(reply.refusal());
    // The refusal is tested first, since a refused reply has no variant to look into.
    if (!reply || !std::holds_alternative<T>(*reply)) {
        ADD_FAILURE() << "not the reply expected";
        return T{};
    }
    return std::get<T>(*reply);
}

TEST(NetQuakeWireTest, RequestsAreTheBytesTheServersAnswered) {
    const std::vector<std::string> sent = Sent("qs-nq.txt");
    ASSERT_EQ(sent.size(), 10u);
    EXPECT_EQ(EncodeServerInfoRequest(), sent[0]);
    EXPECT_EQ(EncodePlayerInfoRequest(0), sent[1]);
    // The rules are walked by name: the empty name asks for the first rule, and each later request
    // names the rule just received. So sent[9], naming timelimit, the last rule, is the request
    // that gets the end reply.
    EXPECT_EQ(EncodeRuleInfoRequest(""), sent[2]);
    EXPECT_EQ(EncodeRuleInfoRequest("fraglimit"), sent[3]);
    EXPECT_EQ(EncodeRuleInfoRequest("timelimit"), sent[9]);
    // The fourth byte is the length of the whole datagram, 6, and the last is the player index,
    // 200 = 0xC8. The index must go out as an unsigned byte. The string needs its length given, as
    // it would otherwise stop at the first zero byte.
    EXPECT_EQ(EncodePlayerInfoRequest(200), std::string("\x80\x00\x00\x06\x03\xC8", 6));
}

TEST(NetQuakeWireTest, RuleRequestRefusesANameNoServerSends) {
    // The length 10 keeps the zero byte inside the name; without it the string would be just
    // "frag". On the wire a zero ends the name, so such a request would ask about another rule.
    // The longest name accepted is 256 bytes.
    EXPECT_FALSE(EncodeRuleInfoRequest(std::string("frag\0limit", 10)));
    EXPECT_FALSE(EncodeRuleInfoRequest(std::string(257, 'r')));
    EXPECT_TRUE(EncodeRuleInfoRequest(std::string(256, 'r')));
}

TEST(NetQuakeWireTest, QuakeSpasmServerPlayerAndRulesAreRead) {
    const std::vector<std::string> replies = Received("qs-nq.txt");
    ASSERT_EQ(replies.size(), 10u);

    const auto server = decodedAs<NetQuakeServerInfo>(replies[0]);
    EXPECT_EQ(server.claimedAddress, "127.0.0.1:26100");
    EXPECT_EQ(server.hostname, "QS Test");
    EXPECT_EQ(server.map, "start");
    EXPECT_EQ(server.players, 1);
    EXPECT_EQ(server.maxPlayers, 8);
    EXPECT_EQ(server.netProtocol, 3);

    const auto player = decodedAs<NetQuakePlayerInfo>(replies[1]);
    EXPECT_EQ(player.index, 0);
    EXPECT_EQ(player.name, "Fake Player");
    // Both colours share a byte: 0x4C has 4 in its high half, the top colour, and 0xC = 12 in its
    // low half, the bottom one.
    EXPECT_EQ(player.colours, 0x4C);
    EXPECT_EQ(player.top(), 4);
    EXPECT_EQ(player.bottom(), 12);
    EXPECT_EQ(player.frags, 0);
    EXPECT_EQ(player.seconds, 9);
    EXPECT_EQ(player.address, "127.0.0.1:36834");

    std::vector<std::pair<std::string, std::string>> rules;
    // Replies 2 to 8 are the seven rules. The last reply is left out here because it is the end of
    // the walk and carries no rule.
    for (size_t i = 2; i + 1 < replies.size(); ++i) {
        const auto rule = decodedAs<NetQuakeRuleInfo>(replies[i]);
        EXPECT_FALSE(rule.end);
        rules.emplace_back(rule.name, rule.value);
    }
    EXPECT_EQ(rules, (std::vector<std::pair<std::string, std::string>>{{"fraglimit", "25"},
                                                                       {"noexit", "0"},
                                                                       {"sv_friction", "4"},
                                                                       {"sv_gravity", "800"},
                                                                       {"sv_maxspeed", "320"},
                                                                       {"teamplay", "1"},
                                                                       {"timelimit", "15"}}));
    EXPECT_TRUE(decodedAs<NetQuakeRuleInfo>(replies.back()).end);
}

TEST(NetQuakeWireTest, DarkPlacesInQuakeProtocolGivesItsBotAndLongRuleNames) {
    const std::vector<std::string> replies = Received("dpq-nq.txt");
    ASSERT_EQ(replies.size(), 23u);
    const auto server = decodedAs<NetQuakeServerInfo>(replies[0]);
    EXPECT_EQ(server.claimedAddress, "0.0.0.0:26111");
    EXPECT_EQ(server.hostname, "DP Quake-protocol Test");

    const auto bot = decodedAs<NetQuakePlayerInfo>(replies[1]);
    EXPECT_EQ(bot.name, "TestBot");
    EXPECT_EQ(bot.frags, 7);
    EXPECT_EQ(bot.seconds, 139);
    EXPECT_EQ(bot.address, "botclient");

    // A rule name longer than qstat's 19-byte buffer, which aborted it.
    const auto rule = decodedAs<NetQuakeRuleInfo>(replies[5]);
    EXPECT_EQ(rule.name, "sv_areagrid_mingridsize");
    EXPECT_EQ(rule.value, "128");
    EXPECT_EQ(decodedAs<NetQuakeRuleInfo>(replies[21]).name, "timelimit");
    EXPECT_TRUE(decodedAs<NetQuakeRuleInfo>(replies[22]).end);
}

TEST(NetQuakeWireTest, ExtendedServersBytesAfterTheProtocolAreIgnored) {
    std::string reply = Received("qs-nq.txt")[0] + "\x01\x02";
    // The header's length must grow with the two added bytes. It is a big-endian field whose low
    // byte is the fourth, and one byte is enough while the reply is shorter than 256 bytes.
    reply[3] = static_cast<char>(reply.size());
    EXPECT_EQ(decodedAs<NetQuakeServerInfo>(reply).hostname, "QS Test");
}

TEST(NetQuakeWireTest, ReplyBuilderAndDecoderAgree) {
    // Values near the edges: an empty address, name bytes above 0x7F, a full server, colours of
    // 255, negative frags and a time close to the signed 32-bit limit of 2147483647. A field read
    // with the wrong sign or width would not compare equal.
    const NetQuakeServerInfo server{"", "a\x80\xFF name", "e1m1", 16, 16, 3};
    EXPECT_EQ(decodedAs<NetQuakeServerInfo>(ServerInfoReply(server)), server);
    const NetQuakePlayerInfo player{15, "p", 255, -42, 2000000000, "x"};
    EXPECT_EQ(decodedAs<NetQuakePlayerInfo>(PlayerInfoReply(player)), player);
}

}  // namespace
}  // namespace fd::test
