/*
 * Turns the command line into one of three outcomes: a run request, a server command, or neither,
 * with an exit status for the caller to return. The options are declared and parsed in one go;
 * then help and version are answered, combinations are checked, and the two server modes return
 * before a launch request is put together. Later steps rely on the checks before them, so their
 * order matters. Refusals go through the dialogs, while help and version text goes to the given
 * stream.
 */
#include "run/RunOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <vector>

namespace fd {

namespace {

// encodeName gives the bytes the platform uses for file names, so the result can serve as a path.
std::string fromQt(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

// A bare name such as "duel" passes unchanged, while "./duel.fdc" given in /games becomes
// "/games/duel.fdc". Left relative, that path would mean another file once the current directory
// changes.
std::string configurationArgument(const QString& argument) {
    if (!argument.contains(QLatin1Char('/'))) {
        return fromQt(argument);
    }
    return fromQt(QFileInfo(argument).absoluteFilePath());
}

// Neither a request nor a server command is set, so the caller ends with kCannotRun.
RunOptions refuse(Dialogs& dialogs, const QString& why) {
    dialogs.message(fromQt(why) + "\nTry \"fragdeck-run --help\".");
    return {std::nullopt, kCannotRun, std::nullopt};
}

// --servers with its game and the sources asked; none asked means every source.
RunOptions readServers(const QCommandLineParser& parser, const QStringList& positional,
                       const QCommandLineOption& game,
                       const std::vector<const QCommandLineOption*>& sources, Dialogs& dialogs) {
    if (!positional.isEmpty()) {
        return refuse(dialogs, QStringLiteral("--servers takes no configuration."));
    }
    ServerCommand command;
    if (parser.isSet(game)) {
        const QString number = parser.value(game);
        // Compared as text, so "01", "3" and an empty value are all refused. Without --game the
        // request keeps its default game.
        if (number != QLatin1String("1") && number != QLatin1String("2")) {
            return refuse(dialogs, QStringLiteral("--game is 1 (Quake) or 2 (Quake II)."));
        }
        command.request.game =
            number == QLatin1String("1") ? ServerGame::Quake : ServerGame::Quake2;
    }
    // In the order of the sources list the caller passes: lan, masters, favourites. The two are
    // matched by index, so a new source must go into both at the same place.
    const ServerSources bits[] = {kLanSource, kInternetSource, kFavouritesSource};
    ServerSources asked = 0;
    for (size_t i = 0; i < sources.size(); ++i) {
        if (parser.isSet(*sources[i])) {
            asked |= bits[i];
        }
    }
    command.request.sources = asked == 0 ? kAllSources : asked;
    return {std::nullopt, kLaunched, command};
}

}  // namespace

RunOptions ReadRunOptions(const QStringList& arguments, std::ostream& out, Dialogs& dialogs) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Starts a saved Fragdeck configuration as the Run button would, without the window."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption print(QStringLiteral("print"),
                                   QStringLiteral("Print the arguments the game would get and the "
                                                  "start-up script; write and start nothing."));
    const QCommandLineOption desktopEntry(
        QStringLiteral("desktop-entry"),
        QStringLiteral("Print a desktop entry that runs this configuration, to save as a "
                       "shortcut."));
    const QCommandLineOption maps(
        QStringLiteral("maps"),
        QStringLiteral("Print the maps of the configuration's game, one a line: name, title and "
                       "the pack or file it lives in, separated by tabs; start nothing."));
    const QCommandLineOption servers(
        QStringLiteral("servers"),
        QStringLiteral("Refresh the server list and print one server a line: address, kind, "
                       "name, map, players/max, bots, ping ms, modification and state, separated "
                       "by tabs; least ping first. Without a source option, every source."));
    const QCommandLineOption game(QStringLiteral("game"),
                                  QStringLiteral("With --servers: the servers of game 1 (Quake) "
                                                 "or 2 (Quake II) only."),
                                  QStringLiteral("1|2"));
    const QCommandLineOption lan(QStringLiteral("lan"),
                                 QStringLiteral("With --servers: search the local network."));
    const QCommandLineOption masters(
        QStringLiteral("masters"),
        QStringLiteral("With --servers: ask the masters of MASTERS.DEF."));
    const QCommandLineOption favourites(
        QStringLiteral("favourites"),
        QStringLiteral("With --servers: ask the servers of FAVOURITES.DEF."));
    const QCommandLineOption query(
        QStringLiteral("query"),
        QStringLiteral("Ask the servers at the addresses given (host or host:port; without a "
                       "port, 26000 and 27910) and print each one's whole reply."));
    parser.addOption(print);
    parser.addOption(desktopEntry);
    parser.addOption(maps);
    for (const QCommandLineOption* option :
         {&servers, &game, &lan, &masters, &favourites, &query}) {
        parser.addOption(*option);
    }
    parser.addPositionalArgument(
        QStringLiteral("configuration"),
        QStringLiteral("A configuration file, or the name of one in the configuration folder "
                       "(\".fdc\" added when it has no extension). - or none: the default "
                       "configuration alone."),
        QStringLiteral("[configuration]"));

