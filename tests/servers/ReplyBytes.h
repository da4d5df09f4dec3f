#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "servers/DarkPlacesWire.h"
#include "servers/KeyValues.h"
#include "servers/MasterWire.h"
#include "servers/NetQuakeWire.h"
#include "servers/Quake2Wire.h"
#include "servers/StatusText.h"

namespace fd::test {

// Replies as the servers and masters write them, for the tests' own cases and stand-ins.

// A NetQuake control header (0x80000000 | length) in front of the body.
std::string NetQuakePacket(std::string_view body);
std::string ServerInfoReply(const NetQuakeServerInfo& info);
std::string PlayerInfoReply(const NetQuakePlayerInfo& player);
std::string RuleInfoReply(const NetQuakeRuleInfo& rule);

// Four 0xFF bytes in front of the text.
std::string TextReply(std::string_view text);
// "\key\value..." in the pairs' order.
std::string InfoStringText(const KeyValues& info);
// One `<frags> <ping> "<name>"` line a player.
std::string PlayerLinesText(const std::vector<StatusPlayer>& players);
// infoResponse or statusResponse, as DarkPlaces writes them.
std::string DarkPlacesReplyBytes(const DarkPlacesReply& reply);
std::string Quake2StatusBytes(const Quake2Status& status);

// getserversResponse (IPv4 entries only) or getserversExtResponse, with EOT when list.end.
std::string DpmasterListBytes(const MasterList& list, bool extended);
std::string Quake2MasterListBytes(const MasterList& list);

}  // namespace fd::test
