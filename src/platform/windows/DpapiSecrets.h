#pragma once

#include "core/services/Secrets.h"

namespace fd {

// The system's per-user data protection: only the same user on the same system reads a
// protected text back. A protected text is base64 of the protected blob, so it sits on one
// line of a text file as the other systems' forms do.
class DpapiSecrets : public Secrets {
  public:
    std::optional<std::string> protect(const std::string& text) override;
    // Nothing for text that does not decode or was protected elsewhere.
    std::optional<std::string> unprotect(const std::string& protectedText) override;
    // The folder of the account's master keys, %APPDATA%\Microsoft\Protect.
    std::string keyLocation() const override;
};

}  // namespace fd
