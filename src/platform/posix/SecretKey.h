#pragma once

#include <sodium.h>

#include <string>

namespace fd {

// The secretbox key, wiped from memory when it goes out of scope.
class SecretKey {
  public:
    SecretKey() = default;
    ~SecretKey() { sodium_memzero(bytes_, sizeof bytes_); }
    SecretKey(const SecretKey&) = delete;
    SecretKey& operator=(const SecretKey&) = delete;

    // Reads the key file; false when it is missing or not a key: not a regular file, not the
    // user's own, or not 32 bytes. A key that others may read is first made private (0600).
    bool load(const std::string& keyFile);
    // Reads the key file, or creates it with a new random key when there is none yet.
    bool loadOrCreate(const std::string& keyFile);

    const unsigned char* bytes() const { return bytes_; }

  private:
    unsigned char bytes_[crypto_secretbox_KEYBYTES] = {};
};

}  // namespace fd
