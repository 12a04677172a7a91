#pragma once
// AES-256 with PKCS #7 padding in ECB or CBC mode, over OpenSSL's EVP interface.
// ECB shows repeated plain blocks as repeated cipher blocks and neither mode authenticates:
// use them where a peer's format needs them, not to keep secrets.

#include "engine/core/Result.h"
#include "engine/crypto/Bytes.h"

namespace rf {

/// The block modes offered.
enum class AesMode { Ecb, Cbc };

/// AES with a 256-bit key and PKCS #7 padding.
class AesCipher {
public:
    /// Key length in bytes.
    static constexpr std::size_t kKeySize = 32;
    /// Block and initialisation-vector length in bytes.
    static constexpr std::size_t kBlockSize = 16;

    /// The cipher bytes of the plain bytes (a whole number of blocks, at least one). The key must
    /// be 32 bytes, and for CBC the vector 16 bytes (ECB ignores it); else std::invalid_argument.
    static Bytes Encrypt(AesMode mode, ByteView key, ByteView iv, ByteView plain);
    /// The plain bytes of cipher bytes made by Encrypt with the same mode, key and vector, or, in
    /// either mode alike, a failure when they do not decrypt to valid padding (a wrong key or
    /// vector, damaged bytes). A bad key or vector length is std::invalid_argument, as for
    /// Encrypt.
    static Result<Bytes> Decrypt(AesMode mode, ByteView key, ByteView iv, ByteView cipher);
};

}  // namespace rf
