#pragma once

// The payload cipher of the game-server client. A request travels as text: Base64(AES-ECB(zero-padded UTF-8 JSON));
// a reply travels as raw bytes: AES-ECB(zero-padded raw DEFLATE(UTF-8 JSON)). The session layer uses further
// AesCryptObject instances keyed with the session's shared key. Keys are the UTF-8 bytes of a text (16, 24 or 32
// bytes); no initialisation vector takes part (ECB).
//
// The one Cipher instance is made at start-up (Cipher::Create, with the payload key setting) and used by the HTTP
// client for every exchange. Every call makes its own OpenSSL context, so the objects are stateless between calls.
// Main thread only (the objects themselves are safe on any thread).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Cipher {
public:
    class CryptObject {
    public:
        virtual ~CryptObject() = default;
        virtual std::string encrypt(const std::string& source) = 0;
        // The plain text, or nothing when the bytes are not a reply of this key (length, padding, a DEFLATE
        // stream that does not inflate, a stream that inflates beyond the cap).
        virtual std::optional<std::string> decrypt(const std::vector<uint8_t>& source) = 0;
    };

    static Cipher* Instance();
    // Makes the instance with the payload key of the settings (or `key` when given); a key of an invalid AES length
    // raises System::ArgumentException.
    static Cipher& Create(std::optional<std::string> key = std::nullopt);
    static void Destroy();

    std::string encode(const std::string& data) { return Crypt->encrypt(data); }
    std::optional<std::string> decode(const std::vector<uint8_t>& data) { return Crypt->decrypt(data); }

    std::unique_ptr<CryptObject> Crypt;
};

namespace TavroLibs::Cryptography {

class AesCryptObject : public Cipher::CryptObject {
public:
    // Every caller passes the same key twice. A key whose UTF-8 length is not 16, 24 or 32 raises
    // System::ArgumentException.
    AesCryptObject(const std::string& enc, const std::string& dec);
    std::string encrypt(const std::string& source) override;
    std::optional<std::string> decrypt(const std::vector<uint8_t>& source) override;

    // The two halves, for the session layer's "result" and for tests and the test server.
    std::vector<uint8_t> encryptBytes(const std::string& plain) const;
    // AES-ECB decryption of whole blocks (the zero padding stays); nothing when the length is not a multiple of 16.
    std::optional<std::vector<uint8_t>> decryptBytes(const std::vector<uint8_t>& source) const;

private:
    std::string encKey, decKey;
};

// Passes texts through unchanged (decrypt only decodes UTF-8); the game never installs it.
class DefaultCryptObject : public Cipher::CryptObject {
public:
    std::string encrypt(const std::string& source) override { return source; }
    std::optional<std::string> decrypt(const std::vector<uint8_t>& source) override {
        return std::string(source.begin(), source.end());
    }
};

} // namespace TavroLibs::Cryptography
