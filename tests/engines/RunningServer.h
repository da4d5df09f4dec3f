#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engines/Engines.h"
#include "engines/GameFolder.h"
#include "engines/UdpSocket.h"

namespace fd::test {

class ChildProcess;
class TempFolder;

struct Bot {
    std::string name;
    int frags = 0;
};

struct ServerSetup {
    Engine engine = Engine::DarkPlaces;
    bool quakeProtocol = false;  // DarkPlaces: +sv_protocolname QUAKE, to answer NetQuake packets
    std::string hostname = "Fixture Server";  // set through the start-up cfg, so blanks survive
    std::string map = "start";                // added to game.maps
    int maxPlayers = 8;
    std::vector<Bot> bots;               // DarkPlaces only, at most 4: players a query reports
    std::vector<std::string> settings;   // more console lines, run before the map
    std::vector<std::string> arguments;  // more command-line arguments (+sv_public 1 ...)
    // DarkPlaces only: the one IPv4 address it listens on (+net_address), asked there; empty
    // for all of them.
    std::string address;
    GameFolderLayout game;
    std::chrono::seconds startTimeout{20};
};

// A real dedicated server on a free port of 0.0.0.0 (and [::] for DarkPlaces), or of the one
// address set, in a temporary game folder and HOME of its own. The constructor returns once
// the server answers a query with its hostname, map and bots: getinfo on DarkPlaces,
// CCREQ_SERVER_INFO on QuakeSpasm, sent from 127.1.x.y so that 127.0.0.1 keeps DarkPlaces'
// allowance of one answer a second.
// It runs
//   darkplaces-server -basedir <game> -port <port> +sv_public 0 [+sv_protocolname QUAKE]
//                     [+net_address <address>] <arguments> +exec fixture-server.cfg
//   quakespasm -dedicated <maxPlayers> -basedir <game> -port <port> -condebug
//              <arguments> +exec fixture-server.cfg
// where the cfg sets the hostname (on DarkPlaces also maxplayers, the bots, and no master on
// the internet: sv_masterextra1-3 are emptied), then the settings, then loads the map. The server
// is stopped by its process id when this goes. Throws std::invalid_argument for a setup the engine
// cannot take (a double quote or line break in a text, bots on QuakeSpasm) and std::runtime_error,
// with the engine's console, when it does not come up.
class RunningServer {
  public:
    explicit RunningServer(ServerSetup setup);
    ~RunningServer();
    RunningServer(const RunningServer&) = delete;
    RunningServer& operator=(const RunningServer&) = delete;

    uint16_t port() const { return port_; }
    pid_t pid() const;
    Endpoint address() const {
        return {setup_.address.empty() ? "127.0.0.1" : setup_.address, port_};
    }
    const ServerSetup& setup() const { return setup_; }
    const std::string& gameFolder() const { return gameFolder_; }
    // What its console printed so far.
    std::string console() const;
    // Runs console commands (through a cfg, since QuakeSpasm joins lines that arrive together).
    void runCommands(const std::vector<std::string>& commands);
    void stop();

  private:
    enum class Start { Up, PortTaken, Failed };

    std::vector<std::string> commandLine() const;
    std::string startupScript() const;
    Start startOnce();
    bool answersAsSetUp(const std::string& probeAddress) const;
    std::string everythingPrinted() const;

    ServerSetup setup_;
    std::unique_ptr<TempFolder> scratch_;
    std::string gameFolder_;
    uint16_t port_ = 0;
    int commandFiles_ = 0;
    std::unique_ptr<ChildProcess> engine_;
};

}  // namespace fd::test
