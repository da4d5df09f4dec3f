#include "lifecycle/UnattendedDialogs.h"

namespace fd {

void UnattendedDialogs::message(const std::string& text) {
    std::string lines;
    for (const char c : text) {
        if (c != '\r') {
            lines += c;
        }
    }
    out_ << "fragdeck: " << lines << std::endl;
}

std::optional<std::string> UnattendedDialogs::chooseFile(const FileDialogRequest&) {
    return std::nullopt;
}

}  // namespace fd
