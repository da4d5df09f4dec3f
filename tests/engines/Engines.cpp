/*
 * Maps each engine to its program path, display name and missing-map message, taking whatever is
 * not QuakeSpasm as DarkPlaces.
 */
#include "engines/Engines.h"

namespace fd::test {

std::string EnginePath(Engine engine) {
    return engine == Engine::QuakeSpasm ? "/usr/games/quakespasm" : "/usr/games/darkplaces-server";
}

std::string EngineName(Engine engine) {
    return engine == Engine::QuakeSpasm ? "QuakeSpasm" : "DarkPlaces";
}

// The trailing blank matters: callers append the map's path directly.
std::string MissingMapLine(Engine engine) {
    return engine == Engine::QuakeSpasm ? "Couldn't spawn server "
                                        : "SpawnServer: no map file named ";
}

std::ostream& operator<<(std::ostream& out, Engine engine) {
    return out << EngineName(engine);
}

}  // namespace fd::test
