/*
 * Builds the two queries for a DarkPlaces server and decodes its replies. A query is four 0xFF
 * bytes, a command, a space and a challenge. Decoding tells the two replies apart by name, parses
 * their text and ends for both in readCounts; the first refusal on the way is the result. It does
 * not compare the echoed challenge with the one sent: challenge() hands it to the caller for that.
 */
#include "servers/DarkPlacesWire.h"

#include <algorithm>

namespace fd {

namespace {

constexpr std::string_view kInfoResponse = "infoResponse\n";
constexpr std::string_view kStatusResponse = "statusResponse\n";
constexpr int kMostPlayers = 255;
constexpr size_t kChallengeLength = 8;
constexpr size_t kMaxChallenge = 64;

bool isChallengeByte(char c) {
    // The range leaves out the space, which parts command and challenge in a query, and the
    // backslash separates the fields of an info string. A byte from 0x80 up fails whether char is
    // signed (negative) or not (above 126).
    return c >= 33 && c <= 126 && c != '\\' && c != '/' && c != ';' && c != '"' && c != '%';
}

std::optional<std::string> query(std::string_view command, std::string_view challenge) {
    if (!IsValidChallenge(challenge)) {
        return std::nullopt;
    }
    std::string bytes = "\xFF\xFF\xFF\xFF";
    bytes.append(command);
    bytes += ' ';
    bytes.append(challenge);
    return bytes;
}

// The counts the server gives of itself.
Refusal readCounts(DarkPlacesReply& reply) {
    // Each count bounds the next: with sv_maxclients 16, clients may be 0 to 16, and with clients
    // 5, bots may be 0 to 5. Zero is within the range here only to get a refusal of its own below.
    const auto most = NumberField(reply.info, "sv_maxclients", 0, kMostPlayers);
    if (!most) {
        return most.refusal();
    }
    if (*most == 0) {
        return Refusal::NoMaxPlayers;
    }
    const auto players = NumberField(reply.info, "clients", 0, *most);
    if (!players) {
        return players.refusal();
    }
    reply.maxPlayers = *most;
    reply.playerCount = *players;
    // The field is optional, but one that is there and out of range refuses the whole reply.
    if (reply.info.find("bots")) {
        const auto bots = NumberField(reply.info, "bots", 0, *players);
        if (!bots) {
            return bots.refusal();
        }
        reply.botCount = *bots;
    }
    // An infoResponse lists no players and passes. The count is not negative here, so the cast
    // keeps its value.
    if (reply.players.size() > static_cast<size_t>(reply.playerCount)) {
        return Refusal::CountOutOfRange;
    }
    return Refusal::None;
}

}  // namespace

bool IsValidChallenge(std::string_view challenge) {
    if (challenge.empty() || challenge.size() > kMaxChallenge) {
        return false;
    }
    for (const char c : challenge) {
        if (!isChallengeByte(c)) {
            return false;
        }
    }
    return true;
}

std::string ChallengeFromNumber(uint64_t number) {
    static const char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string challenge;
    for (size_t i = 0; i < kChallengeLength; ++i) {
        // Six bits a character, lowest first, so only the low 48 bits of the number count. 65
        // gives 'B' for 65 & 63 = 1, 'B' again for the 1 left, then six times 'A'.
        challenge += alphabet[number & 63];
        number >>= 6;
    }
    return challenge;
}

std::optional<std::string> EncodeGetInfo(std::string_view challenge) {
    return query("getinfo", challenge);
}

std::optional<std::string> EncodeGetStatus(std::string_view challenge) {
    return query("getstatus", challenge);
}

std::string_view DarkPlacesReply::challenge() const {
    return info.find("challenge").value_or(std::string_view());
}

bool DarkPlacesReply::operator==(const DarkPlacesReply& other) const {
    return status == other.status && info == other.info && players == other.players &&
           maxPlayers == other.maxPlayers && playerCount == other.playerCount &&
           botCount == other.botCount;
}

bool IsDarkPlacesReply(std::string_view datagram) {
    // A start past the end would make substr throw, hence the smaller of 4 and the size.
    const std::string_view body = datagram.substr(std::min<size_t>(4, datagram.size()));
    return datagram.substr(0, 4) == "\xFF\xFF\xFF\xFF" &&
           (body.substr(0, kInfoResponse.size()) == kInfoResponse ||
            body.substr(0, kStatusResponse.size()) == kStatusResponse);
}

Decoded<DarkPlacesReply> DecodeDarkPlacesReply(std::string_view datagram) {
    const auto body = TextReplyBody(datagram);
    if (!body) {
        return body.refusal();
    }
    DarkPlacesReply reply;
    if (body->substr(0, kStatusResponse.size()) == kStatusResponse) {
        auto text = ParseStatusText(body->substr(kStatusResponse.size()), true);
        if (!text) {
            return text.refusal();
        }
        reply.status = true;
        reply.info = std::move(text->info);
        reply.players = std::move(text->players);
    } else if (body->substr(0, kInfoResponse.size()) == kInfoResponse) {
        std::string_view info = body->substr(kInfoResponse.size());
        // A status too long for the server's buffer goes out as an infoResponse that keeps
        // the status's line feed.
        if (!info.empty() && info.back() == '\n') {
            info.remove_suffix(1);
        }
        auto parsed = ParseInfoString(info);
        if (!parsed) {
            return parsed.refusal();
        }
        reply.info = std::move(*parsed);
    } else {
        return Refusal::WrongHeader;
    }
    const Refusal counts = readCounts(reply);
    if (counts != Refusal::None) {
        return counts;
    }
    return reply;
}

}  // namespace fd
