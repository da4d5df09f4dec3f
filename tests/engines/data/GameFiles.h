#pragma once

#include <string>

// The bytes of the generated game files, which the build writes once with make_game_data.
namespace fd::test::gamefiles {

// A closed box of 512 x 512 x 256 units: BSP version 29 with the three collision hulls and
// entities for worldspawn and the player starts, but no faces, textures, light or visibility.
std::string BoxMap();

// gfx.wad with no lumps: QuakeSpasm refuses to start without one.
std::string EmptyWad();

// gfx/pop.lmp, the table QuakeSpasm compares to tell the registered game from the shareware one.
std::string RegisteredMarker();

// An alias model of one triangle, one frame and one 8 x 8 skin (the progs precaches it as
// progs/player.mdl, which QuakeSpasm needs for the player entities).
std::string TinyModel();

}  // namespace fd::test::gamefiles
