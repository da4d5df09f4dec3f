/*
 * Builds the bytes of server and master replies from the same structures the parsers use, so tests
 * can compare or forge them. Small helpers append texts, numbers and addresses; NetQuakePacket and
 * TextReply then put the header of their protocol in front. Values are written as given, without
 * checks, so a test can also make replies that no server would send.
 */
#include "ReplyBytes.h"

namespace fd::test {

namespace {

void appendText(std::string& bytes, std::string_view text) {
    bytes.append(text);
    bytes += '\0';
}

// Lowest byte first: 300 becomes 2C 01 00 00. Going through uint32_t gives negative frags their
// two's complement bytes, so -1 is four FF bytes.
void appendNumber(std::string& bytes, int32_t number) {
    const auto value = static_cast<uint32_t>(number);
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>(value >> shift);
    }
}

// The port is written high byte first, unlike the numbers above: 26000 is 0x6590 and becomes 65
// 90.
void appendHostAndPort(std::string& bytes, const NetAddress& server) {
    bytes.append(reinterpret_cast<const char*>(server.bytes.data()), server.isV4() ? 4 : 16);
    bytes += static_cast<char>(server.port >> 8);
    bytes += static_cast<char>(server.port);
}

}  // namespace

std::string NetQuakePacket(std::string_view body) {
    // The length includes the four header bytes, so a body of 7 bytes gives 0x8000000B, sent as 80
    // 00 00 0B.
    const uint32_t header = 0x80000000u | static_cast<uint32_t>(body.size() + 4);
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes += static_cast<char>(header >> shift);
    }
    bytes.append(body);
    return bytes;
}

std::string ServerInfoReply(const NetQuakeServerInfo& info) {
    std::string body = "\x83";
    appendText(body, info.claimedAddress);
    appendText(body, info.hostname);
    appendText(body, info.map);
    // One byte each, so a count above 255 would lose its upper bits.
    body += static_cast<char>(info.players);
    body += static_cast<char>(info.maxPlayers);
    body += static_cast<char>(info.netProtocol);
    return NetQuakePacket(body);
}

std::string PlayerInfoReply(const NetQuakePlayerInfo& player) {
    std::string body = "\x84";
    body += static_cast<char>(player.index);
    appendText(body, player.name);
    appendNumber(body, player.colours);
    appendNumber(body, player.frags);
    appendNumber(body, player.seconds);
    appendText(body, player.address);
    return NetQuakePacket(body);
}

std::string RuleInfoReply(const NetQuakeRuleInfo& rule) {
    std::string body = "\x85";
    // The end of the rules is a reply with nothing after the 0x85 byte.
    if (!rule.end) {
        appendText(body, rule.name);
        appendText(body, rule.value);
    }
    return NetQuakePacket(body);
}

std::string TextReply(std::string_view text) {
    std::string bytes = "\xFF\xFF\xFF\xFF";
    bytes.append(text);
    return bytes;
}

std::string InfoStringText(const KeyValues& info) {
    std::string text;
    for (const KeyValues::Pair& pair : info) {
        text += '\\';
        text.append(pair.key);
        text += '\\';
        text.append(pair.value);
    }
    return text;
}

std::string PlayerLinesText(const std::vector<StatusPlayer>& players) {
    std::string text;
    for (const StatusPlayer& player : players) {
        text += std::to_string(player.frags) + ' ' + std::to_string(player.ping) + " \"" +
                player.name + "\"\n";
    }
    return text;
}

std::string DarkPlacesReplyBytes(const DarkPlacesReply& reply) {
    // The short form has no player lines; reply.players is ignored here.
    if (!reply.status) {
        return TextReply("infoResponse\n" + InfoStringText(reply.info));
    }
    return TextReply("statusResponse\n" + InfoStringText(reply.info) + '\n' +
                     PlayerLinesText(reply.players));
}

std::string Quake2StatusBytes(const Quake2Status& status) {
    return TextReply("print\n" + InfoStringText(status.info) + '\n' +
                     PlayerLinesText(status.players));
}

std::string DpmasterListBytes(const MasterList& list, bool extended) {
    std::string bytes = TextReply(extended ? "getserversExtResponse" : "getserversResponse");
    for (const NetAddress& server : list.servers) {
        // The mark tells a reader how long the entry is: 4 address bytes after a backslash, 16
        // after a slash.
        bytes += server.isV4() ? '\\' : '/';
        appendHostAndPort(bytes, server);
    }
    if (list.end) {
        // The length is given because the literal holds zero bytes, at which a plain conversion
        // would stop. The 7 bytes are as long as one IPv4 entry with its mark.
        bytes += std::string("\\EOT\0\0\0", 7);
    }
    return bytes;
}

// Entries follow each other with no mark between them, and list.end has no effect, as this format
// is given no end marker.
std::string Quake2MasterListBytes(const MasterList& list) {
    std::string bytes = TextReply("servers ");
    for (const NetAddress& server : list.servers) {
        appendHostAndPort(bytes, server);
    }
    return bytes;
}

}  // namespace fd::test
