/*
 * Starts a real DarkPlaces or QuakeSpasm dedicated server for a test and keeps it until it is
 * stopped. The constructor checks the setup, lays out a temporary game folder with a start-up
 * script, and launches the engine, trying again on another port if the first was taken. It returns
 * only after a query has been answered with the expected values, so callers can send their own at
 * once. Later commands reach the engine through script files named on its standard input. What it
 * prints goes to files in the temporary folder, which are read both for tests and for spotting a
 * failed start.
 */
#include "engines/RunningServer.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "engines/ChildProcess.h"
#include "engines/InfoText.h"
#include "support/DirectFiles.h"
#include "support/TempFolder.h"

namespace fd::test {

namespace {

const char kStartupScript[] = "fixture-server.cfg";
constexpr size_t kMostBots = 4;
// Each attempt picks a new port, and only a taken port leads to another attempt.
constexpr int kStartAttempts = 3;
constexpr auto kProbeTimeout = std::chrono::milliseconds(250);

const std::string kDarkPlacesPrefix("\xFF\xFF\xFF\xFF", 4);
// The third and fourth bytes hold the length of the whole packet, 0x000C for 12. The explicit size
// keeps the NUL bytes inside the string.
const std::string kServerInfoRequest("\x80\x00\x00\x0C\x02QUAKE\x00\x03", 12);

// A loopback address of its own for each probe: DarkPlaces answers one query a second per
// address, and 127.0.0.1 stays the test's.
std::string nextProbeAddress() {
    static std::atomic<unsigned> probes{0};
    const unsigned n = probes++;
    return "127.1." + std::to_string((n / 254) % 256) + "." + std::to_string(n % 254 + 1);
}

// The NUL-ended texts of a CCREP_SERVER_INFO after its address: hostname, then map.
std::vector<std::string> serverInfoTexts(const std::string& reply) {
    std::vector<std::string> texts;
    if (reply.size() < 5 || static_cast<unsigned char>(reply[4]) != 0x83) {
        return texts;
    }
    size_t at = 5;
    // Up to three texts are read, and the first, the address, is dropped afterwards. A reply cut
    // short gives fewer than two, which the caller takes as no match.
    while (texts.size() < 3) {
        const size_t end = reply.find('\0', at);
        if (end == std::string::npos) {
            break;
        }
        texts.push_back(reply.substr(at, end - at));
        at = end + 1;
    }
    if (!texts.empty()) {
        texts.erase(texts.begin());
    }
    return texts;
}

// These texts go between double quotes in the start-up script. A quote would end the text early,
// and a line break would start another console command.
void refuseText(const std::string& what, const std::string& text) {
    if (text.find_first_of("\"\r\n") != std::string::npos) {
        throw std::invalid_argument(what + " holds a double quote or a line break: " + text);
    }
}

bool portTakenIn(const std::string& console) {
    return console.find("Server failed to open socket") != std::string::npos ||
           console.find("Address already in use") != std::string::npos;
}

}  // namespace

RunningServer::RunningServer(ServerSetup setup) : setup_(std::move(setup)) {
    refuseText("The hostname", setup_.hostname);
    refuseText("The map", setup_.map);
    for (const Bot& bot : setup_.bots) {
        refuseText("A bot's name", bot.name);
    }
    if (!setup_.bots.empty() &&
        (setup_.engine != Engine::DarkPlaces || setup_.bots.size() > kMostBots)) {
        throw std::invalid_argument("Bots need DarkPlaces, and at most 4 of them");
    }
    if (!setup_.address.empty() && setup_.engine != Engine::DarkPlaces) {
        throw std::invalid_argument("A server bound to one address needs DarkPlaces");
    }
    // The map to be loaded must be among those laid out in the game folder, and is added just once
    // if the setup already names it.
    if (std::find(setup_.game.maps.begin(), setup_.game.maps.end(), setup_.map) ==
        setup_.game.maps.end()) {
        setup_.game.maps.push_back(setup_.map);
    }
    scratch_ = std::make_unique<TempFolder>();
    gameFolder_ = scratch_->at("game");
    LayOutGameFolder(gameFolder_, setup_.game);
    // The script goes into the id1 folder, so the layout has to come first.
    PutFile(gameFolder_ + "/id1/" + kStartupScript, startupScript());
    // Starting from PortTaken lets the loop make its first attempt.
    Start outcome = Start::PortTaken;
    for (int attempt = 0; attempt < kStartAttempts && outcome == Start::PortTaken; ++attempt) {
        outcome = startOnce();
    }
    if (outcome == Start::Up) {
        return;
    }
    // The destructor does not run when a constructor throws, so the engine is stopped here. That
    // also comes before its output is read for the message.
    stop();
    throw std::runtime_error(EngineName(setup_.engine) + " server did not come up on port " +
                             std::to_string(port_) + "; it printed:\n" + everythingPrinted());
}

RunningServer::~RunningServer() {
    stop();
}

pid_t RunningServer::pid() const {
    return engine_ ? engine_->pid() : -1;
}

std::vector<std::string> RunningServer::commandLine() const {
    std::vector<std::string> arguments;
    if (setup_.engine == Engine::QuakeSpasm) {
        arguments = {"-dedicated", std::to_string(setup_.maxPlayers),
                     "-basedir",   gameFolder_,
                     "-port",      std::to_string(port_),
                     "-condebug"};
    } else {
        arguments = {"-basedir", gameFolder_, "-port", std::to_string(port_), "+sv_public", "0"};
        if (setup_.quakeProtocol) {
            arguments.insert(arguments.end(), {"+sv_protocolname", "QUAKE"});
        }
        if (!setup_.address.empty()) {
            arguments.insert(arguments.end(), {"+net_address", setup_.address});
        }
    }
    // The setup's own arguments follow the defaults, so +sv_public 1 comes after +sv_public 0. The
    // script that loads the map is last.
    arguments.insert(arguments.end(), setup_.arguments.begin(), setup_.arguments.end());
    arguments.insert(arguments.end(), {"+exec", kStartupScript});
    return arguments;
}

std::string RunningServer::startupScript() const {
    std::string script = "hostname \"" + setup_.hostname + "\"\n";
    if (setup_.engine == Engine::DarkPlaces) {
        script += "maxplayers " + std::to_string(setup_.maxPlayers) + "\n";
        // Even with sv_public 1 a test server heartbeats to no master on the internet.
        script += "sv_masterextra1 \"\"\nsv_masterextra2 \"\"\nsv_masterextra3 \"\"\n";
    }
    if (!setup_.bots.empty()) {
        script += "set fixture_bots 1\n";
    }
    for (size_t i = 0; i < setup_.bots.size(); ++i) {
        // Bots are numbered from 1: a first bot "Test Bot" with 7 frags sets fixture_bot1 to the
        // name and fixture_bot1_frags to 7.
        const std::string cvar = "fixture_bot" + std::to_string(i + 1);
        script += "set " + cvar + " \"" + setup_.bots[i].name + "\"\n";
        script += "set " + cvar + "_frags " + std::to_string(setup_.bots[i].frags) + "\n";
    }
    for (const std::string& line : setup_.settings) {
        script += line + "\n";
    }
    // The map command closes the script, so the hostname, player limit, bots and settings are in
    // place when the map loads.
    return script + "map \"" + setup_.map + "\"\n";
}

RunningServer::Start RunningServer::startOnce() {
    // The engine of a failed attempt goes before its port and files are replaced. The port must be
    // chosen before commandLine() is called, which reads port_.
    engine_.reset();
    port_ = FreeUdpPort();
    ChildSetup child;
    child.program = EnginePath(setup_.engine);
    child.arguments = commandLine();
    child.workingFolder = gameFolder_;
    child.home = scratch_->at("home");
    child.outputFile = scratch_->at("output.txt");
    // Emptied so that a port error logged by an earlier attempt is not taken for one from this
    // attempt.
    PutFile(gameFolder_ + "/qconsole.log", "");
    std::filesystem::create_directories(child.home);
    engine_ = std::make_unique<ChildProcess>(child);

    const auto deadline = std::chrono::steady_clock::now() + setup_.startTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (answersAsSetUp(nextProbeAddress())) {
            return Start::Up;
        }
        // Read before the output on purpose. If the engine had already ended, its last words are
        // in the files by now, so a port error printed just before exit still counts as PortTaken
        // and not as Failed.
        const bool ended = !engine_->running();
        if (portTakenIn(everythingPrinted())) {
            engine_->stop();
            return Start::PortTaken;
        }
        if (ended) {
            return Start::Failed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return Start::Failed;
}

// Comparing the hostname and map, not just waiting for a reply, rules out a server that has not
// loaded its map yet or a differently named one on the same port. On DarkPlaces the bot count must
// match too, so the bots have joined by the time the constructor returns.
bool RunningServer::answersAsSetUp(const std::string& probeAddress) const {
    if (setup_.engine == Engine::QuakeSpasm) {
        const auto reply = AskOnce(address(), kServerInfoRequest, kProbeTimeout, probeAddress);
        const auto texts = reply ? serverInfoTexts(*reply) : std::vector<std::string>();
        return texts.size() == 2 && texts[0] == setup_.hostname && texts[1] == setup_.map;
    }
    const auto reply =
        AskOnce(address(), kDarkPlacesPrefix + "getinfo fixture", kProbeTimeout, probeAddress);
    return reply && InfoValue(*reply, "hostname") == setup_.hostname &&
           InfoValue(*reply, "mapname") == setup_.map &&
           InfoValue(*reply, "bots") == std::to_string(setup_.bots.size());
}

std::string RunningServer::console() const {
    return ReadWhole(setup_.engine == Engine::QuakeSpasm ? gameFolder_ + "/qconsole.log"
                                                         : scratch_->at("output.txt"));
}

std::string RunningServer::everythingPrinted() const {
    const std::string output = ReadWhole(scratch_->at("output.txt"));
    return setup_.engine == Engine::QuakeSpasm ? console() + "\n" + output : output;
}

void RunningServer::runCommands(const std::vector<std::string>& commands) {
    // Each call gets a file name of its own, so a script the engine has yet to read is not
    // overwritten by the next call.
    const std::string name = "fixture-commands-" + std::to_string(++commandFiles_) + ".cfg";
    std::string script;
    for (const std::string& command : commands) {
        script += command + "\n";
    }
    PutFile(gameFolder_ + "/id1/" + name, script);
    // Returning means the exec line was written, not that the commands have run, so callers must
    // wait for their effect. The semicolon ends the command even if the next line is joined to it.
    if (!engine_ || !engine_->writeInput("exec " + name + ";\n")) {
        throw std::runtime_error("the server no longer reads its console");
    }
}

void RunningServer::stop() {
    // engine_ stays set after stopping, and the printed output can still be read because the
    // temporary folder remains.
    if (engine_) {
        engine_->stop();
    }
}

}  // namespace fd::test
