/*
 * Runs one editing session of the settings dialog: opening takes a snapshot, the edits go straight
 * into the controls, and then OK writes them to disk or Cancel puts the snapshot back. Both
 * endings go through backToMainWindow, which undoes the disabling done on opening. The bound
 * handlers keep a reference to forms, so forms has to outlive them.
 */
#include "store/SettingsDialog.h"

#include <string>

#include "store/ExecutableBrowse.h"
#include "store/GamesFile.h"
#include "store/SettingsFile.h"
#include "store/SettingsSnapshot.h"
#include "ui/FolderChooser.h"

namespace fd {

namespace {

void backToMainWindow(Forms& forms) {
    forms.Fragdeck.enable();
    forms.Fragdeck.show();
    // Once hidden, the dialog makes SettingInEffect answer from the controls again, so Cancel
    // restores them before it comes here.
    forms.Settings.hide();
}

}  // namespace

void OpenSettingsDialog(Forms& forms) {
    // Comes before show, because SettingInEffect would otherwise answer from an older snapshot
    // while the dialog is visible.
    TakeSettingsSnapshot(forms.Settings);
    forms.Fragdeck.disable();
    forms.Settings.show();
}

void ConfirmSettingsDialog(Forms& forms, Services& services) {
    backToMainWindow(forms);
    // This is the folder as just edited, so a newly chosen one already receives this save.
    const std::string folder = forms.Settings.control("fd_cfgs").text();
    // One message is enough when the folder takes no file.
    if (SaveSettings(forms, services, SettingsPath(folder, services.files))) {
        SaveGameFolders(forms, services, GamesPath(folder, services.files));
    }
}

void CancelSettingsDialog(Forms& forms) {
    RestoreSettingsSnapshot(forms.Settings);
    backToMainWindow(forms);
}

void FollowCommandlineChoice(SettingsForm& settings) {
    settings.control("commandfile").setEnabled(settings.control("commandline").value() == 1);
}

void ConnectSettingsDialog(Forms& forms, Services& services) {
    // Services is a bundle of references: a copy keeps working after the caller's goes.
    SettingsForm& s = forms.Settings;
    forms.Fragdeck.control("M_Settings").onClick([&forms] { OpenSettingsDialog(forms); });
    // The handler needs mutable to pass its own copy of services on as a non-const reference.
    s.control("Command4").onClick([&forms, services]() mutable {
        ConfirmSettingsDialog(forms, services);
    });
    s.control("cancel").onClick([&forms] { CancelSettingsDialog(forms); });
    s.control("commandline").onClick([&s] { FollowCommandlineChoice(s); });
    s.control("Command1").onClick([&forms, services]() mutable {
        BrowseGameExecutable(forms, services, GameExecutable::Quake);
    });
    s.control("Command3").onClick([&forms, services]() mutable {
        BrowseGameExecutable(forms, services, GameExecutable::Quake2);
    });
    s.control("Command2").onClick([&forms, services]() mutable {
        OpenChooserForConfigFolder(forms, services);
    });
    s.control("Command5").onClick([&forms, services]() mutable {
        OpenChooserForGameFolder(forms, services, false);
    });
    s.control("Command6").onClick([&forms, services]() mutable {
        OpenChooserForGameFolder(forms, services, true);
    });
}

}  // namespace fd
