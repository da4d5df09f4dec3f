#include "lifecycle/UnattendedDialogs.h"

namespace fd {

void UnattendedDialogs::message(const std::string& text) {
    if (!unattended_) {
        attended_.message(text);
        return;
    }
    std::string lines;
    for (const char c : text) {
        if (c != '\r') {
            lines += c;
        }
    }
    out_ << program_ << ": " << lines << std::endl;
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

}  // namespace fd
