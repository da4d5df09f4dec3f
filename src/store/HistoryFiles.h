#pragma once

#include <string>
#include <vector>

#include "core/Forms.h"
#include "core/services/Services.h"

namespace fd {

// The five history files with the combo box each one keeps, in the order they are written
// and read.
struct HistoryFile {
    const char* fileName;
    const char* comboBox;
};
const std::vector<HistoryFile>& HistoryFiles();

// Writes each list bottom-up into the configuration folder (Settings.fd_cfgs), one item a line. A
// file that cannot be written is reported as "Could not save <path>: <reason>." and the others are
// still written; a file that holds its list already is left as it is. True when all five hold
// their lists.
bool SaveHistoryLists(Forms& forms, Services& services);
// The same into another folder.
bool SaveHistoryLists(Forms& forms, Services& services, const std::string& folder);

// Reads the lists back from the program's folder (Basedir), at most fifteen lines each; the
// rest of a longer file is not read. The first file that cannot be read ends the reading: its
// list and all later ones keep what they have.
void LoadHistoryLists(Forms& forms, Services& services);

}  // namespace fd
