#pragma once

#include <string>
#include <string_view>

#include "servers/QuakeText.h"
#include "servers/Refusal.h"
#include "servers/ServerList.h"

namespace fd::fuzz {

// Stops the run at the first broken rule; libFuzzer keeps the input that did it.
inline void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// A text taken from a reply: within the limit, no NUL.
inline void RequireReplyText(std::string_view text) {
    Require(text.size() <= kMaxText);
    Require(text.find('\0') == std::string_view::npos);
}

// What a window or a terminal is shown: no control character, whichever form.
inline void RequireShownText(std::string_view bytes) {
    for (const ControlBytes form : {ControlBytes::Placeholder, ControlBytes::Replacement}) {
        for (const char c : QuakeTextToUtf8(bytes, form)) {
            const auto byte = static_cast<unsigned char>(c);
            Require(byte >= 0x20 && byte != 0x7F);
        }
    }
}

// A row after any reply: counts that agree, texts fit to show.
inline void RequireSoundRow(const ServerRow& row) {
    Require(row.maxPlayers >= 1 && row.maxPlayers <= 256);
    Require(row.players >= 0 && row.players <= row.maxPlayers);
    Require(row.bots >= 0 && row.bots <= row.players);
    Require(row.playerList.size() <= static_cast<size_t>(row.maxPlayers));
    Require(row.state == ServerState::Answered && row.hasReply);
    RequireShownText(row.name);
    RequireShownText(row.map);
    for (const char c : row.displayName) {
        Require(static_cast<unsigned char>(c) >= 0x20);
    }
    // Fields and player names a line each, so a search never runs from one into the next.
    for (const char c : row.searchText) {
        Require(static_cast<unsigned char>(c) >= 0x20 || c == '\n');
    }
}

}  // namespace fd::fuzz
