/*
 * Builds the three NetQuake control requests and turns a reply datagram into one of three structs
 * or a refusal. packet() puts the header in front of each request body. A reply has its size,
 * header and length checked first, then its command byte picks a parser that pulls fields through
 * one BodyReader. The parsers read their texts and numbers without checking each one, and ask the
 * reader once for a failure before they judge or return a value.
 */
#include "servers/NetQuakeWire.h"

namespace fd {

namespace {

// The top bit marks a control packet and the low 16 bits hold the length; the 15 bits between must
// be zero in a reply.
constexpr uint32_t kControlFlag = 0x80000000u;
constexpr uint32_t kLengthMask = 0x0000FFFFu;
constexpr uint8_t kServerInfoRequest = 0x02;
constexpr uint8_t kPlayerInfoRequest = 0x03;
constexpr uint8_t kRuleInfoRequest = 0x04;
constexpr uint8_t kServerInfoReply = 0x83;
constexpr uint8_t kPlayerInfoReply = 0x84;
constexpr uint8_t kRuleInfoReply = 0x85;
constexpr uint8_t kNetProtocol = 3;

// A body with its header in front.
std::string packet(const std::string& body) {
    // The length counts the header's own 4 bytes: a 2-byte player request gives 6, so the header
    // is 80 00 00 06.
    const uint32_t header = kControlFlag | static_cast<uint32_t>(body.size() + 4);
    std::string bytes;
    bytes += static_cast<char>(header >> 24);
    bytes += static_cast<char>(header >> 16);
    bytes += static_cast<char>(header >> 8);
    bytes += static_cast<char>(header);
    return bytes + body;
}

// Reads fields in order; the first failure sticks and every later read gives nothing.
class BodyReader {
  public:
    // Only a view is kept, so the datagram's bytes must outlive the reader; the texts it returns
    // are copies.
    explicit BodyReader(std::string_view body) : body_(body) {}

    std::string text() {
        if (failed()) {
            return {};
        }
        // With nothing left to read, the search finds no NUL and the text is refused, so a missing
        // field never passes as an empty one.
        const size_t end = body_.find('\0', at_);
        if (end == std::string_view::npos) {
            refusal_ = Refusal::MissingNul;
            return {};
        }
        // A text of exactly kMaxText bytes still passes; the NUL is not counted.
        if (end - at_ > kMaxText) {
            refusal_ = Refusal::TextTooLong;
            return {};
        }
        std::string value(body_.substr(at_, end - at_));
        at_ = end + 1;
        return value;
    }
    int byte() {
        if (!holds(1)) {
            return 0;
        }
        // Without the unsigned cast, a byte such as 200 would come out negative where char is
        // signed.
        return static_cast<uint8_t>(body_[at_++]);
    }
    int32_t number() {
        if (!holds(4)) {
            return 0;
        }
        uint32_t value = 0;
        // Little-endian, so the last byte is taken first: 2C 01 00 00 becomes 0x0000012C, which is
        // 300.
        for (int i = 3; i >= 0; --i) {
            value = value << 8 | static_cast<uint8_t>(body_[at_ + static_cast<size_t>(i)]);
        }
        at_ += 4;
        // The sign survives: FF FF FF FF is read as -1, which frags may be.
        return static_cast<int32_t>(value);
    }

    bool atEnd() const { return at_ == body_.size(); }
    bool failed() const { return refusal_ != Refusal::None; }
    Refusal refusal() const { return refusal_; }

  private:
    bool holds(size_t count) {
        if (failed()) {
            return false;
        }
        // at_ never passes the body's size, so the subtraction cannot wrap.
        if (body_.size() - at_ < count) {
            refusal_ = Refusal::CutShort;
            return false;
        }
        return true;
    }

