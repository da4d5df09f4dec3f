/*
 * Feeds DecodeReply a table of datagrams that must each be refused for one stated reason, then
 * datagrams that sit exactly on the limits and must be read. The table mixes captured replies with
 * one change made to them and replies put together by hand, across the NetQuake, DarkPlaces, Quake
 * II and master list formats. The test compares the exact refusal, so a case should have one fault
 * and be sound in everything else; otherwise its result hangs on the order of the decoder's
 * checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Captures.h"
#include "ReplyBytes.h"
#include "servers/ServerReply.h"

namespace fd::test {
namespace {

// The table fills these fields by position, so their order matters. The text is printed when a
// check fails, and the refusal is the exact reason expected.
struct BadReply {
    const char* what;
    std::string datagram;
    Refusal refusal;
};

// The string is taken by value, so the caller's capture stays intact and can serve several cases.
// The position must lie inside the string.
std::string withByte(std::string bytes, size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

// The count must not exceed the size: the subtraction is unsigned and would wrap to a huge length,
// which resize rejects.
std::string withoutLast(std::string bytes, size_t count = 1) {
    bytes.resize(bytes.size() - count);
    return bytes;
}

// The line feed after the info string is written even without players, because a status that lacks
// it is refused as CutShort. Player lines have to bring their own line feeds.
std::string dpStatus(const std::string& info, const std::string& players = "") {
    return TextReply("statusResponse\n" + info + "\n" + players);
}

// Quake II sends its status under the word "print", which it also uses for plain messages, so the
// decoder has to tell the two apart by what follows.
std::string q2Status(const std::string& info, const std::string& players = "") {
    return TextReply("print\n" + info + "\n" + players);
}

// Cases append pairs to this, so it ends in a value and not in a backslash: adding "\\hostname"
// alone leaves a key without a value, an odd info string. The single client also sets how many
// player lines fit, so two lines are already one too many.
const std::string kDpCounts = "\\sv_maxclients\\8\\clients\\1";

// The cases with room for no players also carry 0 players, since 1 of 0 could be refused as
// CountOutOfRange before NoMaxPlayers is reached.
std::vector<BadReply> badReplies() {
    // The index counts received datagrams only, in file order, so this capture must keep its
    // server info, player and rule replies first and in that order. The length bytes 0x27 and 0x25
    // in the cases are one above and one below 0x26, the 38 bytes of this datagram; another
    // capture would need other values.
    const std::string qsInfo = Received("qs-nq.txt")[0];
    // The changed player and rule replies drop the first four bytes, the old header, and go
    // through NetQuakePacket again. With the old header kept, the length field would no longer
    // match and the case would be refused as WrongLength instead of for its own fault.
    const std::string qsPlayer = Received("qs-nq.txt")[1];
    const std::string qsRule = Received("qs-nq.txt")[2];
    const std::string dpInfo = Received("dp7-getinfo-getstatus.txt")[0];
    // The positions used on this reply, 40 for the NUL and 0xA4 for the cut, fit this capture
    // alone. If it is recorded again they must be worked out afresh, and the same goes for 100 and
    // 220 in the Quake II status.
    const std::string dpStatusReply = Received("dp7-getinfo-getstatus.txt")[1];
    const std::string q2Reply = Received("q2-status.txt")[0];
    const std::string dpList = Received("dpmaster-getservers.txt")[0];
    const std::string dpExtList = Received("dpmaster-getserversExt.txt")[0];
    // The oversized list built by hand carries 5598 bytes after its "servers " word, which is 933
    // whole entries of six bytes. Only the total size is wrong with it, so it cannot be refused as
    // cut inside an entry.
    const std::string q2List = Received("q2master-query.txt")[0];
    // One byte over the longest text that is read; LimitsThemselvesAreRead uses 256.
    const std::string longText(257, 'n');
    // Strings with NULs inside are given an explicit length, since the constructor would otherwise
    // stop at the first one. For the missing NUL case 13 counts the command byte, "a", NUL,
    // "host", NUL and "start", and so leaves out the literal's own closing NUL. "\x83" stands in a
    // literal of its own because the "a" after it is a hex digit and would be taken into the
    // escape.
    return {
        // NetQuake headers and texts.
        {"a header with flags beside the control flag", withByte(qsInfo, 1, '\x01'),
         Refusal::WrongHeader},
        {"a length field one more than the datagram", withByte(qsInfo, 3, '\x27'),
         Refusal::WrongLength},
        {"a length field one less than the datagram", withByte(qsInfo, 3, '\x25'),
         Refusal::WrongLength},
        {"a header alone", std::string("\x80\x00\x00\x04", 4), Refusal::CutShort},
        {"a map name without its NUL",
         NetQuakePacket(std::string("\x83"
                                    "a\0host\0start",
                                    13)),
         Refusal::MissingNul},
        {"a server info without its counts",
         NetQuakePacket(std::string("\x83"
                                    "a\0b\0c\0\x01",
                                    8)),
         Refusal::CutShort},
        {"a hostname of 257 bytes", ServerInfoReply({"", longText, "start", 0, 8, 3}),
         Refusal::TextTooLong},
        {"more players than max players", ServerInfoReply({"", "h", "m", 9, 8, 3}),
         Refusal::CountOutOfRange},
        {"max players 0", ServerInfoReply({"", "h", "m", 0, 0, 3}), Refusal::NoMaxPlayers},
        {"a player's colours over 255", PlayerInfoReply({0, "p", 256, 0, 0, "a"}),
         Refusal::CountOutOfRange},
        {"a player connected for a negative time", PlayerInfoReply({0, "p", 0, 0, -1, "a"}),
         Refusal::CountOutOfRange},
        {"a player reply cut inside its numbers", NetQuakePacket(qsPlayer.substr(4, 20)),
         Refusal::CutShort},
        {"a player reply with bytes after its address", NetQuakePacket(qsPlayer.substr(4) + "x"),
         Refusal::ExtraBytes},
        {"a rule without its value", NetQuakePacket(qsRule.substr(4, 11)), Refusal::MissingNul},
        {"a NetQuake command that is no reply", NetQuakePacket("\x81"), Refusal::UnknownReply},

        // DarkPlaces replies.
        {"over 5600 bytes",
         dpStatus(kDpCounts + "\\hostname\\" + std::string(256, 'h'), std::string(5500, '\n')),
         Refusal::TooLong},
        {"a NUL in a text reply", withByte(dpStatusReply, 40, '\0'), Refusal::NulInText},
        {"a NUL in an infoResponse's last byte", withByte(dpInfo, dpInfo.size() - 1, '\0'),
         Refusal::NulInText},
        {"a hostname of 257 bytes", dpStatus(kDpCounts + "\\hostname\\" + longText),
         Refusal::TextTooLong},
        {"a key of 257 bytes", dpStatus(kDpCounts + "\\" + longText + "\\v"), Refusal::TextTooLong},
        {"a player name of 257 bytes", dpStatus(kDpCounts, "0 9 \"" + longText + "\"\n"),
         Refusal::TextTooLong},
        {"an odd info string", dpStatus(kDpCounts + "\\hostname"), Refusal::OddInfoString},
        {"an info string ending in a backslash", dpStatus(kDpCounts + "\\"),
         Refusal::OddInfoString},
        {"an info string without its backslash", dpStatus("sv_maxclients\\8\\clients\\1"),
         Refusal::OddInfoString},
        {"an empty key", dpStatus(kDpCounts + "\\\\value"), Refusal::EmptyKey},
        {"a key given twice", dpStatus(kDpCounts + "\\clients\\1"), Refusal::RepeatedKey},
        {"a line break inside an infoResponse",
         TextReply("infoResponse\n" + kDpCounts + "\n\\a\\b"), Refusal::LineBreakInInfo},
        {"a status without the line after its info", dpStatusReply.substr(0, 0xA4),
         Refusal::CutShort},
        {"no sv_maxclients", dpStatus("\\clients\\1"), Refusal::MissingField},
        {"no clients", dpStatus("\\sv_maxclients\\8"), Refusal::MissingField},
        {"a count that is no number", dpStatus("\\sv_maxclients\\8.0\\clients\\1"),
         Refusal::NotANumber},
        {"a count with a blank", dpStatus("\\sv_maxclients\\ 8\\clients\\1"), Refusal::NotANumber},
        {"max players 0", dpStatus("\\sv_maxclients\\0\\clients\\0"), Refusal::NoMaxPlayers},
        {"max players over 255", dpStatus("\\sv_maxclients\\256\\clients\\1"),
         Refusal::CountOutOfRange},
        {"more clients than max players", dpStatus("\\sv_maxclients\\8\\clients\\9"),
         Refusal::CountOutOfRange},
        {"more bots than clients", dpStatus(kDpCounts + "\\bots\\2"), Refusal::CountOutOfRange},
        {"negative clients", dpStatus("\\sv_maxclients\\8\\clients\\-1"), Refusal::CountOutOfRange},
        {"more player lines than clients", dpStatus(kDpCounts, "1 1 \"a\"\n2 2 \"b\"\n"),
         Refusal::CountOutOfRange},
        {"a player line without quotes", dpStatus(kDpCounts, "7 0 TestBot\n"),
         Refusal::BrokenPlayerLine},
        {"a player line without its ping", dpStatus(kDpCounts, "7 \"TestBot\"\n"),
         Refusal::BrokenPlayerLine},
        {"a player line with letters for frags", dpStatus(kDpCounts, "x 0 \"TestBot\"\n"),
         Refusal::BrokenPlayerLine},
        {"a negative ping", dpStatus(kDpCounts, "1 -5 \"a\"\n"), Refusal::BrokenPlayerLine},
        {"a quote inside a name", dpStatus(kDpCounts, "1 2 \"a\" 5 6 \"b\"\n"),
         Refusal::BrokenPlayerLine},
        {"a blank after the name", dpStatus(kDpCounts, "1 2 \"a\" \n"), Refusal::BrokenPlayerLine},
        {"two blanks between the numbers", dpStatus(kDpCounts, "1  2 \"a\"\n"),
         Refusal::BrokenPlayerLine},
        {"a last player line cut short", withoutLast(dpStatusReply), Refusal::CutShort},

        // Quake II.
        {"a print that is a message", TextReply("print\nServer is full.\n"),
         Refusal::NotStatusReply},
        {"an empty print", TextReply("print\n"), Refusal::NotStatusReply},
        {"a status cut inside its last player", withoutLast(q2Reply, 5), Refusal::CutShort},
        {"a status cut inside its info string", q2Reply.substr(0, 100), Refusal::CutShort},
        {"a NUL in a status", withByte(q2Reply, 220, '\0'), Refusal::NulInText},
        {"a team number on a Quake II line", q2Status("\\maxclients\\8", "1 2 3 \"a\"\n"),
         Refusal::BrokenPlayerLine},
        {"more player lines than maxclients", q2Status("\\maxclients\\1", "1 2 \"a\"\n1 2 \"b\"\n"),
         Refusal::CountOutOfRange},
        {"maxclients 0", q2Status("\\maxclients\\0"), Refusal::NoMaxPlayers},
        {"no maxclients", q2Status("\\hostname\\x"), Refusal::MissingField},
        {"a needpass that is no number", q2Status("\\maxclients\\8\\needpass\\yes"),
         Refusal::NotANumber},

        // Master lists.
        {"a dpmaster list cut inside its end", withoutLast(dpList), Refusal::CutShort},
        {"a dpmaster list cut inside an entry", dpList.substr(0, 25), Refusal::CutShort},
        {"an extended list cut inside an IPv6 entry",
         TextReply("getserversExtResponse/" + std::string(10, '\x01')), Refusal::CutShort},
        {"a dpmaster list with an entry after its end",
         dpExtList + std::string("\\\x7F\x00\x00\x01\x65\xFE", 7), Refusal::ExtraBytes},
        {"a dpmaster entry without its backslash",
         TextReply(std::string("getserversResponse\x7F\x00\x00\x01\x65\xFE\\", 25)),
         Refusal::WrongHeader},
        {"a Quake II master list cut short", withoutLast(q2List), Refusal::CutShort},
        {"a Quake II master list over 5600 bytes",
         TextReply("servers " + std::string(5598, '\x01')), Refusal::TooLong},

        // No reply to any query.
        {"a Quake II ack", TextReply("ack"), Refusal::UnknownReply},
        {"a challenge", TextReply("challenge 12345"), Refusal::UnknownReply},
        {"an empty datagram", "", Refusal::UnknownReply},
    };
}

TEST(BadRepliesTest, EachIsRefusedWithItsReason) {
    for (const BadReply& bad : badReplies()) {
        const auto reply = DecodeReply(bad.datagram);
        // These are EXPECT checks, so one wrongly read datagram does not hide the results of the
        // cases after it.
        EXPECT_FALSE(reply) << bad.what;
        EXPECT_EQ(reply.refusal(), bad.refusal) << bad.what << ": " << RefusalText(reply.refusal());
        // A refusal that has no text fails here, so a new reason used in the table needs its words
        // in RefusalText too.
        EXPECT_NE(std::string(RefusalText(reply.refusal())), "") << bad.what;
    }
}

TEST(BadRepliesTest, LimitsThemselvesAreRead) {
    const std::string longest(256, 'n');
    // Both texts are at 256 bytes and the server is full, 255 of 255: a count equal to the maximum
    // is still in range.
    EXPECT_TRUE(DecodeReply(ServerInfoReply({"", longest, longest, 255, 255, 3})));
    // The last pair has a key of 256 bytes and an empty value. An empty value is allowed, while an
    // empty key is refused. The player's two numbers are the ends of the 32-bit signed range.
    EXPECT_TRUE(DecodeReply(dpStatus(kDpCounts + "\\hostname\\" + longest + "\\" + longest + "\\",
                                     "-2147483648 2147483647 \"" + longest + "\"\n")));
    // The limit differs by game: 256 is read here, but the same number as sv_maxclients is refused
    // in the table above.
    EXPECT_TRUE(DecodeReply(q2Status("\\maxclients\\256")));

    // A status of exactly 5600 bytes.
    const std::string head = TextReply("statusResponse\n\\sv_maxclients\\255\\clients\\255\n");
    const size_t lines = 60;
    // Each player line costs seven bytes besides the name: two digits, two blanks, two quotes and
    // a line feed. With a head of 50 bytes this leaves 5600 - 50 - 420 = 5130 bytes for names.
    const size_t names = kMaxDatagram - head.size() - 7 * lines;
    std::string datagram = head;
    for (size_t i = 0; i < lines; ++i) {
        // The first line takes the remainder so that the total comes out exact. For 5130 bytes
        // over 60 lines that is 85 + 30 = 115 for the first name and 85 for the others, all well
        // under 256.
        const size_t length = names / lines + (i == 0 ? names % lines : 0);
        datagram += "0 1 \"" + std::string(length, 'p') + "\"\n";
    }
    // Guards the sum above: if the head or the line layout changes, the test stops here instead of
    // quietly checking a size that is not the limit.
    ASSERT_EQ(datagram.size(), kMaxDatagram);
    const auto reply = DecodeReply(datagram);
    ASSERT_TRUE(reply) << RefusalText(reply.refusal());
    // std::get also proves that the datagram was read as a DarkPlaces reply, since it throws when
    // the variant holds another kind.
    EXPECT_EQ(std::get<DarkPlacesReply>(*reply).players.size(), lines);
}

}  // namespace
}  // namespace fd::test
