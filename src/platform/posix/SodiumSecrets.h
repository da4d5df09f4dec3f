#pragma once

#include <string>

#include "core/services/Secrets.h"

namespace fd {

// $XDG_CONFIG_HOME/fragdeck/secret.key, by default ~/.config/fragdeck/secret.key.
std::string SecretKeyFile();

// Authenticated encryption with a random key that only this user can read. A protected text
// is base64 of the nonce followed by the ciphertext.
class SodiumSecrets : public Secrets {
  public:
    explicit SodiumSecrets(std::string keyFile = SecretKeyFile());

    // Creates the key file (mode 0600) on first use.
    std::optional<std::string> protect(const std::string& text) override;
    // Nothing for text that does not decode or authenticate, or when there is no key yet.
    std::optional<std::string> unprotect(const std::string& protectedText) override;
    std::string keyLocation() const override { return keyFile_; }

  private:
    std::string keyFile_;
};

}  // namespace fd
