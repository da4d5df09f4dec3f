#include "lifecycle/Launcher.h"

#include "core/TextHelpers.h"
#include "launch/RunGame.h"
#include "plugins/PluginHandlers.h"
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

Launcher::Launcher(Services services, const DefaultPaths& paths)
    : services_(services), forms_(paths) {
    connectHandlers();
}

void Launcher::connectHandlers() {
    ConnectWindowHandlers(forms_, services_);
    ConnectSettingsDialog(forms_, services_);
    ConnectPluginHandlers(forms_, services_);
    forms_.Fragdeck.control("Runquake").onClick([this] { run(); });
    forms_.Fragdeck.control("M_Exit").onClick([this] { shutDown(); });
    forms_.Fragdeck.onUnload([this] { shutDown(); });
}

void Launcher::load() {
    forms_.Fragdeck.gctemp = 0;
    startUp();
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
    const std::string settingsPath = SettingsPath(main.Basedir, services_.files);
    if (services_.files.fileExists(settingsPath)) {
        LoadSettings(forms_, services_, settingsPath);
    } else {
        services_.dialogs.message(kFirstStartMessage);
        TakeSettingsSnapshot(forms_.Settings);
        main.disable();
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

void Launcher::shutDown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    for (FormModel* form : forms_.all()) {
        form->hide();
    }
    services_.quit.quit();
}

}  // namespace fd
