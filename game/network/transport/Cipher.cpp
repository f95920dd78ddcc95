/*
 * Holds the process's one Cipher and the AES-ECB work behind it. Both directions go through
 * RunEcb, which handles whole blocks only: encryptBytes pads its input first, and decryptBytes
 * refuses a partial block. Sending then adds Base64, while receiving adds inflation, so encrypt
 * and decrypt are not inverses of each other. Cipher::Create must run before Instance returns
 * anything but null.
 */
#include "game/network/transport/Cipher.h"

#include "game/data/util/DataCompressor.h"
#include "game/data/util/TextBase64.h"
#include "game/network/NetworkSettings.h"
#include "platform/runtime/Exception.h"

#include <openssl/evp.h>

namespace {

std::unique_ptr<Cipher>& CipherInstance() {
    static std::unique_ptr<Cipher> instance;
    return instance;
}

// The key length alone picks the AES variant; null marks an unsupported length, which CheckKey
// turns into an exception.
const EVP_CIPHER* AesEcbFor(size_t keyLength) {
    switch (keyLength) {
    case 16:
        return EVP_aes_128_ecb();
    case 24:
        return EVP_aes_192_ecb();
    case 32:
        return EVP_aes_256_ecb();
    default:
        return nullptr;
    }
}

void CheckKey(const std::string& key) {
    if (!AesEcbFor(key.size()))
        throw System::ArgumentException(
            System::String::FromUTF8("Specified key is not a valid size for this algorithm."));
}

// Whole blocks through ECB without OpenSSL's own padding; the caller pads.
bool RunEcb(const std::string& key, bool encrypt, const uint8_t* in, size_t length, std::vector<uint8_t>& out) {
    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx)
        return false;
    // The key size is not tested again here, because the AesCryptObject constructor has already
    // checked both keys.
    if (EVP_CipherInit_ex(ctx.get(), AesEcbFor(key.size()), nullptr, reinterpret_cast<const uint8_t*>(key.data()),
                          nullptr, encrypt ? 1 : 0) != 1)
        return false;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    // EVP may ask for up to a block of room beyond the input; the final resize cuts the spare
    // bytes off.
    out.assign(length + 16, 0);
    int written = 0, final = 0;
    size_t done = 0;
    // EVP takes int lengths: feed large inputs in pieces.
    while (done < length) {
        // The piece limit, 2^30, fits an int and is a multiple of 16, so splitting never cuts a
        // block.
        int piece = int(std::min<size_t>(length - done, 1u << 30));
        if (EVP_CipherUpdate(ctx.get(), out.data() + done, &written, in + done, piece) != 1)
            return false;
        done += size_t(written);
        // One offset serves both input and output, which holds only while each update writes as
        // many bytes as it reads.
        if (written != piece)
            return false;
    }
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + done, &final) != 1)
        return false;
    out.resize(done + size_t(final));
    return true;
}

} // namespace

Cipher* Cipher::Instance() {
    return CipherInstance().get();
}

Cipher& Cipher::Create(std::optional<std::string> key) {
    std::string k = key ? *key : NetworkSettings::PayloadKey();
    auto cipher = std::make_unique<Cipher>();
    cipher->Crypt = std::make_unique<TavroLibs::Cryptography::AesCryptObject>(k, k);
    // Replaced only after the key has passed its check, so a bad key leaves the earlier instance
    // in place. A successful call destroys that instance, and pointers taken from Instance before
    // it dangle.
    CipherInstance() = std::move(cipher);
    return *CipherInstance();
}

void Cipher::Destroy() {
    CipherInstance().reset();
}

namespace TavroLibs::Cryptography {

AesCryptObject::AesCryptObject(const std::string& enc, const std::string& dec) : encKey(enc), decKey(dec) {
    CheckKey(encKey);
    CheckKey(decKey);
}

std::vector<uint8_t> AesCryptObject::encryptBytes(const std::string& plain) const {
    std::vector<uint8_t> padded(plain.begin(), plain.end());
    // Rounds up to whole blocks: 5 bytes become 16, 16 stay 16 and 0 stay 0.
    padded.resize((padded.size() + 15) / 16 * 16, 0);
    std::vector<uint8_t> out;
    if (!RunEcb(encKey, true, padded.data(), padded.size(), out))
        throw System::Exception(System::String::FromUTF8("AES encryption failed"));
    return out;
}

std::optional<std::vector<uint8_t>> AesCryptObject::decryptBytes(const std::vector<uint8_t>& source) const {
    // Empty input passes this test and gives an empty vector, not nothing.
    if (source.size() % 16 != 0)
        return std::nullopt;
    std::vector<uint8_t> out;
    if (!RunEcb(decKey, false, source.data(), source.size(), out))
        return std::nullopt;
    return out;
}

std::string AesCryptObject::encrypt(const std::string& source) {
    std::vector<uint8_t> bytes = encryptBytes(source);
    return TavroLibs::Base64Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<std::string> AesCryptObject::decrypt(const std::vector<uint8_t>& source) {
    std::optional<std::vector<uint8_t>> plain = decryptBytes(source);
    if (!plain)
        return std::nullopt;
    try {
        // The zero padding goes in with the stream, as raw DEFLATE marks its own last block.
        std::vector<uint8_t> inflated = DataCompressor::byteDecompress(*plain, NetworkSettings::MaxInflatedBytes);
        return std::string(inflated.begin(), inflated.end());
    } catch (const System::Exception&) {
        return std::nullopt;
    }
}

} // namespace TavroLibs::Cryptography
