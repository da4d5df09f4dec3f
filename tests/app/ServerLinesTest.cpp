/*
 * Checks how a server row becomes text: one line of tab-separated fields for a list, or a set of
 * info, player and rule lines for a single server. netQuakeRow builds a filled row that the tests
 * use as it is or alter, and other rows cover a silent server and a DarkPlaces one. The expected
 * strings fix the rounding, the dashes and the replaced bytes.
 */
#include "run/ServerLines.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

ServerRow netQuakeRow() {
    ServerRow row;
    row.address = NetAddress::V4(192, 0, 2, 7, 26000);
    row.state = ServerState::Answered;
    row.hasReply = true;
    row.kind = ServerKind::NetQuake;
    // The 14 bytes end in 0x01, shown as U+FFFD, and 0xC1, shown as A, which is 0x41 without the
    // high bit.
    row.name = std::string("Quake\tServer\x01\xC1", 14);
    row.map = "e1m1";
    row.players = 2;
    row.maxPlayers = 8;
    // Expected as 13, so a half is rounded up.
    row.pingMs = 12.5;
    ServerPlayer player;
    player.name = "Ranger";
    player.frags = -2;
    player.seconds = 75;
    // The upper four bits give 4 and the lower four, 0xC, give 12, hence "4,12".
    player.colours = 0x4C;
    row.playerList = {player};
    row.rules.add("fraglimit", "25");
    row.rules.add("noexit", "");
    return row;
}

TEST(ServerLines, AListLineHasNineFieldsAndADashForEachEmptyOne) {
    ServerRow answered = netQuakeRow();
    ServerRow silent;
    silent.address = *ParseNumericHost("2001:db8::1", 26000);
    silent.state = ServerState::NoAnswer;
    ServerRow old = netQuakeRow();
    // The row still holds an earlier reply, so its fields stay listed and the state ends in ",
    // old".
    old.state = ServerState::Refused;
    old.refusal = Refusal::MissingNul;
    old.modification = "ctf";
    old.name.clear();
    // Rounds to 0 and is printed as a number; the dash is for a ping that was not measured.
    old.pingMs = 0.4;
    // A tab or a control byte in a name would shift the fields: it shows as U+FFFD.
    EXPECT_EQ(ServerLine(answered),
              "192.0.2.7:26000\tNetQuake\tQuake\xEF\xBF\xBDServer\xEF\xBF\xBD"
              "A\te1m1\t2/8\t0\t13\t-"
              "\tanswered");
    EXPECT_EQ(ServerLine(silent), "[2001:db8::1]:26000\t-\t-\t-\t-\t-\t-\t-\tno answer");
    EXPECT_EQ(ServerLine(old), "192.0.2.7:26000\tNetQuake\t-\te1m1\t2/8\t0\t0\tctf\trefused: " +
                                   std::string(RefusalText(Refusal::MissingNul)) + ", old");
}

TEST(ServerLines, AWholeReplyListsInfoPlayersAndRules) {
    EXPECT_EQ(ServerReplyLines(netQuakeRow()),
              (std::vector<std::string>{
                  "info\taddress\t192.0.2.7:26000",
                  "info\thostname\tQuake\xEF\xBF\xBDServer\xEF\xBF\xBD"
                  "A",
                  "info\tmap\te1m1",
                  "info\tkind\tNetQuake",
                  "info\tplayers\t2",
                  "info\tbots\t0",
                  "info\tmax\t8",
                  "info\tping\t13",
                  "player\tRanger\t-2\t75\t4,12",
                  "rule\tfraglimit\t25",
                  "rule\tnoexit\t-",
              }));

    ServerRow darkPlaces;
    darkPlaces.address = NetAddress::V4(127, 0, 0, 1, 26010);
    darkPlaces.state = ServerState::NoAnswer;
    darkPlaces.hasReply = true;
    darkPlaces.kind = ServerKind::DarkPlaces;
    // The row has no name, so the hostname line takes this rule's value. Neither this rule nor
    // challenge is repeated as a rule line.
    darkPlaces.rules.add("hostname", "DP");
    darkPlaces.rules.add("challenge", "fd12345");
    darkPlaces.players = 1;
    darkPlaces.bots = 1;
    darkPlaces.maxPlayers = 4;
    ServerPlayer bot;
    bot.name = "Test Bot";
    bot.frags = 7;
    bot.ping = 0;
    bot.bot = true;
    darkPlaces.playerList = {bot};
    // The unset map has no line at all, while the unset ping shows a dash. The state line appears
    // here because the row is not simply answered.
    EXPECT_EQ(ServerReplyLines(darkPlaces),
              (std::vector<std::string>{
                  "info\taddress\t127.0.0.1:26010", "info\thostname\tDP", "info\tkind\tDarkPlaces",
                  "info\tplayers\t1", "info\tbots\t1", "info\tmax\t4", "info\tping\t-",
                  "info\tstate\tno answer, old", "player\tTest Bot\t7\t0\t-"}));
}

}  // namespace
}  // namespace fd::test
