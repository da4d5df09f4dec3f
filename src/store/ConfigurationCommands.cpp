#include "store/ConfigurationCommands.h"

#include <string>
#include <utility>

#include "core/TextHelpers.h"
#include "store/ConfigurationFile.h"
#include "store/DefaultSave.h"

namespace fd {

namespace {

const char* const kInvalidPaths = "You have to set valid paths in the settings menu first.";

FileDialogRequest configurationDialog(FileDialogMode mode, const std::string& folder) {
    FileDialogRequest request;
    request.mode = mode;
    request.initialDirectory = folder;
    request.defaultExtension = "*.fdc";
    request.filter = "Fragdeck configurations (*.fdc)|*.fdc|";
    return request;
}

// The configuration folder when it exists, its drive made current; else the message.
bool configurationFolderReady(const std::string& folder, Services& services) {
    services.files.setCurrentDrive(folder);
    if (services.files.directoryExists(folder)) {
        return true;
    }
    services.dialogs.message(kInvalidPaths);
    return false;
}

const std::string& configurationFolder(Forms& forms) {
    return forms.Settings.control("fd_cfgs").text();
}

}  // namespace

void SaveConfigurationAs(Forms& forms, Services& services) {
    const std::string folder = configurationFolder(forms);
    FileDialogRequest request = configurationDialog(FileDialogMode::Save, folder);
    request.title = "Save Fragdeck configuration";
    request.fileName = "Untitled.fdc";
    if (!configurationFolderReady(folder, services)) {
        return;
    }
    const auto chosen = services.dialogs.chooseFile(request);
    if (chosen && !chosen->empty()) {
        SaveConfiguration(forms, services, *chosen);
    }
}

void LoadChosenConfiguration(Forms& forms, Services& services) {
    const std::string folder = configurationFolder(forms);
    if (!configurationFolderReady(folder, services)) {
        return;
    }
    FileDialogRequest request = configurationDialog(FileDialogMode::Open, folder);
    request.title = "Load Fragdeck configuration";
    const auto chosen = services.dialogs.chooseFile(request);
    if (chosen && !chosen->empty()) {
        LoadConfiguration(forms, services, *chosen);
    }
}

void SetAsDefaultConfiguration(Forms& forms, Services& services) {
    SaveDefaultAndLists(forms, services, configurationFolder(forms));
}

void DeleteDefaultConfiguration(Forms& forms, Services& services,
                                const std::function<void()>& shutDown) {
    const std::string& basedir = forms.Fragdeck.Basedir;
    const std::string path = DefaultConfigurationPath(basedir, services.files);
    if (services.files.deleteFile(path) == DeleteResult::Missing) {
        services.dialogs.message("Fragdeck default configuration was not found.");
        return;
    }
    // The new instance must not find this run's state written back.
    const int16_t saveWas = forms.Settings.control("save").value();
    forms.Settings.control("save").setValue(0);
    const StartResult restart = services.processes.restartSelf(basedir);
    if (!restart.started) {
        // This run goes on, so its end writes the default again, as it would have.
        forms.Settings.control("save").setValue(saveWas);
        services.dialogs.message("Could not start Fragdeck again: " + restart.error +
                                 ". The default configuration is deleted; it is written again "
                                 "when Fragdeck ends unless Save all settings on exit is "
                                 "unchecked.");
        return;
    }
    shutDown();
}

void ConnectConfigurationCommands(Forms& forms, Services& services,
                                  std::function<void()> shutDown) {
    // Services is a bundle of references: a copy keeps working after the caller's goes.
    MainForm& main = forms.Fragdeck;
    main.control("M_Save").onClick(
        [&forms, services]() mutable { SaveConfigurationAs(forms, services); });
    main.control("M_Load").onClick(
        [&forms, services]() mutable { LoadChosenConfiguration(forms, services); });
    main.control("M_Default").onClick([&forms, services]() mutable {
        SetAsDefaultConfiguration(forms, services);
    });
    main.control("M_Delete").onClick([&forms, services, shutDown = std::move(shutDown)]() mutable {
        DeleteDefaultConfiguration(forms, services, shutDown);
    });
}

}  // namespace fd
