/*
 * Fills buffers from OpenSSL's random generator, in pieces because RAND_bytes takes an int length.
 */
#include "engine/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>

namespace rf {

void SecureRandom::Fill(std::span<std::uint8_t> bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += INT_MAX) {
        const std::size_t n = std::min<std::size_t>(INT_MAX, bytes.size() - at);
        // A throw on a later piece leaves the earlier ones already overwritten; an empty span
        // never gets here.
        if (RAND_bytes(bytes.data() + at, static_cast<int>(n)) != 1)
            throw CryptoError("the secure random source failed");
    }
}

Bytes SecureRandom::Take(std::size_t count) {
    Bytes bytes(count);
    Fill(bytes);
    return bytes;
}

}  // namespace rf
