#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace fd {

// Why a datagram was not taken as a reply. Nothing is read from a refused datagram.
enum class Refusal : uint8_t {
    None,
    TooLong,           // over kMaxDatagram bytes
    CutShort,          // ends inside a field, a line or a list entry
    WrongHeader,       // not the header of the reply it claims to be
    WrongLength,       // a NetQuake length field that differs from the datagram's length
    MissingNul,        // a NetQuake text without its closing NUL
    TextTooLong,       // a text over kMaxText bytes
    ExtraBytes,        // bytes after the end of a reply that has a fixed end
    OddInfoString,     // an info string with a key and no value, or not starting with '\'
    EmptyKey,          // an info string key that is empty
    RepeatedKey,       // an info string naming one key twice
    LineBreakInInfo,   // a line break inside an info string
    NulInText,         // a NUL byte in a text reply
    MissingField,      // a field every reply of its kind has (max players, players)
    NotANumber,        // a field that must be a whole number and is not
    CountOutOfRange,   // players over max players, bots over players, colours over 255, ...
    NoMaxPlayers,      // max players 0
    BrokenPlayerLine,  // a player line not of the form: frags ping "name"
    NotStatusReply,    // a Quake II print that is a message, not a status reply
    UnknownReply,      // a datagram that is no reply to any query sent
};

// The refusal in a player's words, for the server list's state ("refused: <text>").
const char* RefusalText(Refusal refusal);

// A datagram longer than any reply of these games: refused before it is read.
constexpr size_t kMaxDatagram = 5600;
// A name, map, key, value or rule longer than this is refused.
constexpr size_t kMaxText = 256;

// A decoded reply, or why there is none.
template <typename T>
class Decoded {
  public:
    Decoded(T value) : value_(std::move(value)) {}
    Decoded(Refusal refusal) : refusal_(refusal) {}

    explicit operator bool() const { return value_.has_value(); }
    const T& operator*() const { return *value_; }
    T& operator*() { return *value_; }
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }
    Refusal refusal() const { return refusal_; }

  private:
    std::optional<T> value_;
    Refusal refusal_ = Refusal::None;
};

}  // namespace fd
