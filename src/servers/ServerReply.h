#pragma once

#include <string_view>
#include <variant>

#include "servers/DarkPlacesWire.h"
#include "servers/MasterWire.h"
#include "servers/NetQuakeWire.h"
#include "servers/Quake2Wire.h"
#include "servers/Refusal.h"

namespace fd {

// Any reply a server or a master sends to the queries of this library.
using ServerReply = std::variant<NetQuakeServerInfo, NetQuakePlayerInfo, NetQuakeRuleInfo,
                                 DarkPlacesReply, Quake2Status, MasterList>;

// Tells the kind of reply from its first bytes and decodes it: a NetQuake control packet, an
// infoResponse or statusResponse, a Quake II print, a dpmaster or Quake II master list. Anything
// else is refused as UnknownReply (a Quake II "ack" or "info", a "challenge").
Decoded<ServerReply> DecodeReply(std::string_view datagram);

}  // namespace fd
