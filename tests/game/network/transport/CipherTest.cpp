#include "game/network/transport/Cipher.h"
#include "game/network/NetworkSettings.h"
#include "platform/runtime/Exception.h"
#include "tools/gameserver/TestGameServer.h"

#include <gtest/gtest.h>

using TavroLibs::Cryptography::AesCryptObject;

namespace {
const char* kKey = "3e81a2c7d09b4f6e";
std::vector<uint8_t> Hex(const std::string& hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}
} // namespace

// Fixed vectors computed once with an independent AES implementation (the openssl command line tool): they keep a
// mistake made the same way in client and test server from passing.
TEST(CipherTest, KnownAnswerVectors) {
    AesCryptObject crypt(kKey, kKey);
    struct Case {
        std::string plain, base64;
    } cases[] = {
        {"", ""},
        {"0123456789abcdef", "gdTDXrF3qId0ii0tHqhoeg=="},                      // one block, no padding
        {"0123456789abcdefg", "gdTDXrF3qId0ii0tHqhoetaK6cuqcxjtUiev7nqIklI="}, // zero padded to two blocks
        {"{\"a\":\"\xC3\xA9\"}", "jQRbkwQkhMNtxOQXmJktqg=="},                  // UTF-8 bytes, 11 -> 16
    };
    for (const Case& c : cases)
        EXPECT_EQ(crypt.encrypt(c.plain), c.base64) << c.plain;

    // A reply: the raw DEFLATE stream of "{}" (ab ae 05 00), zero padded and encrypted; the padding is ignored.
    EXPECT_EQ(crypt.decrypt(Hex("bb9bad67df356abcb65f149ad5627cf2")), std::optional<std::string>("{}"));
}

TEST(CipherTest, RepliesThatAreNotOursDecodeToNothing) {
    AesCryptObject crypt(kKey, kKey);
    EXPECT_FALSE(crypt.decrypt(std::vector<uint8_t>(15, 1))); // not whole blocks
    std::string notDeflate = TestGameServer::AesEcb(kKey, std::string(32, '\x07'), true);
    EXPECT_FALSE(crypt.decrypt(std::vector<uint8_t>(notDeflate.begin(), notDeflate.end())));
    // A bomb: inflates past the cap.
    std::string bomb = TestGameServer::AesEcb(
        kKey, TestGameServer::RawDeflate(std::string(NetworkSettings::MaxInflatedBytes + 1, 'a')), true);
    EXPECT_FALSE(crypt.decrypt(std::vector<uint8_t>(bomb.begin(), bomb.end())));
}

TEST(CipherTest, KeysMustBeAValidAesLength) {
    EXPECT_THROW(AesCryptObject("short", "short"), System::ArgumentException);
    EXPECT_NO_THROW(AesCryptObject(std::string(24, 'k'), std::string(32, 'k')));
}

TEST(NetworkSettingsTest, PlainHttpOnlyForTheLoopbackHost) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://api.example.com/api", true},
        {"http://127.0.0.1:8080/api", true},
        {"http://localhost/x", true},
        {"http://[::1]:99/x", true},
        {"http://api.example.com/api", false},
        {"http://127.0.0.1.evil.com/x", false},
        {"http://user@127.0.0.1/x", false},
        {"http://127.0.0.2/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"https://", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetworkSettings::IsAllowedUrl(c.url), c.allowed) << c.url;
}
