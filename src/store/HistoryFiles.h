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
// still written. True when all five were written.
bool SaveHistoryLists(Forms& forms, Services& services);

// Reads the lists back from the program's folder (Basedir), at most fifteen lines each. The first
// file that cannot be read ends the reading: its list and all later ones keep what they have.
void LoadHistoryLists(Forms& forms, Services& services);

}  // namespace fd
