/*
 * Computes MD5 through one OpenSSL call; `data` may be null when `length` is 0.
 */
#include "platform/ios/Digest.h"

#include <openssl/evp.h>

namespace ios {

int MD5(const void* data, size_t length, uint8_t* digest) {
    unsigned int written = 0;
    EVP_Digest(length == 0 ? "" : data, length, digest, &written, EVP_md5(), nullptr);
    return 1;
}

} // namespace ios
