#include "store/HistoryFiles.h"

#include <algorithm>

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

}  // namespace

const std::vector<HistoryFile>& HistoryFiles() {
    static const std::vector<HistoryFile> files = {
        {"MODLIST.DEF", "mod"},       {"MAPLIST.DEF", "level"},    {"MISCLIST.DEF", "misc"},
        {"CFGLIST.DEF", "AddConfig"}, {"SERVLIST.DEF", "connect"},
    };
    return files;
}

bool SaveHistoryLists(Forms& forms, Services& services) {
    const BusyPointer busy(services.dialogs);
    const std::string& folder = forms.Settings.control("fd_cfgs").text();
    bool all = true;
    for (const HistoryFile& file : HistoryFiles()) {
        const std::string path = JoinPath(folder, file.fileName, services.files.separator());
        const WriteResult result =
            services.files.writeText(path, listBytes(forms.Fragdeck.control(file.comboBox)));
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
        const auto lines =
            services.files.readLines(JoinPath(folder, file.fileName, services.files.separator()));
        if (!lines) {
            return;
        }
        ControlModel& combo = forms.Fragdeck.control(file.comboBox);
        combo.clear();
        const size_t count = std::min(lines->size(), static_cast<size_t>(kHistoryLimit));
        for (size_t i = 0; i < count; ++i) {
            combo.insertItem((*lines)[i], 0);
        }
    }
}

}  // namespace fd
