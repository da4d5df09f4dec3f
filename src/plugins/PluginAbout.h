#pragma once

#include <optional>
#include <string>

#include "core/Forms.h"
#include "core/services/Services.h"

namespace fd {

// The About Plug-in window's text while a file is read. The text is gathered here and written
// to the window once, when the reading ends, so a long "info" object costs linear time
// instead of copying the growing text at every line.
class PluginAboutText {
  public:
    explicit PluginAboutText(ControlModel& textarea) : textarea_(textarea) {}
    ~PluginAboutText();
    PluginAboutText(const PluginAboutText&) = delete;
    PluginAboutText& operator=(const PluginAboutText&) = delete;

    void clear();
    // Adds the value and a CR LF line end.
    void append(const std::string& value);

  private:
    ControlModel& textarea_;
    std::optional<std::string> pending_;
};

// Loads the About picture named by an "info" object from the plug-ins folder under Basedir.
// Pic is shown whether or not the picture loads.
void LoadPluginPicture(Forms& forms, Services& services, const std::string& fileName);

}  // namespace fd