    // parse() reports an error and returns; process() would print it and end the program itself,
    // and would answer --help and --version on its own.
    if (!parser.parse(arguments)) {
        return refuse(dialogs, parser.errorText());
    }
    // Answered before the combinations are checked, so --help works even beside options that
    // exclude each other. The empty result keeps kLaunched as its exit status.
    if (parser.isSet(help)) {
        out << fromQt(parser.helpText());
        return {};
    }
    if (parser.isSet(version)) {
        out << fromQt(QCoreApplication::applicationName() + QLatin1Char(' ') +
                      QCoreApplication::applicationVersion())
            << '\n';
        return {};
    }
    const QStringList positional = parser.positionalArguments();
    const bool serverSource = parser.isSet(game) || parser.isSet(lan) || parser.isSet(masters) ||
                              parser.isSet(favourites);
    // Each option set counts as 1, so a sum above 1 means that modes were combined.
    const int launchModes =
        int(parser.isSet(print)) + int(parser.isSet(desktopEntry)) + int(parser.isSet(maps));
    const int serverModes = int(parser.isSet(servers)) + int(parser.isSet(query));
    // --servers with --print gives 1 + 1, and --servers with --query gives 0 + 2; both are refused
    // here. --print with --maps has no server mode and is left to the next check.
    if (serverModes > 0 && launchModes + serverModes > 1) {
        return refuse(dialogs, QStringLiteral("--servers and --query exclude each other and "
                                              "--print, --desktop-entry and --maps."));
    }
    if (launchModes > 1) {
        return refuse(dialogs,
                      QStringLiteral("--print, --desktop-entry and --maps exclude each other."));
    }
    // Also catches a source option beside --query or with no mode at all, where it would have no
    // effect.
    if (serverSource && !parser.isSet(servers)) {
        return refuse(dialogs, QStringLiteral(
                                   "--game, --lan, --masters and --favourites go with --servers."));
    }
    if (parser.isSet(servers)) {
        return readServers(parser, positional, game, {&lan, &masters, &favourites}, dialogs);
    }
    if (parser.isSet(query)) {
        if (positional.isEmpty()) {
            return refuse(dialogs, QStringLiteral("--query needs at least one address."));
        }
        // The addresses go on as typed; splitting off a port is left to QueryServers.
        ServerCommand command{true, {}};
        for (const QString& address : positional) {
            command.request.addresses.push_back(fromQt(address));
        }
        return {std::nullopt, kLaunched, command};
    }
    // The server modes have returned by now, so this limit does not touch --query, which takes
    // several addresses.
    if (positional.size() > 1) {
        return refuse(dialogs, QStringLiteral("Give one configuration at most."));
    }
    RunRequest request;
    // At most one of the three is set by now, so the order of these tests decides nothing; with
    // none set it is a real launch.
    request.mode = parser.isSet(print)          ? RunMode::Print
                   : parser.isSet(desktopEntry) ? RunMode::DesktopEntry
                   : parser.isSet(maps)         ? RunMode::Maps
                                                : RunMode::Launch;
    // Without an argument the request keeps the configuration value it was made with.
    if (!positional.isEmpty()) {
        request.configuration = configurationArgument(positional.front());
    }
    // The exit status goes unread here: main looks at it when both the request and the server
    // command are empty.
    return {request, kLaunched, std::nullopt};
}

}  // namespace fd
