#include "store/HistoryFiles.h"

#include "core/TextHelpers.h"
#include "store/ConfigurationFile.h"

namespace fd {

namespace {

std::string listBytes(const ControlModel& combo) {
    std::string bytes;
    for (int i = combo.listCount() - 1; i >= 0; --i) {
        bytes += OneLine(combo.item(i)) + "\r\n";
    }
    return bytes;
}

// Whether the file holds exactly these bytes; only as many are read as the list has.
bool holds(const FileSystem& files, const std::string& path, const std::string& bytes) {
    const auto reader = files.openForReading(path);
    return reader && reader->stamp().size == bytes.size() && reader->read(0, bytes.size()) == bytes;
}

}  // namespace

const std::vector<HistoryFile>& HistoryFiles() {
    // Never destroyed: a save at the process's very end (exit()) may come after the statics'
    // destructors.
    static const auto& files = *new std::vector<HistoryFile>{
        {"MODLIST.DEF", "mod"},       {"MAPLIST.DEF", "level"},    {"MISCLIST.DEF", "misc"},
        {"CFGLIST.DEF", "AddConfig"}, {"SERVLIST.DEF", "connect"},
    };
    return files;
}

bool SaveHistoryLists(Forms& forms, Services& services) {
    return SaveHistoryLists(forms, services, forms.Settings.control("fd_cfgs").text());
}

bool SaveHistoryLists(Forms& forms, Services& services, const std::string& folder) {
    const BusyPointer busy(services.dialogs);
    bool all = true;
    for (const HistoryFile& file : HistoryFiles()) {
        const std::string path = JoinPath(folder, file.fileName, services.files.separator());
        const std::string bytes = listBytes(forms.Fragdeck.control(file.comboBox));
        // Each write waits for the disk; a list that did not change need not.
        if (holds(services.files, path, bytes)) {
            continue;
        }
        const WriteResult result = services.files.writeText(path, bytes);
        if (!result) {
            TellSaveFailure(services.dialogs, path, result);
            all = false;
        }
    }
    return all;
}

void LoadHistoryLists(Forms& forms, Services& services) {
    const BusyPointer busy(services.dialogs);
    const std::string& folder = forms.Fragdeck.Basedir;
    for (const HistoryFile& file : HistoryFiles()) {
        const auto lines = ReadFirstLines(
            services.files, JoinPath(folder, file.fileName, services.files.separator()),
            kHistoryLimit);
        if (!lines) {
            return;
        }
        ControlModel& combo = forms.Fragdeck.control(file.comboBox);
        combo.clear();
        for (const std::string& line : *lines) {
            combo.insertItem(line, 0);
        }
    }
}

}  // namespace fd
