#include "ui/GameFolders.h"

#include "core/TextHelpers.h"

namespace fd {

std::string SelectedGamePath(Forms& forms) {
    const char* field = forms.Fragdeck.GAME == 2 ? "Quake2dir" : "QuakeDir";
    return forms.Settings.control(field).text();
}

std::string GameFolder(const std::string& gamePath, const FileSystem& files) {
    return DirPart(gamePath, files.separator());
}

bool HoldsFiles(const std::string& folder, const FileSystem& files) {
    // An empty folder would list the current directory instead.
    return !folder.empty() && !files.listFiles(folder + "*").empty();
}

std::string SubFolder(const FileSystem& files, std::initializer_list<const char*> names) {
    std::string path;
    for (const char* name : names) {
        path += name;
        path += files.separator();
    }
    return path;
}

std::string WithoutExtension(const std::string& name) {
    constexpr size_t kExtension = 4;
    return name.size() < kExtension ? name : DropLast(name, kExtension);
}

}  // namespace fd
