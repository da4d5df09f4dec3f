// Feeds arbitrary bytes to the history reader, cut at NUL bytes into the five list files (fewer
// pieces leave the later files missing), and checks what must hold after any files.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzChecks.h"
#include "core/Forms.h"
#include "store/HistoryFiles.h"
#include "support/Doubles.h"

namespace {

const char* const kBasedir = "C:\\Fragdeck";

// Cuts at the first four NUL bytes at most; later ones stay in the fifth piece. For example, the
// bytes a, NUL, b give two pieces, and six NULs give four empty pieces and a fifth holding two
// NULs.
std::vector<std::string> pieces(const std::string& bytes) {
    // Starting with one piece means that empty input still gives one file, an empty one.
    std::vector<std::string> parts(1);
    for (const char c : bytes) {
        if (c == '\0' && parts.size() < 5) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

struct Program {
    fd::test::TestServices doubles;
    fd::Services services = doubles.services();
    fd::Forms forms;

    Program() {
        doubles.files.addFolder(kBasedir);
        forms.Fragdeck.Basedir = kBasedir;
        // The lists are saved into the folder named by this control, away from Basedir, so the
        // files read back further down are newly written ones.
        forms.Settings.control("fd_cfgs").setText("C:\\Saved");
        doubles.files.addFolder("C:\\Saved");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Program first;
    const std::vector<std::string> files =
        pieces(std::string(reinterpret_cast<const char*>(data), size));
    // pieces returns at most five entries, which keeps i within the five history files.
    for (size_t i = 0; i < files.size(); ++i) {
        first.doubles.files.addFile(std::string(kBasedir) + "\\" + fd::HistoryFiles()[i].fileName,
                                    files[i]);
    }
    // Never loaded into, so it shows what the combo boxes hold by design.
    fd::Forms design;
    fd::LoadHistoryLists(first.forms, first.services);
    fd::fuzz::Require(first.doubles.dialogs.busyDepth == 0);
    fd::fuzz::Require(first.doubles.dialogs.messages.empty());
    for (size_t i = 0; i < 5; ++i) {
        const char* name = fd::HistoryFiles()[i].comboBox;
        const fd::ControlModel& combo = first.forms.Fragdeck.control(name);
        const fd::ControlModel& designed = design.Fragdeck.control(name);
        // A missing file has to leave its combo box as designed, both list and text. An existing
        // but empty file goes on to the checks below and must give an empty list.
        if (i >= files.size()) {
            fd::fuzz::Require(combo.list() == designed.list() && combo.text() == designed.text());
            continue;
        }
        const std::vector<std::string> lines = fd::SplitLines(files[i]);
        fd::fuzz::Require(combo.text().empty());
        // The list holds at most 15 entries, however long the file is.
        fd::fuzz::Require(combo.listCount() ==
                          static_cast<int>(std::min<size_t>(lines.size(), 15)));
        for (int k = 0; k < combo.listCount(); ++k) {
            fd::fuzz::Require(!fd::fuzz::HoldsLineEnd(combo.item(k)));
            fd::fuzz::Require(combo.item(k) ==
                              lines[static_cast<size_t>(combo.listCount() - 1 - k)]);
        }
    }

    // The lists save and read back unchanged.
    fd::fuzz::Require(fd::SaveHistoryLists(first.forms, first.services));
    Program second;
    // Moves the saved files into the second program's Basedir, where loading looks for them.
    for (const fd::HistoryFile& file : fd::HistoryFiles()) {
        second.doubles.files.addFile(
            std::string(kBasedir) + "\\" + file.fileName,
            first.doubles.files.contents(std::string("C:\\Saved\\") + file.fileName));
    }
    fd::LoadHistoryLists(second.forms, second.services);
    for (const fd::HistoryFile& file : fd::HistoryFiles()) {
        // Loading reverses the order, so equal lists here also show that saving reverses it back.
        fd::fuzz::Require(second.forms.Fragdeck.control(file.comboBox).list() ==
                          first.forms.Fragdeck.control(file.comboBox).list());
    }
    return 0;
}
