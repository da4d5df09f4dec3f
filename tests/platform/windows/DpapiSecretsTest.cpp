#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "platform/windows/DpapiSecrets.h"

namespace fd::test {
namespace {

bool isBase64(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=';
    });
}

// A server password protected on one line of a text file, as the other systems write it.
TEST(DpapiSecretsTest, ProtectedTextsComeBackAsTheyWere) {
    DpapiSecrets secrets;
    for (const std::string& text : {std::string(), std::string("rcon"), std::string("two words"),
                                    std::string("\xe9t\xe9:\r\n"), std::string(500, 'p')}) {
        const auto sealed = secrets.protect(text);
        ASSERT_TRUE(sealed.has_value());
        EXPECT_TRUE(isBase64(*sealed)) << *sealed;
        EXPECT_EQ(secrets.unprotect(*sealed), text);
        EXPECT_EQ(DpapiSecrets().unprotect(*sealed), text);
    }
}

TEST(DpapiSecretsTest, TheSameTextProtectsDifferentlyEachTime) {
    DpapiSecrets secrets;
    EXPECT_NE(secrets.protect("password"), secrets.protect("password"));
}

// A password protected on another system (nonce and ciphertext in base64) needs a retype.
TEST(DpapiSecretsTest, TamperedGarbageOrForeignTextGivesNothing) {
    DpapiSecrets secrets;
    const std::string sealed = *secrets.protect("password");
    // The ciphertext sits just before the closing signature.
    std::string flipped = sealed;
    const size_t inCiphertext = sealed.size() - 40;
    flipped[inCiphertext] = flipped[inCiphertext] == 'A' ? 'B' : 'A';
    const std::string fromLinux =
        "jtBmmIY43lJxNFPvxSbXvHhG5TuGNnnKpdqlgJgzJ8jh04bpYzSn6QN0CmWmRyOP";
    for (const std::string& text :
         {flipped, sealed.substr(0, sealed.size() - 8), std::string(), std::string("AAAA"),
          std::string("not base64 at all!"), sealed + "\r\n", " " + sealed, fromLinux}) {
        EXPECT_FALSE(secrets.unprotect(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace fd::test
