/*
 * Derives key bytes from a password and salt with OpenSSL's PBKDF2, after checking that the
 * arguments suit its int parameters.
 */
#include "engine/crypto/Pbkdf2.h"

#include "engine/crypto/OpenSslHandles.h"

#include <openssl/evp.h>

#include <climits>

namespace rf {

Bytes Pbkdf2Hmac(DigestKind digest, ByteView password, ByteView salt, int iterations,
                 std::size_t length) {
    if (iterations < 1) throw std::invalid_argument("PBKDF2: iterations must be at least 1");
    // The length may exceed the digest's size: 40 bytes with SHA-256 take two blocks, each costing
    // the full number of iterations.
    if (length == 0 || length > INT_MAX) throw std::invalid_argument("PBKDF2: bad key length");
    if (password.size() > INT_MAX || salt.size() > INT_MAX)
        throw std::invalid_argument("PBKDF2: input too long");
    Bytes key(length);
    // OpenSSL takes a null password pointer as "no password": hand it a valid one always.
    static const char kNothing = 0;
    const char* pass =
        password.empty() ? &kNothing : reinterpret_cast<const char*>(password.data());
    // For an empty password the length passed is 0, so the placeholder byte does not enter the
    // key.
    if (PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, DigestAlgorithm(digest),
                          static_cast<int>(length), key.data()) != 1) {
        throw CryptoError("PBKDF2 failed");
    }
    return key;
}

}  // namespace rf
