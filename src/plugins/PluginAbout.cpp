/*
 * Fills the About window: text is gathered and handed over when its collector is destroyed, and a
 * picture is loaded or cleared with a message.
 */
#include "plugins/PluginAbout.h"

#include "core/TextHelpers.h"

namespace fd {

PluginAboutText::~PluginAboutText() {
    // Without a clear or an append the window's text stays as it was.
    if (pending_) {
        textarea_.setText(*pending_);
    }
}

void PluginAboutText::clear() {
    // An empty text is still pending, so the window is emptied even if nothing follows.
    pending_.emplace();
}

void PluginAboutText::append(const std::string& value) {
    if (!pending_) {
        pending_ = textarea_.text();
    }
    *pending_ += value;
    *pending_ += "\r\n";
}

void LoadPluginPicture(Forms& forms, Services& services, const std::string& fileName) {
    const char separator = services.files.separator();
    const std::string path =
        JoinPath(JoinPath(forms.Fragdeck.Basedir, "plugins", separator), fileName, separator);
    ControlModel& pic = forms.Aboutplug.control("Pic");
    if (services.pictures.canLoad(path)) {
        pic.setPicture(path);
    } else {
        // A picture left from an earlier plug-in would describe the wrong plug-in.
        pic.setPicture("");
        services.dialogs.message("Could not load Plug-in picture: " + path);
    }
    pic.setVisible(true);
}

}  // namespace fd
