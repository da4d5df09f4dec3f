/*
 * Passes each dialog call to the attended dialogs until the unattended flag is set; from then on
 * messages go to the stream and questions are answered with nothing. Both flags only ever go from
 * false to true, and windowless implies unattended. The text of the box now up is kept in
 * showing_, so the switch can still write it out.
 */
#include "lifecycle/UnattendedDialogs.h"

#include <utility>

namespace fd {

void WriteMessage(std::ostream& out, const std::string& program, const std::string& text) {
    std::string lines;
    for (const char c : text) {
        if (c != '\r') {
            lines += c;
        }
    }
    out << program << ": " << lines << std::endl;
}

void UnattendedDialogs::setUnattended() {
    // The flag is tested first, so a second call does not write the same box's text again.
    if (!unattended_ && showing_) {
        WriteMessage(out_, program_, *showing_);
    }
    unattended_ = true;
}

void UnattendedDialogs::setWindowless() {
    setUnattended();
    windowless_ = true;
}

void UnattendedDialogs::message(const std::string& text) {
    if (unattended_) {
        WriteMessage(out_, program_, text);
        return;
    }
    // Boxes nest: a handler that runs while one is up may show another.
    std::optional<std::string> outer = std::exchange(showing_, text);
    attended_.message(text);
    // Puts back the outer box's text, or nothing, so showing() stays true while an outer box still
    // waits.
    showing_ = std::move(outer);
}

std::optional<std::string> UnattendedDialogs::chooseFile(const FileDialogRequest& request) {
    if (unattended_) {
        return std::nullopt;
    }
    return attended_.chooseFile(request);
}

std::optional<std::string> UnattendedDialogs::askText(const TextRequest& request) {
    if (unattended_) {
        return std::nullopt;
    }
    return attended_.askText(request);
}

void UnattendedDialogs::beginBusy() {
    if (!windowless_) {
        attended_.beginBusy();
    }
}

void UnattendedDialogs::endBusy() {
    if (!windowless_) {
        attended_.endBusy();
    }
}

}  // namespace fd
