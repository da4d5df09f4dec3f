/*
 * Sorts a datagram by its format, hands it to that format's decoder and wraps the result in one
 * variant. The first format that matches decides: a refusal from its decoder is returned as it is,
 * and no later format is tried.
 */
#include "servers/ServerReply.h"

namespace fd {

namespace {

template <typename T>
Decoded<ServerReply> widen(Decoded<T> decoded) {
    if (!decoded) {
        return decoded.refusal();
    }
    return ServerReply(std::move(*decoded));
}

}  // namespace

Decoded<ServerReply> DecodeReply(std::string_view datagram) {
    if (datagram.size() > kMaxDatagram) {
        return Refusal::TooLong;
    }
    if (IsNetQuakeControl(datagram)) {
        auto reply = DecodeNetQuakeReply(datagram);
        if (!reply) {
            return reply.refusal();
        }
        // This decoder yields a variant of its own, so visit moves out whichever reply it holds
        // instead of nesting one variant in another.
        return std::visit([](auto& each) { return ServerReply(std::move(each)); }, *reply);
    }
    if (IsDarkPlacesReply(datagram)) {
        return widen(DecodeDarkPlacesReply(datagram));
    }
    if (IsQuake2Print(datagram)) {
        return widen(DecodeQuake2Status(datagram));
    }
    if (IsDpmasterList(datagram)) {
        return widen(DecodeDpmasterList(datagram));
    }
    if (IsQuake2MasterList(datagram)) {
        return widen(DecodeQuake2MasterList(datagram));
    }
    return Refusal::UnknownReply;
}

}  // namespace fd
