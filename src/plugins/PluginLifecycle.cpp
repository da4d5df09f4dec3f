/*
 * Takes the Plug-in tab from empty to loaded and back. A chosen path is checked, the pool is
 * reset, the frame receives a provisional caption and the relative file name as its Tag, and the
 * file's text then goes to the parser, which claims controls. What is claimed is recorded in the
 * controls' own Tags, so a load has to follow a reset or the members of the previous plug-in stay
 * taken. A failed read ends in another reset.
 */
#include "plugins/PluginLifecycle.h"

#include <string>
#include <utility>

#include "core/TextHelpers.h"
#include "plugins/PluginParser.h"

namespace fd {

namespace {

// The main window's members in the order the reset gives them back.
template <typename Action>
void forEachMember(MainForm& main, Action action) {
    const std::pair<Pool, int> kinds[] = {{Pool::Option, kPoolOptions},
                                          {Pool::Check, kPoolChecks},
                                          {Pool::Combo, kPoolCombos},
                                          {Pool::Label, kPoolLabels}};
    for (const auto& [pool, count] : kinds) {
        for (int i = 1; i <= count; ++i) {
            action(main.member(pool, i));
        }
    }
}

template <typename Action>
void forEachFlagBox(Forms& forms, Action action) {
    for (int number : {1, 2}) {
        // Boxes count from 0, while the windows and the pool members count from 1.
        for (int16_t i = 0; i < kFlagBoxes; ++i) {
            action(forms.flagWindow(number).box(i));
        }
    }
}

void enablePluginButtons(MainForm& main, bool enabled) {
    main.control("b_aboutplug").setEnabled(enabled);
    main.control("unloadplugin").setEnabled(enabled);
}

// The frame's caption until the plug-in's title object replaces it: the file name less its
// extension, as a configuration shows it. The "no plug-in" caption would make the launch
// ignore the loaded plug-in, so a file of that name gets an empty caption.
std::string provisionalCaption(const std::string& relativeName, char separator) {
    // The four characters dropped are the dot and a three-letter extension, so "demo.fdp" gives
    // "demo".
    const std::string caption = DropLast(FilePart(relativeName, separator), 4);
    return caption == kNoPluginCaption ? std::string() : caption;
}

}  // namespace

std::string PluginsDirectory(const std::string& configDir, char separator) {
    // The second join, with an empty name, puts the separator at the end; ChoosePlugin counts on
    // it when it cuts the folder off the chosen path.
    return JoinPath(JoinPath(configDir, "plugins", separator), "", separator);
}

void ResetPluginPool(Forms& forms) {
    MainForm& main = forms.Fragdeck;
    const auto hide = [](ControlModel& member) { member.setVisible(false); };
    const auto free = [](ControlModel& member) { member.setTag(kFree); };
    ControlModel* const buttons[] = {&main.control("Com_fw1"), &main.control("Com_fw2")};
    // Hiding runs over the members before any Tag is freed, so no member is free while it still
    // shows.
    forEachMember(main, hide);
    forEachFlagBox(forms, hide);
    for (ControlModel* button : buttons) {
        hide(*button);
    }
    forEachMember(main, free);
    // The windows have Tags of their own: flag boxes go to the first window whose Tag is free, so
    // these must be freed along with the boxes.
    forms.flagwindow1.setTag(kFree);
    forms.flagwindow2.setTag(kFree);
    forEachFlagBox(forms, free);
    for (ControlModel* button : buttons) {
        free(*button);
    }
    // A combo claim appends its entries, so without this the next plug-in's list would follow the
    // old one.
    for (int i = 1; i <= kPoolCombos; ++i) {
        main.member(Pool::Combo, i).clear();
    }
    ControlModel& frame = main.control("frm_Plugin");
    frame.setCaption(kNoPluginCaption);
    frame.setTag("");
    enablePluginButtons(main, false);
    forms.Aboutplug.control("Label1").setCaption("");
    forms.Aboutplug.control("Textarea").setText(kNoPluginText);
    forms.Aboutplug.control("Pic").setVisible(false);
}

void LoadPluginFile(Forms& forms, Services& services, const std::string& path) {
    // Both locals last until the function returns, so they span the read, the failure message and
    // the parse.
    const LoadUnderWay loading(forms.Fragdeck);
    BusyPointer busy(services.dialogs);
    const auto text = ReadAtMost(services.files, path, kLargestPluginFile);
    if (!text) {
        services.dialogs.message(PluginNotFoundMessage(path, services.files.separator()));
        // By now LoadNamedPlugin has set the caption, the Tag and the buttons; the reset takes
        // them back.
        ResetPluginPool(forms);
        return;
    }
    // The parser works on views into this buffer, which has to stay alive until the call returns.
    ReadPluginText(forms, services, *text);
}

std::string PluginNotFoundMessage(const std::string& path, char separator) {
    return "Plug-in: " + FilePart(path, separator) + " not found.";
}

void ChoosePlugin(Forms& forms, Services& services) {
    FileSystem& files = services.files;
    const std::string configDir = forms.Settings.control("fd_cfgs").text();
    files.setCurrentDrive(configDir);
    const std::string folder = PluginsDirectory(configDir, files.separator());

    FileDialogRequest request;
    request.mode = FileDialogMode::Open;
    request.title = "Choose a Plug-in";
    request.initialDirectory = folder;
    request.defaultExtension = "*.fdp";
    request.filter = "Fragdeck Plug-ins (*.fdp)|*.fdp|";
    const auto chosen = services.dialogs.chooseFile(request);
    // Leaving here, before the reset, keeps the plug-in that is already loaded.
    if (!chosen || chosen->empty()) {
        return;
    }
    // A path no longer than the folder's names no file in it.
    const std::string relative =
        chosen->size() > folder.size() ? chosen->substr(folder.size()) : std::string();
    // With the folder "C:\plugins\" (11 characters), "C:\plugins\demo.fdp" leaves "demo.fdp". Only
    // the length is used for the cut, so a path from elsewhere is cut at the same place and passes
    // only if the folder holds a file by the remaining name.
    if (relative.empty() || !files.fileExists(folder + relative)) {
        services.dialogs.message("Not a valid Plug-in");
        return;
    }

    ResetPluginPool(forms);
    LoadNamedPlugin(forms, services, folder, relative);
}

void LoadNamedPlugin(Forms& forms, Services& services, const std::string& folder,
                     const std::string& relative) {
    MainForm& main = forms.Fragdeck;
    ControlModel& frame = main.control("frm_Plugin");
    // The caption has to be set before the file is read, or it would overwrite the one from the
    // plug-in's title object. The buttons likewise come first, so that the reset after a failed
    // read can disable them again.
    frame.setCaption(provisionalCaption(relative, services.files.separator()));
    enablePluginButtons(main, true);
    frame.setTag(relative);
    LoadPluginFile(forms, services, folder + relative);
}

void UnloadPlugin(Forms& forms) {
    ResetPluginPool(forms);
    enablePluginButtons(forms.Fragdeck, false);
}

void ShowPluginAbout(Forms& forms) {
    forms.Fragdeck.disable();
    forms.Aboutplug.show();
}

void ClosePluginAbout(Forms& forms) {
    // Enabling comes before hiding, so an enabled window is there to take over when this one goes.
    forms.Fragdeck.enable();
    forms.Aboutplug.hide();
}

}  // namespace fd
