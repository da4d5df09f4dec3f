/*
 * Runs one folder window for four purposes, with the mode in its Tag deciding what OK does with
 * the folder. The text of cd_dirlist is the open folder: a change to it goes through
 * FollowFolderList to ShowOpenFolder, which brings the drive list and cd_Dirtext along. The two
 * lists set each other, and comparisons in their handlers end the circle. OK reads cd_Dirtext,
 * stores the choice in the form that asked for it and returns there.
 */
#include "ui/FolderChooser.h"

#include <iterator>
#include <memory>
#include <vector>

#include "core/CommandLineWord.h"
#include "core/TextHelpers.h"
#include "ui/FolderList.h"
#include "ui/GameFolders.h"

namespace fd {

namespace {

// The list's open folder is its text; the drive list and the text field follow at once, and
// the folders above it. Its sub-folders are read in the background under the busy pointer,
// since a large or slow folder takes long, and join the list unless another folder was opened
// meanwhile; the chooser works on as they are read.
void ShowOpenFolder(FormModel& chooser, Services& services) {
    // The work below captures the file system, the dialogs and the list themselves rather than
    // services, so it does not depend on the caller's bundle staying alive.
    const FileSystem& files = services.files;
    ControlModel& list = chooser.control("cd_dirlist");
    const std::string open = list.text();
    // The chain of folders is shown at once and held in a shared pointer, so that it is still
    // there when the sub-folders arrive.
    auto entries = std::make_shared<std::vector<std::string>>(FolderChain(open, files.separator()));
    list.setList(*entries);
    chooser.control("cd_drivelist").setText(DriveOf(open, files));
    chooser.control("cd_Dirtext").setText(open);
    Dialogs& dialogs = services.dialogs;
    dialogs.beginBusy();
    auto children = std::make_shared<std::vector<std::string>>();
    // The first function fills only children and touches no control; the controls are left to the
    // second.
    services.work.run([children, open, &files] { *children = SubFolders(open, files); },
                      [children, entries, open, &list, &dialogs] {
                          // Ends the busy state before the test below, so that a dropped result
                          // does not leave the pointer busy.
                          dialogs.endBusy();
                          // If B is opened while A is still being read, A's result finds B here
                          // and is dropped. If A is opened twice, both results pass, but each
                          // fills its own entries, so no folder is listed double.
                          if (list.text() != open) {
                              return;
                          }
                          entries->insert(entries->end(),
                                          std::make_move_iterator(children->begin()),
                                          std::make_move_iterator(children->end()));
                          list.setList(*entries);
                      });
}

// The folder list's change: the player opened an entry, or code opened a folder.
void FollowFolderList(FormModel& chooser, Services& services) {
    ControlModel& list = chooser.control("cd_dirlist");
    const std::string open = NearestFolder(list.text(), services.files);
    if (open != list.text()) {
        // The change this raises comes back here with the corrected folder and shows it, hence the
        // return. This relies on NearestFolder giving back its own result unchanged.
        list.setText(open);
        return;
    }
    ShowOpenFolder(chooser, services);
}

void ShowChooser(FormModel& chooser, const FileSystem& files, const char* mode) {
    ControlModel& drives = chooser.control("cd_drivelist");
    drives.setList(files.drives());
    // This is the drive of the open folder, so OpenChosenDrive finds nothing to do if the call
    // raises a change.
    drives.setText(DriveOf(chooser.control("cd_dirlist").text(), files));
    chooser.setTag(mode);
    chooser.show();
}

void BackToOpener(Forms& forms) {
    // A visible settings dialog means the chooser was opened from there, and the main window has
    // to stay disabled until that dialog closes too.
    if (forms.Settings.visible()) {
        forms.Settings.enable();
    } else {
        forms.Fragdeck.enable();
    }
    forms.choosedir.hide();
}

// In a game folder mode OK takes the folder as chosen, without the other modes' check of the
// selected game's folder: the launch checks it. False in the other modes.
bool takeGameFolder(Forms& forms, Services& services) {
    FormModel& chooser = forms.choosedir;
    const bool quake = chooser.tag() == kChooseQuakeGameFolder;
    if (!quake && chooser.tag() != kChooseQuake2GameFolder) {
        return false;
    }
    const std::string chosen = chooser.control("cd_Dirtext").text();
    if (HoldsLineBreak(chosen)) {
        services.dialogs.message("You have to choose a folder whose name holds no line break.");
        // True means the mode was dealt with, not that the folder was taken: the chooser stays
        // open for another choice.
        return true;
    }
    // An empty field keeps the earlier setting and still closes the chooser.
    if (!chosen.empty()) {
        forms.Settings.control(quake ? "QuakeGameDir" : "Quake2GameDir").setText(chosen);
    }
    BackToOpener(forms);
    return true;
}

}  // namespace

void OpenFolder(FormModel& chooser, const std::string& folder, Services& services) {
    ControlModel& list = chooser.control("cd_dirlist");
    const std::string open = NearestFolder(folder, services.files);
    // Setting a new text shows the folder through the change handler. An equal text is not counted
    // on to raise a change, so the folder is then shown directly.
    if (list.text() != open) {
        list.setText(open);
    } else {
        ShowOpenFolder(chooser, services);
    }
}

void OpenChosenDrive(FormModel& chooser, Services& services) {
    const FileSystem& files = services.files;
    ControlModel& drives = chooser.control("cd_drivelist");
    const std::string shown = DriveOf(chooser.control("cd_dirlist").text(), files);
    const std::string drive = drives.text();
    // Also ends the round trip when ShowOpenFolder itself sets the drive list.
    if (drive == shown) {
        return;
    }
    if (!files.directoryExists(drive)) {
        // Puts the previous drive back; the change this raises stops at the comparison above.
        drives.setText(shown);
        return;
    }
    OpenFolder(chooser, drive, services);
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
    // Read only now, so it is the game's folder if that was accepted and otherwise the directory
    // in force, where the chooser opens all the same.
    const std::string current = files.currentDirectory();
    chooser.control("cd_Dirtext").setText(current);
    OpenFolder(chooser, current, services);
    forms.Fragdeck.disable();
    ShowChooser(chooser, files, kChooseModification);
}

void OpenChooserForConfigFolder(Forms& forms, Services& services) {
    const FileSystem& files = services.files;
    forms.Fragdeck.disable();
    forms.Settings.disable();
    FormModel& chooser = forms.choosedir;
    const std::string current = files.currentDirectory();
    // OK reads this field, so confirming at once takes the current directory, even if the list
    // still shows the folder from an earlier use.
    chooser.control("cd_Dirtext").setText(current);
    // Until its first use the list shows nothing yet; it starts where the program is.
    if (chooser.control("cd_dirlist").list().empty()) {
        OpenFolder(chooser, current, services);
    }
    ShowChooser(chooser, files, kChooseConfigFolder);
}

void OpenChooserForGameFolder(Forms& forms, Services& services, bool quake2) {
    const FileSystem& files = services.files;
    forms.Fragdeck.disable();
    forms.Settings.disable();
    const GameLocation game = LocateGame(forms.Settings, quake2, files.separator());
    std::string start = files.currentDirectory();
    // The last folder that exists wins: the game's folder before the executable's, and the current
    // directory when neither is there.
    for (const std::string& folder : {DirPart(game.executable, files.separator()), game.folder}) {
        if (files.directoryExists(folder)) {
            start = folder;
        }
    }
    FormModel& chooser = forms.choosedir;
    OpenFolder(chooser, start, services);
    ShowChooser(chooser, files, quake2 ? kChooseQuake2GameFolder : kChooseQuakeGameFolder);
}

void ConfirmChooser(Forms& forms, Services& services) {
    if (takeGameFolder(forms, services)) {
        return;
    }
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
    // Stays in force even if the chosen folder is refused further down.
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
        // The prefix test above makes sure the text is long enough to cut. With the game folder
        // "C:\Quake\", choosing "C:\Quake\ctf" leaves "ctf"; a text equal to the game folder
        // leaves nothing and is stored as kNone.
        const std::string modification = chosen.substr(gameFolder.size());
        // The launch would refuse it; the folders above it may hold blanks and stay offered.
        const std::string refusal = ModificationRefusal(modification, forms.Fragdeck.GAME == 2);
        if (!refusal.empty()) {
            services.dialogs.message(refusal);
            return;
        }
        forms.Fragdeck.control("mod").setText(modification.empty() ? kNone : modification);
    } else if (chooser.tag() == kChooseConfigFolder && !chosen.empty()) {
        // An empty field falls past this branch, so the old folder is kept and the chooser closes.
        forms.Settings.control("fd_cfgs").setText(chosen);
    }
    BackToOpener(forms);
}

