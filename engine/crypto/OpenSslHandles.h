#pragma once
// Owning handles of OpenSSL contexts and the digest table, private to the crypto layer's sources.

#include <openssl/evp.h>

#include <memory>

#include "engine/crypto/Digest.h"

namespace rf {

struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

/// A digest context freed when the handle goes.
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;
/// A cipher context freed (and its key material cleared) when the handle goes.
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

/// OpenSSL's algorithm for a digest kind.
inline const EVP_MD* DigestAlgorithm(DigestKind kind) {
    switch (kind) {
        case DigestKind::Md5:
            return EVP_md5();
        case DigestKind::Sha1:
            return EVP_sha1();
        case DigestKind::Sha256:
            break;
    }
    return EVP_sha256();
}

}  // namespace rf
