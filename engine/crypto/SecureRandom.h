#pragma once
// Random bytes from the operating system's cryptographic generator (through OpenSSL), for salts,
// keys and identifiers. Not the engine's seedable game random source.

#include "engine/crypto/Bytes.h"

#include <span>

namespace rf {

/// The cryptographic random source.
class SecureRandom {
public:
    /// Fills the bytes; throws CryptoError when the generator cannot give them.
    static void Fill(std::span<std::uint8_t> bytes);
    /// That many fresh random bytes; throws CryptoError when the generator cannot give them.
    static Bytes Take(std::size_t count);
};

}  // namespace rf
