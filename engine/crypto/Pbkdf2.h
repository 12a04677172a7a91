#pragma once
// Password-based key derivation (PBKDF2, RFC 8018) with an HMAC of one of the engine's digests.

#include "engine/crypto/Bytes.h"
#include "engine/crypto/Digest.h"

namespace rf {

/// The bytes PBKDF2-HMAC of the digest derives from a password and a salt. Throws
/// std::invalid_argument for iterations below 1 or a length of 0; CryptoError if OpenSSL fails.
Bytes Pbkdf2Hmac(DigestKind digest, ByteView password, ByteView salt, int iterations,
                 std::size_t length);

}  // namespace rf
