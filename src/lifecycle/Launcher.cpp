#include "lifecycle/Launcher.h"

#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "launch/RunGame.h"
#include "maps/RandomMap.h"
#include "plugins/PluginHandlers.h"
#include "store/ConfigurationCommands.h"
#include "store/ConfigurationFile.h"
#include "store/DefaultSave.h"
#include "store/FindGames.h"
#include "store/GamesFile.h"
#include "store/HistoryFiles.h"
#include "store/SettingsDialog.h"
#include "store/SettingsFile.h"
#include "store/SettingsSnapshot.h"
#include "ui/Splash.h"
#include "ui/WindowHandlers.h"

namespace fd {

namespace {
constexpr int kSplashMilliseconds = 2000;
constexpr const char* kFirstStartMessage =
    "This is mostlikely the first time you started Fragdeck.\r\n"
    "Please set your Quake, Quake2 and Fragdeck path.";
}  // namespace

Launcher::Launcher(Services services, const DefaultPaths& paths, std::ostream& unattendedMessages)
    : unattendedMessages_(unattendedMessages),
      dialogs_(services.dialogs, unattendedMessages),
      services_{services.files,  services.processes, services.secrets,  services.random, dialogs_,
                services.timers, services.quit,      services.pictures, services.work},
      forms_(paths),
      searchPlaces_(paths.searchPlaces) {
    connectHandlers();
}

void Launcher::connectHandlers() {
    ConnectWindowHandlers(forms_, services_);
    ConnectSettingsDialog(forms_, services_);
    ConnectFindButton(forms_, services_, searchPlaces_);
    ConnectPluginHandlers(forms_, services_);
    ConnectConfigurationCommands(forms_, services_, [this] { shutDown(); });
    ConnectRandomMap(forms_, services_, maps_);
    forms_.Fragdeck.control("Runquake").onClick([this] { run(); });
    forms_.Fragdeck.control("M_Exit").onClick([this] { shutDown(); });
    // The close box of a window that waits for one of its dialogs does nothing, as that
    // window answers nothing else meanwhile.
    forms_.Fragdeck.onUnload([this] {
        if (forms_.Fragdeck.enabled()) {
            shutDown();
        }
    });
}

void Launcher::load() {
    // A signal answered while a message was up before the load, or during one of start-up's
    // own, has already ended the program.
    if (shutDown_) {
        return;
    }
    forms_.Fragdeck.gctemp = 0;
    startUp();
    if (shutDown_) {
        return;
    }
    startedUp_ = true;
    if (forms_.Settings.control("Showsplash").value() == 1) {
        forms_.Fragdeck.hide();
        forms_.Splash.show();
        services_.timers.startOnce(kSplashMilliseconds,
                                   [this] { CloseSplash(forms_, services_.timers); });
    } else {
        forms_.Fragdeck.show();
    }
}

void Launcher::startUp() {
    MainForm& main = forms_.Fragdeck;
    main.Basedir = services_.files.currentDirectory();
    LoadHistoryLists(forms_, services_);
    const std::string defaultPath = DefaultConfigurationPath(main.Basedir, services_.files);
    if (services_.files.fileExists(defaultPath)) {
        LoadConfiguration(forms_, services_, defaultPath);
    }
    const std::string settingsPath = SettingsPath(main.Basedir, services_.files);
    // Settings that cannot be read are told, then asked for as at a first start.
    if (services_.files.fileExists(settingsPath) && LoadSettings(forms_, services_, settingsPath)) {
        // Settings from before game folders had none: each game's folder is its executable's.
        const std::string gamesPath = GamesPath(main.Basedir, services_.files);
        if (services_.files.fileExists(gamesPath)) {
            LoadGameFolders(forms_, services_, gamesPath);
        }
    } else {
        services_.dialogs.message(kFirstStartMessage);
        TakeSettingsSnapshot(forms_.Settings);
        main.disable();
        // After the snapshot: Cancel puts the defaults back and writes nothing.
        if (!shutDown_) {
            FindGamesForSettings(forms_, services_, searchPlaces_);
        }
    }
    if (main.GAME == 0) {
        main.GAME = 1;
    }
}

void Launcher::run() {
    if (RunGame(forms_, services_) && forms_.Settings.control("CloseFD").value() == 1) {
        shutDown();
    }
}

void Launcher::saveEndOfRun(Services& services) {
    if (!startedUp_ || ReadInt16(SettingInEffect(forms_.Settings, "save")) != 1) {
        return;
    }
    SaveDefaultAndLists(forms_, services, SettingInEffect(forms_.Settings, "fd_cfgs"));
}

void Launcher::shutDown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    maps_.stop();
    saveEndOfRun(services_);
    for (FormModel* form : forms_.all()) {
        form->hide();
    }
    services_.quit.quit();
    // A handler that goes on after its message box was closed by the quit must not open
    // another one that nobody will answer.
    dialogs_.setUnattended();
}

void Launcher::shutDownUnattended() {
    if (shutDown_) {
        // The end is under way and waits for its message's OK, which nobody may give.
        if (dialogs_.showing()) {
            dialogs_.setUnattended();
            services_.quit.quit();
        }
        return;
    }
    dialogs_.setUnattended();
    shutDown();
}

void Launcher::saveForSession() {
    if (shutDown_) {
        return;
    }
    WrittenDialogs written(dialogs_, unattendedMessages_);
    Services session{services_.files, services_.processes, services_.secrets, services_.random,
                     written,         services_.timers,    services_.quit,    services_.pictures,
                     services_.work};
    saveEndOfRun(session);
}

void Launcher::saveAsTheProcessEnds() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    maps_.stop();
    dialogs_.setWindowless();
    saveEndOfRun(services_);
}

}  // namespace fd
