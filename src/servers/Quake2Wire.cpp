/*
 * Encodes the Quake II status request and decodes the print reply to it. The text after the print
 * line goes through the shared status parser, and the slot count and password flag are then drawn
 * from the parsed info string. The first check that fails returns its own refusal.
 */
#include "servers/Quake2Wire.h"

namespace fd {

namespace {

constexpr std::string_view kPrint = "print\n";
// The released server keeps 256 client slots at most.
constexpr int kMostPlayers = 256;

}  // namespace

std::string EncodeQuake2Status() {
    return "\xFF\xFF\xFF\xFFstatus\n";
}

bool Quake2Status::operator==(const Quake2Status& other) const {
    return info == other.info && players == other.players && maxPlayers == other.maxPlayers &&
           passwordNeeded == other.passwordNeeded;
}

bool IsQuake2Print(std::string_view datagram) {
    // The first comparison proves there are at least 4 bytes; without it, substr(4) would throw on
    // a shorter datagram.
    return datagram.substr(0, 4) == "\xFF\xFF\xFF\xFF" &&
           datagram.substr(4, kPrint.size()) == kPrint;
}

Decoded<Quake2Status> DecodeQuake2Status(std::string_view datagram) {
    const auto body = TextReplyBody(datagram);
    if (!body) {
        return body.refusal();
    }
    if (body->substr(0, kPrint.size()) != kPrint) {
        return Refusal::WrongHeader;
    }
    const std::string_view text = body->substr(kPrint.size());
    // The empty check comes first because front() on an empty view is undefined.
    if (text.empty() || text.front() != '\\') {
        return Refusal::NotStatusReply;
    }
    auto parsed = ParseStatusText(text, false);
    if (!parsed) {
        return parsed.refusal();
    }
    Quake2Status status;
    status.info = std::move(parsed->info);
    status.players = std::move(parsed->players);
    const auto most = NumberField(status.info, "maxclients", 0, kMostPlayers);
    if (!most) {
        return most.refusal();
    }
    if (*most == 0) {
        return Refusal::NoMaxPlayers;
    }
    // With maxclients 2, a reply that lists three players is refused.
    if (status.players.size() > static_cast<size_t>(*most)) {
        return Refusal::CountOutOfRange;
    }
    status.maxPlayers = *most;
    // A server that sends no needpass field is taken as open.
    if (status.info.find("needpass")) {
        const auto needpass = NumberField(status.info, "needpass", 0, 3);
        if (!needpass) {
            return needpass.refusal();
        }
        // Only the lowest bit counts: 1 and 3 set the flag, 0 and 2 do not.
        status.passwordNeeded = (*needpass & 1) != 0;
    }
    return status;
}

}  // namespace fd
