/*
 * Turns server rows into tab-separated text: one line a row for the list, or a whole reply as
 * tagged lines. Both public functions build their lines through the same helpers, which write "-"
 * for a missing value. Text that came from a server goes through shown() before it is joined,
 * since a raw tab or line break in it would shift the columns or split the line.
 */
#include "run/ServerLines.h"

#include <algorithm>
#include <cmath>

#include "servers/QuakeText.h"

namespace fd {

namespace {

// Texts from servers for a terminal: a byte that is no character shows as U+FFFD, so no field
// holds a tab or a line break.
std::string shown(std::string_view bytes) {
    const std::string text = QuakeTextToUtf8(bytes, ControlBytes::Replacement);
    return text.empty() ? "-" : text;
}

// A negative time means none was measured. Others round to the nearest whole number, halves
// upwards: 12.5 gives "13" and 0.4 gives "0".
std::string wholeMs(double ms) {
    return ms < 0 ? "-" : std::to_string(std::lround(ms));
}

std::string joined(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields) {
        // The tab depends on the text so far, not on the field's position, so the first field must
        // not be empty: {"", "a"} would give "a" with no tab.
        if (!line.empty()) {
            line += '\t';
        }
        line += field;
    }
    return line;
}

std::string kindText(const ServerRow& row) {
    const std::string kind = KindName(row.kind);
    return kind.empty() ? "-" : kind;
}

std::string playerLine(const ServerPlayer& player) {
    // A negative ping marks a player whose reply gave seconds instead; a negative number of
    // seconds is printed as 0.
    const bool timed = player.ping < 0;
    const std::string time =
        timed ? std::to_string(std::max(player.seconds, 0)) : std::to_string(player.ping);
    // One number holds both colours, the top in the bits above the low four: 77 (0x4D) prints as
    // "4,13". A negative value means no colours are known.
    const std::string colours = player.colours < 0 ? "-"
                                                   : std::to_string(player.colours >> 4) + ',' +
                                                         std::to_string(player.colours & 0x0F);
    return joined({"player", shown(player.name), std::to_string(player.frags), time, colours});
}

}  // namespace

std::string ServerLine(const ServerRow& row) {
    // Without a reply the row's counts would read as real zeros, so those columns get "-" and the
    // number of columns stays the same.
    const bool replied = row.hasReply;
    return joined({
        DisplayAddress(row),
        kindText(row),
        replied ? shown(row.name) : "-",
        replied ? shown(row.map) : "-",
        replied ? std::to_string(row.players) + '/' + std::to_string(row.maxPlayers) : "-",
        replied ? std::to_string(row.bots) : "-",
        wholeMs(row.pingMs),
        replied ? shown(row.modification) : "-",
        StateText(row),
    });
}

std::vector<std::string> ServerReplyLines(const ServerRow& row) {
    std::vector<std::string> lines = {joined({"info", "address", DisplayAddress(row)})};
    if (!row.hasReply) {
        lines.push_back(joined({"info", "state", StateText(row)}));
        return lines;
    }
    // For NetQuake the rules are server settings, printed last as "rule" lines, and name and map
    // come from the row. For other kinds the rules are the reply's own fields, printed here as
    // "info".
    const bool netQuake = row.kind == ServerKind::NetQuake;
    if (netQuake) {
        lines.push_back(joined({"info", "hostname", shown(row.name)}));
        lines.push_back(joined({"info", "map", shown(row.map)}));
    } else {
        for (const KeyValues::Pair& field : row.rules) {
            // The challenge is this program's own, echoed back.
            if (field.key != "challenge") {
                lines.push_back(joined({"info", shown(field.key), shown(field.value)}));
            }
        }
    }
    lines.push_back(joined({"info", "kind", kindText(row)}));
    lines.push_back(joined({"info", "players", std::to_string(row.players)}));
    lines.push_back(joined({"info", "bots", std::to_string(row.bots)}));
    lines.push_back(joined({"info", "max", std::to_string(row.maxPlayers)}));
    lines.push_back(joined({"info", "ping", wholeMs(row.pingMs)}));
    // A row can hold a reply and still be in another state than Answered.
    if (row.state != ServerState::Answered) {
        lines.push_back(joined({"info", "state", StateText(row)}));
    }
    for (const ServerPlayer& player : row.playerList) {
        lines.push_back(playerLine(player));
    }
    if (netQuake) {
        for (const KeyValues::Pair& rule : row.rules) {
            lines.push_back(joined({"rule", shown(rule.key), shown(rule.value)}));
        }
    }
    return lines;
}

}  // namespace fd
