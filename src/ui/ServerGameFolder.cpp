#include "ui/ServerGameFolder.h"

#include "core/TextHelpers.h"
#include "ui/GameFolders.h"

namespace fd {

std::string ServerGameFolder(const Forms& forms, const FileSystem& files, int16_t game) {
    const char* field = game == 2 ? "Quake2dir" : "QuakeDir";
    return GameFolder(forms.Settings.control(field).text(), files);
}

std::string FolderForMessage(const std::string& folder, char separator) {
    const bool root = folder.size() == 1 || (folder.size() == 3 && folder[1] == ':');
    if (folder.empty() || folder.back() != separator || root) {
        return folder;
    }
    return DropLast(folder, 1);
}

std::optional<std::string> FindModificationFolder(const FileSystem& files,
                                                  const std::string& gameFolder,
                                                  const std::string& name) {
    // An empty folder would list the current directory instead.
    if (gameFolder.empty() || name.empty()) {
        return std::nullopt;
    }
    for (const std::string& folder : files.listDirectories(gameFolder)) {
        if (EqualsIgnoreCase(folder, name)) {
            return folder;
        }
    }
    return std::nullopt;
}

}  // namespace fd
