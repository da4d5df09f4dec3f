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
// One console run (EngineConsole.h): RunEngineConsole({engine, gameFolder, arguments,
// commands}) runs the engine over its command line (a start-up script through +exec), then
// the commands, then quit, and returns the console's bytes and the exit status;
// VariablesPrinted(console) reads back `"name" is "value"` lines.
//
// A running server (RunningServer.h): RunningServer server({engine, quakeProtocol, hostname,
// map, maxPlayers, bots, settings, arguments}) returns once the server answers with what was
// set up; server.address(), port(), pid(), console(), runCommands(), stop() (also on
// destruction). Every engine gets a HOME of its own and a free port, and dies with the test.
//
// Raw datagrams (UdpSocket.h): UdpSocket, Endpoint, AskOnce, FreeUdpPort.

#include "engines/EngineConsole.h"
#include "engines/Engines.h"
#include "engines/GameFolder.h"
#include "engines/RunningServer.h"
#include "engines/UdpSocket.h"
