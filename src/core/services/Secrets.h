#pragma once

#include <optional>
#include <string>

namespace fd {

// Protects short texts (server passwords) so that only this user can read them back.
class Secrets {
  public:
    virtual ~Secrets() = default;
    // Text-safe protected form, without the line marker; nothing when protection failed.
    virtual std::optional<std::string> protect(const std::string& text) = 0;
    virtual std::optional<std::string> unprotect(const std::string& protectedText) = 0;
    // Where this account's key is kept, for the player when a text cannot be read back.
    virtual std::string keyLocation() const = 0;
};

}  // namespace fd
