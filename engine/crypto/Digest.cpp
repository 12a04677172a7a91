/*
 * Computes a digest in one init, update and final pass over a context that its handle frees, even
 * when a step throws. Hex formats the result of Of.
 */
#include "engine/crypto/Digest.h"

#include "engine/core/Hex.h"
#include "engine/crypto/OpenSslHandles.h"

#include <openssl/evp.h>

namespace rf {

std::size_t Digest::Size(DigestKind kind) {
    return static_cast<std::size_t>(EVP_MD_get_size(DigestAlgorithm(kind)));
}

Bytes Digest::Of(DigestKind kind, ByteView bytes) {
    DigestContext context(EVP_MD_CTX_new());
    if (!context) throw CryptoError("digest: out of memory");
    // Sized for OpenSSL's largest digest, then cut to the length the final call reports, such as
    // 32 for SHA-256.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_DigestInit_ex(context.get(), DigestAlgorithm(kind), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), out.data(), &length) != 1) {
        throw CryptoError("digest failed");
    }
    out.resize(length);
    return out;
}

std::string Digest::Hex(DigestKind kind, ByteView bytes) {
    return ToHex(Of(kind, bytes));
}

}  // namespace rf
