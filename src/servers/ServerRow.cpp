/*
 * Turns the enums and addresses of a row into the texts a list shows, and a protocol into its
 * game. The functions keep no state and read only what they are given, so a text is as current as
 * its row.
 */
#include "servers/ServerRow.h"

namespace fd {

const char* KindName(ServerKind kind) {
    switch (kind) {
        case ServerKind::NetQuake:
            return "NetQuake";
        case ServerKind::DarkPlaces:
            return "DarkPlaces";
        case ServerKind::Quake2:
            return "Quake II";
        case ServerKind::Unknown:
            break;
    }
    return "";
}

// Two protocols share one game, so the kind cannot be recovered from the result.
ServerGame GameOfKind(ServerKind kind) {
    switch (kind) {
        case ServerKind::NetQuake:
        case ServerKind::DarkPlaces:
            return ServerGame::Quake;
        case ServerKind::Quake2:
            return ServerGame::Quake2;
        case ServerKind::Unknown:
            break;
    }
    return ServerGame::Unknown;
}

bool ServerPlayer::operator==(const ServerPlayer& other) const {
    return name == other.name && frags == other.frags && ping == other.ping &&
           seconds == other.seconds && colours == other.colours && bot == other.bot;
}

// Without an address the label is returned as it stands, so the result is empty when the label is.
std::string DisplayAddress(const ServerRow& row) {
    return row.hasAddress ? FormatAddress(row.address) : row.label;
}

std::string JoinAddress(const ServerRow& row) {
    return row.hasAddress ? FormatAddress(row.askedAt) : row.label;
}

std::string StateText(const ServerRow& row) {
    std::string text;
    switch (row.state) {
        case ServerState::Asking:
            text = "asking";
            break;
        case ServerState::Answered:
            text = "answered";
            break;
        case ServerState::NoAnswer:
            text = "no answer";
            break;
        case ServerState::Refused:
            text = std::string("refused: ") + RefusalText(row.refusal);
            break;
    }
    // The suffix needs a good reply from before, so a server that never replied reads "no answer"
    // and one that did reads "no answer, old".
    if (row.old()) {
        text += ", old";
    }
    return text;
}

}  // namespace fd
