#include "ui/FolderChooser.h"

#include "core/TextHelpers.h"
#include "ui/FolderList.h"
#include "ui/GameFolders.h"

namespace fd {

namespace {

// The list's open folder is its text; the entries, the drive list and the text field follow.
void ShowOpenFolder(FormModel& chooser, const FileSystem& files) {
    ControlModel& list = chooser.control("cd_dirlist");
    list.setList(FolderEntries(list.text(), files));
    chooser.control("cd_drivelist").setText(DriveOf(list.text(), files));
    chooser.control("cd_Dirtext").setText(list.text());
}

// The folder list's change: the player opened an entry, or code opened a folder.
void FollowFolderList(FormModel& chooser, const FileSystem& files) {
    ControlModel& list = chooser.control("cd_dirlist");
    const std::string open = NearestFolder(list.text(), files);
    if (open != list.text()) {
        list.setText(open);
        return;
    }
    ShowOpenFolder(chooser, files);
}

void ShowChooser(FormModel& chooser, const FileSystem& files, const char* mode) {
    ControlModel& drives = chooser.control("cd_drivelist");
    drives.setList(files.drives());
    drives.setText(DriveOf(chooser.control("cd_dirlist").text(), files));
    chooser.setTag(mode);
    chooser.show();
}

void BackToOpener(Forms& forms) {
    if (forms.Settings.visible()) {
        forms.Settings.enable();
    } else {
        forms.Fragdeck.enable();
    }
    forms.choosedir.hide();
}

}  // namespace

void OpenFolder(FormModel& chooser, const std::string& folder, const FileSystem& files) {
    ControlModel& list = chooser.control("cd_dirlist");
    const std::string open = NearestFolder(folder, files);
    if (list.text() != open) {
        list.setText(open);
    } else {
        ShowOpenFolder(chooser, files);
    }
}

void OpenChosenDrive(FormModel& chooser, const FileSystem& files) {
    ControlModel& drives = chooser.control("cd_drivelist");
    const std::string shown = DriveOf(chooser.control("cd_dirlist").text(), files);
    const std::string drive = drives.text();
    if (drive == shown) {
        return;
    }
    if (!files.directoryExists(drive)) {
        drives.setText(shown);
        return;
    }
    OpenFolder(chooser, drive, files);
}

void OpenChooserForModification(Forms& forms, Services& services) {
    FileSystem& files = services.files;
    const GameLocation game = SelectedGame(forms, files);
    EnterGameDrive(game, files);
    const std::string refusal = GameFolderRefusal(game, forms.Fragdeck.GAME == 2, files);
    if (refusal.empty()) {
        files.setCurrentDirectory(game.folder);
    } else {
        services.dialogs.message(refusal);
    }
    FormModel& chooser = forms.choosedir;
    const std::string current = files.currentDirectory();
    chooser.control("cd_Dirtext").setText(current);
    OpenFolder(chooser, current, files);
    forms.Fragdeck.disable();
    ShowChooser(chooser, files, kChooseModification);
}

void OpenChooserForConfigFolder(Forms& forms, Services& services) {
    const FileSystem& files = services.files;
    forms.Fragdeck.disable();
    forms.Settings.disable();
    FormModel& chooser = forms.choosedir;
    const std::string current = files.currentDirectory();
    chooser.control("cd_Dirtext").setText(current);
    // Until its first use the list shows nothing yet; it starts where the program is.
    if (chooser.control("cd_dirlist").list().empty()) {
        OpenFolder(chooser, current, files);
    }
    ShowChooser(chooser, files, kChooseConfigFolder);
}

void ConfirmChooser(Forms& forms, Services& services) {
    FileSystem& files = services.files;
    const GameLocation game = SelectedGame(forms, files);
    EnterGameDrive(game, files);
    // Checked in both modes: the configuration folder, too, needs a valid game path.
    const std::string refusal = GameFolderRefusal(game, forms.Fragdeck.GAME == 2, files);
    if (!refusal.empty()) {
        services.dialogs.message(refusal);
        return;
    }
    const std::string& gameFolder = game.folder;
    files.setCurrentDirectory(gameFolder);
    FormModel& chooser = forms.choosedir;
    const std::string chosen = chooser.control("cd_Dirtext").text();
    if (HoldsLineBreak(chosen)) {
        services.dialogs.message("You have to choose a folder whose name holds no line break.");
        return;
    }
    if (chooser.tag() == kChooseModification) {
        if (!StartsWithPath(files, chosen, gameFolder)) {
            services.dialogs.message(forms.Fragdeck.GAME == 2
                                         ? "You have to choose a folder in your Quake2 folder "
                                           "as modification."
                                         : "You have to choose a folder in your Quake folder as "
                                           "modification.");
            return;
        }
        const std::string modification = chosen.substr(gameFolder.size());
        forms.Fragdeck.control("mod").setText(modification.empty() ? kNone : modification);
    } else if (chooser.tag() == kChooseConfigFolder && !chosen.empty()) {
        forms.Settings.control("fd_cfgs").setText(chosen);
    }
    BackToOpener(forms);
}

void CancelChooser(Forms& forms) {
    BackToOpener(forms);
}

void ConnectFolderChooser(Forms& forms, Services& services) {
    // Services is a bundle of references: a copy keeps working after the caller's goes.
    FormModel& chooser = forms.choosedir;
    forms.Fragdeck.control("Command2").onClick([&forms, services]() mutable {
        OpenChooserForModification(forms, services);
    });
    ControlModel& list = chooser.control("cd_dirlist");
    list.onChange([&chooser, &files = services.files](Property p) {
        if (p == Property::Text) {
            FollowFolderList(chooser, files);
        }
    });
    list.onClick([&chooser, &list] { chooser.control("cd_Dirtext").setText(list.text()); });
    chooser.control("cd_drivelist").onChange([&chooser, &files = services.files](Property p) {
        if (p == Property::Text) {
            OpenChosenDrive(chooser, files);
        }
    });
    chooser.control("cd_OK").onClick(
        [&forms, services]() mutable { ConfirmChooser(forms, services); });
    chooser.control("cd_cancel").onClick([&forms] { CancelChooser(forms); });
}

}  // namespace fd