void CancelChooser(Forms& forms) {
    // There is no choice to take back, since the fields of the other forms are written only on OK.
    BackToOpener(forms);
}

void ConnectFolderChooser(Forms& forms, Services& services) {
    // Services is a bundle of references: a copy keeps working after the caller's goes.
    FormModel& chooser = forms.choosedir;
    forms.Fragdeck.control("Command2").onClick([&forms, services]() mutable {
        OpenChooserForModification(forms, services);
    });
    ControlModel& list = chooser.control("cd_dirlist");
    list.onChange([&chooser, services](Property p) mutable {
        // ShowOpenFolder fills this same list, so without the test a change raised by the filling
        // would start another reading.
        if (p == Property::Text) {
            FollowFolderList(chooser, services);
        }
    });
    // Copies the open folder into the field even when the click leaves the list's text as it was
    // and FollowFolderList does not run.
    list.onClick([&chooser, &list] { chooser.control("cd_Dirtext").setText(list.text()); });
    chooser.control("cd_drivelist").onChange([&chooser, services](Property p) mutable {
        if (p == Property::Text) {
            OpenChosenDrive(chooser, services);
        }
    });
    chooser.control("cd_OK").onClick(
        [&forms, services]() mutable { ConfirmChooser(forms, services); });
    chooser.control("cd_cancel").onClick([&forms] { CancelChooser(forms); });
}

}  // namespace fd
