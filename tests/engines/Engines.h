#pragma once

#include <ostream>
#include <string>

namespace fd::test {

// The packaged engines the fixtures run (scripts/setup-debian.sh installs them).
enum class Engine { QuakeSpasm, DarkPlaces };

// /usr/games/quakespasm (run with -dedicated) or /usr/games/darkplaces-server.
std::string EnginePath(Engine engine);
// "QuakeSpasm" or "DarkPlaces", for messages and test names.
std::string EngineName(Engine engine);
// What the engine prints before the path of a map it cannot find.
std::string MissingMapLine(Engine engine);
// Its name, so a parameterised test prints it.
std::ostream& operator<<(std::ostream& out, Engine engine);

}  // namespace fd::test
