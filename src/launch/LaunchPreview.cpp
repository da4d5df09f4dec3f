/*
 * Works out what RunGame would write and start, without doing either. It goes through the same
 * checks and builders in the same order and hands back the first refusal alone, or else the texts
 * a launch would use. The forms are only read: the changes the builders collect are dropped, so a
 * later launch computes them afresh.
 */
#include "launch/LaunchPreview.h"

#include "core/TextHelpers.h"
#include "launch/CommandLine.h"
#include "launch/CommandLineCut.h"
#include "launch/GameFolderLaunch.h"
#include "launch/LaunchState.h"
#include "launch/RunGame.h"
#include "launch/StartupScript.h"

namespace fd {

LaunchPreview PreviewLaunch(const Forms& forms, const FileSystem& files) {
    const char separator = files.separator();
    const bool quake2 = IsQuake2(forms.Fragdeck);
    const std::string path = forms.Settings.control(quake2 ? "Quake2dir" : "QuakeDir").text();
    const std::string suffix = ExecutableSuffix(separator);
    LaunchPreview preview;
    if (!files.fileExists(path + suffix)) {
        preview.refusal = MissingExecutableMessage(path + suffix);
        return preview;
    }
    const GameFolderLaunch gameFolder = PrepareGameFolder(forms, files);
    if (!gameFolder.problem.empty()) {
        preview.refusal = gameFolder.problem;
        return preview;
    }
    const std::string name = FilePart(path, separator);
    const CommandLine commandLine = BuildCommandLine(forms, name, suffix);
    const StartupScript script = BuildStartupScript(forms);
    for (const std::string* problem : {&commandLine.problem, &script.problem}) {
        if (!problem->empty()) {
            preview.refusal = *problem;
            return preview;
        }
    }
    // RunGame cuts only above the limit and tells the player; here the cut is silent and shows in
    // wholeLine.
    const std::string cut = CutCommandLine(commandLine.line);
    preview.commandLine = cut + kScriptSwitch;
    preview.leadingArguments = gameFolder.arguments;
    preview.shownCommandLine =
        ShownCommandLine(preview.commandLine, (name + suffix).size(), gameFolder.arguments);
    if (cut != commandLine.line) {
        preview.wholeLine = commandLine.line;
    }
    preview.scriptPath = StartupScriptPath(gameFolder.folder, quake2, separator);
    // The extra line end is the one writeStartupScript appends to the file.
    preview.script = script.text + "\r\n";
    return preview;
}

}  // namespace fd
