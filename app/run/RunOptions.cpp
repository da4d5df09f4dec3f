#include "run/RunOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace fd {

namespace {

std::string fromQt(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

std::string configurationArgument(const QString& argument) {
    if (!argument.contains(QLatin1Char('/'))) {
        return fromQt(argument);
    }
    return fromQt(QFileInfo(argument).absoluteFilePath());
}

RunOptions refuse(Dialogs& dialogs, const QString& why) {
    dialogs.message(fromQt(why) + "\nTry \"fragdeck-run --help\".");
    return {std::nullopt, kCannotRun};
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
    parser.addOption(print);
    parser.addOption(desktopEntry);
    parser.addOption(maps);
    parser.addPositionalArgument(
        QStringLiteral("configuration"),
        QStringLiteral("A configuration file, or the name of one in the configuration folder "
                       "(\".fdc\" added when it has no extension). - or none: the default "
                       "configuration alone."),
        QStringLiteral("[configuration]"));

    if (!parser.parse(arguments)) {
        return refuse(dialogs, parser.errorText());
    }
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
    if (positional.size() > 1) {
        return refuse(dialogs, QStringLiteral("Give one configuration at most."));
    }
    if (int(parser.isSet(print)) + int(parser.isSet(desktopEntry)) + int(parser.isSet(maps)) > 1) {
        return refuse(dialogs,
                      QStringLiteral("--print, --desktop-entry and --maps exclude each other."));
    }
    RunRequest request;
    request.mode = parser.isSet(print)          ? RunMode::Print
                   : parser.isSet(desktopEntry) ? RunMode::DesktopEntry
                   : parser.isSet(maps)         ? RunMode::Maps
                                                : RunMode::Launch;
    if (!positional.isEmpty()) {
        request.configuration = configurationArgument(positional.front());
    }
    return {request, kLaunched};
}

}  // namespace fd
