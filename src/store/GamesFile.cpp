/*
 * Stores the two game folders as plain lines and reads them back by position, with nothing in the
 * file to say which game a line belongs to.
 */
#include "store/GamesFile.h"

#include <cstddef>
#include <iterator>

#include "core/TextHelpers.h"

namespace fd {

namespace {

// This order is the file's format for both saving and loading; swapping the names would exchange
// the folders of files already written.
constexpr const char* kFolderFields[] = {"QuakeGameDir", "Quake2GameDir"};

}  // namespace

std::string GamesPath(const std::string& folder, const FileSystem& files) {
    return JoinPath(folder, kGamesFileName, files.separator());
}

void SaveGameFolders(const Forms& forms, Services& services, const std::string& path) {
    std::string bytes;
    for (const char* field : kFolderFields) {
        bytes += OneLine(forms.Settings.control(field).text()) + "\r\n";
    }
    const BusyPointer busy(services.dialogs);
    const WriteResult written = services.files.writeText(path, bytes);
    if (!written) {
        services.dialogs.message(SaveFailureMessage(path, written.error));
    }
}

void LoadGameFolders(Forms& forms, Services& services, const std::string& path) {
    const auto lines = services.files.readLines(path);
    if (!lines) {
        services.dialogs.message("Could not read " + ShownPath(path) + ": " +
                                 services.files.readFailure(path) + ".");
        return;
    }
    // A file with one line sets Quake's folder and clears Quake II's; an empty but readable file
    // clears both.
    for (size_t i = 0; i < std::size(kFolderFields); ++i) {
        forms.Settings.control(kFolderFields[i]).setText(i < lines->size() ? (*lines)[i] : "");
    }
}

}  // namespace fd
