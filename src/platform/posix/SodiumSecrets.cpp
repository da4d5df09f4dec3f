/*
 * Turns a text into base64 that carries its own random nonce, and back again. Each call first
 * makes sure libsodium is initialised, then reads the key from the key file into a local object,
 * so the key is not held between calls. Only protecting may create that file; unprotecting without
 * one gives nothing.
 */
#include "platform/posix/SodiumSecrets.h"

#include <sodium.h>

#include <vector>

#include "platform/posix/SecretKey.h"
#include "platform/posix/UserFolders.h"

namespace fd {

namespace {

constexpr size_t kNonce = crypto_secretbox_NONCEBYTES;
constexpr size_t kMac = crypto_secretbox_MACBYTES;
constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;

// sodium_init gives 1 when the library was already initialised, so only a negative result is a
// failure. The static keeps the first answer for the whole process.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Wipes what it held: decrypted passwords pass through here.
class WipedBytes {
  public:
    explicit WipedBytes(size_t size) : bytes_(size) {}
    ~WipedBytes() { sodium_memzero(bytes_.data(), bytes_.size()); }
    WipedBytes(const WipedBytes&) = delete;
    WipedBytes& operator=(const WipedBytes&) = delete;

    unsigned char* data() { return bytes_.data(); }

  private:
    std::vector<unsigned char> bytes_;
};

std::string toBase64(const unsigned char* bytes, size_t size) {
    // The encoded length counts the closing zero: 3 bytes need 5, four characters and the zero,
    // which the resize below drops.
    std::string text(sodium_base64_encoded_len(size, kVariant), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes, size, kVariant);
    text.resize(text.size() - 1);
    return text;
}

}  // namespace

std::string SecretKeyFile() {
    const std::string base = UserConfigHome();
    return base.empty() ? std::string() : base + "/fragdeck/secret.key";
}

SodiumSecrets::SodiumSecrets(std::string keyFile) : keyFile_(std::move(keyFile)) {}

std::optional<std::string> SodiumSecrets::protect(const std::string& text) {
    SecretKey key;
    if (!sodiumReady() || !key.loadOrCreate(keyFile_)) {
        return std::nullopt;
    }
    // A text of 5 bytes takes 24 + 16 + 5 = 45 bytes here, which become 60 characters of base64.
    std::vector<unsigned char> sealed(kNonce + kMac + text.size());
    // A nonce must not repeat under one key, so each call draws a new one, and equal texts give
    // different results.
    randombytes_buf(sealed.data(), kNonce);
    crypto_secretbox_easy(sealed.data() + kNonce,
                          reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                          sealed.data(), key.bytes());
    return toBase64(sealed.data(), sealed.size());
}

std::optional<std::string> SodiumSecrets::unprotect(const std::string& protectedText) {
    SecretKey key;
    // An empty text holds no nonce, and an empty buffer would hand libsodium no memory at all.
    if (protectedText.empty() || !sodiumReady() || !key.load(keyFile_)) {
        return std::nullopt;
    }
    std::vector<unsigned char> sealed(protectedText.size());
    size_t size = 0;
    // With no end pointer given, trailing characters that are not base64 make the decoding fail.
    // The size check keeps the subtraction below from wrapping; exactly nonce and tag is an empty
    // text.
    if (sodium_base642bin(sealed.data(), sealed.size(), protectedText.data(), protectedText.size(),
                          nullptr, &size, nullptr, kVariant) != 0 ||
        size < kNonce + kMac) {
        return std::nullopt;
    }
    const size_t length = size - kNonce - kMac;
    WipedBytes plain(length + 1);  // never empty, so an empty password still gets a buffer
    // The tag is checked before anything is decrypted, so a changed byte or another key ends here.
    if (crypto_secretbox_open_easy(plain.data(), sealed.data() + kNonce, size - kNonce,
                                   sealed.data(), key.bytes()) != 0) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(plain.data()), length);
}

}  // namespace fd