    std::string_view body_;
    size_t at_ = 0;
    Refusal refusal_ = Refusal::None;
};

Decoded<NetQuakeReply> serverInfo(BodyReader& body) {
    NetQuakeServerInfo info;
    info.claimedAddress = body.text();
    info.hostname = body.text();
    info.map = body.text();
    info.players = body.byte();
    info.maxPlayers = body.byte();
    info.netProtocol = body.byte();
    if (body.failed()) {
        return body.refusal();
    }
    // This must follow the failed() check: a byte that could not be read gives 0 and would be
    // refused here for the wrong reason.
    if (info.maxPlayers == 0) {
        return Refusal::NoMaxPlayers;
    }
    // A full server, with both counts equal, passes.
    if (info.players > info.maxPlayers) {
        return Refusal::CountOutOfRange;
    }
    return NetQuakeReply(std::move(info));
}

Decoded<NetQuakeReply> playerInfo(BodyReader& body) {
    NetQuakePlayerInfo player;
    player.index = body.byte();
    player.name = body.text();
    player.colours = body.number();
    player.frags = body.number();
    player.seconds = body.number();
    player.address = body.text();
    if (body.failed()) {
        return body.refusal();
    }
    if (!body.atEnd()) {
        return Refusal::ExtraBytes;
    }
    // Within 0-255, top() and bottom() each give 0-15. Frags have no limit, and a negative
    // connection time is refused.
    if (player.colours < 0 || player.colours > 255 || player.seconds < 0) {
        return Refusal::CountOutOfRange;
    }
    return NetQuakeReply(std::move(player));
}

Decoded<NetQuakeReply> ruleInfo(BodyReader& body) {
    NetQuakeRuleInfo rule;
    // The bare reply has to be caught before the first text() call, which would refuse an empty
    // body as a missing NUL.
    if (body.atEnd()) {
        rule.end = true;
        return NetQuakeReply(std::move(rule));
    }
    rule.name = body.text();
    rule.value = body.text();
    if (body.failed()) {
        return body.refusal();
    }
    if (!body.atEnd()) {
        return Refusal::ExtraBytes;
    }
    return NetQuakeReply(std::move(rule));
}

}  // namespace

bool NetQuakeServerInfo::operator==(const NetQuakeServerInfo& other) const {
    return claimedAddress == other.claimedAddress && hostname == other.hostname &&
           map == other.map && players == other.players && maxPlayers == other.maxPlayers &&
           netProtocol == other.netProtocol;
}

bool NetQuakePlayerInfo::operator==(const NetQuakePlayerInfo& other) const {
    return index == other.index && name == other.name && colours == other.colours &&
           frags == other.frags && seconds == other.seconds && address == other.address;
}

bool NetQuakeRuleInfo::operator==(const NetQuakeRuleInfo& other) const {
    return end == other.end && name == other.name && value == other.value;
}

std::string EncodeServerInfoRequest() {
    // The explicit 6 keeps the NUL after QUAKE, where a plain literal would stop before it. The
    // whole packet is 4 + 1 + 6 + 1 = 12 bytes.
    return packet(std::string(1, static_cast<char>(kServerInfoRequest)) +
                  std::string("QUAKE\0", 6) + static_cast<char>(kNetProtocol));
}

std::string EncodePlayerInfoRequest(uint8_t index) {
    // The braces make a string of these two characters; parentheses would take them as a count and
    // a fill character.
    return packet(std::string{static_cast<char>(kPlayerInfoRequest), static_cast<char>(index)});
}

std::optional<std::string> EncodeRuleInfoRequest(std::string_view previousRule) {
    // A NUL inside the name would end it early on the wire and ask for the rule after a different
    // one.
    if (previousRule.find('\0') != std::string_view::npos || previousRule.size() > kMaxText) {
        return std::nullopt;
    }
    std::string body(1, static_cast<char>(kRuleInfoRequest));
    body.append(previousRule);
    body += '\0';
    return packet(body);
}

bool IsNetQuakeControl(std::string_view datagram) {
    return !datagram.empty() && static_cast<uint8_t>(datagram[0]) == 0x80;
}

Decoded<NetQuakeReply> DecodeNetQuakeReply(std::string_view datagram) {
    if (datagram.size() > kMaxDatagram) {
        return Refusal::TooLong;
    }
    // Five bytes are the header and the command byte, so the fixed indexes below stay in range.
    if (datagram.size() < 5) {
        return Refusal::CutShort;
    }
    uint32_t header = 0;
    for (size_t i = 0; i < 4; ++i) {
        header = header << 8 | static_cast<uint8_t>(datagram[i]);
    }
    if ((header & ~kLengthMask) != kControlFlag) {
        return Refusal::WrongHeader;
    }
    // The claimed length must match exactly, so a truncated datagram and a padded one are both
    // refused before a field is read.
    if ((header & kLengthMask) != datagram.size()) {
        return Refusal::WrongLength;
    }
    // A datagram of exactly 5 bytes leaves an empty body, which ruleInfo() takes as the end of the
    // rules.
    BodyReader body(datagram.substr(5));
    switch (static_cast<uint8_t>(datagram[4])) {
        case kServerInfoReply:
            return serverInfo(body);
        case kPlayerInfoReply:
            return playerInfo(body);
        case kRuleInfoReply:
            return ruleInfo(body);
        default:
            return Refusal::UnknownReply;
    }
}

}  // namespace fd
