#pragma once

// Fixtures for tests against the real engines (link fragdeck_engine_fixtures; POSIX only).
//
// Game data, generated at build time (qc/ compiled with fteqcc, data/ written by
// make_game_data): LayOutGameFolder(folder, {maps, modification, modificationMaps}) writes an
// id1/ that QuakeSpasm -dedicated and darkplaces-server both run: progs.dat, a 1 KB box map
// under each name in maps (default "start"), gfx.wad, gfx/pop.lmp and progs/player.mdl.
//
// Engines (Engines.h): Engine::QuakeSpasm, Engine::DarkPlaces; EnginePath, EngineName.
//
// One console run (EngineConsole.h): fill a ConsoleRun (engine, gameFolder, arguments,
// commands) field by field (a brace list that leaves fields out trips
// -Wmissing-field-initializers) and RunEngineConsole(run) runs the engine over its command
// line (a start-up script through +exec), then the commands, then quit, and returns the
// console's bytes and the exit status; VariablesPrinted(console) reads back
// `"name" is "value"` lines.
//
// A running server (RunningServer.h): fill a ServerSetup (engine, quakeProtocol, hostname,
// map, maxPlayers, bots, settings, arguments, game) and RunningServer server(setup) returns
// once the server answers with what was set up; server.address(), port(), pid(), console(),
// runCommands(), stop() (also on destruction). Every engine gets a HOME of its own and a free
// port, and dies with the test.
//
// Raw datagrams (UdpSocket.h): UdpSocket, Endpoint, Datagram (with the kernel's arrival time),
// AskOnce, FreeUdpPort.
//
// Stand-ins, each on a thread of its own (DatagramLoop.h) and a free port:
// - DpmasterStandin (DpmasterStandin.h): a DarkPlaces master on 127.0.0.1 and [::1]; real
//   servers started with +sv_public 1 +sv_master1 <master.ipv4().text()> are listed after their
//   heartbeat (waitForListed); list() adds servers directly.
// - Quake2ServerStandin, Quake2MasterStandin (Quake2Standins.h): a Quake II server (status,
//   info, ping; heartbeat() and shutdown() to a master) and master (query\n\0 -> servers).
// - ServerFleet (ServerFleet.h): many DarkPlaces-like servers on 127.0.x.y, some dead, some
//   losing replies by a seed, one answer per client address a second, a set reply delay, and a
//   master listing them all in a set number of datagrams.

#include "engines/DpmasterStandin.h"
#include "engines/EngineConsole.h"
#include "engines/Engines.h"
#include "engines/GameFolder.h"
#include "engines/Quake2Standins.h"
#include "engines/RunningServer.h"
#include "engines/ServerFleet.h"
#include "engines/UdpSocket.h"
