#pragma once
// Owning handles of OpenSSL contexts, private to the crypto layer's sources.

#include <openssl/evp.h>

#include <memory>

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

}  // namespace rf
