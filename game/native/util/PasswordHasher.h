#pragma once
// Salted PBKDF2-HMAC-SHA1 password hashes stored as one text "iterations:salt:hash" (decimal
// count, standard Base64 salt and hash), checked in constant time.

#include <cstddef>
#include <string>
#include <string_view>

namespace ringfall {

/// Hashes and checks passwords. Stateless: every secret comes from the caller.
class PasswordHasher {
public:
    /// Bytes of random salt per new hash.
    static constexpr int SALT_BYTE_SIZE = 24;
    /// Bytes of derived hash per new hash.
    static constexpr int HASH_BYTE_SIZE = 24;
    /// Iteration count of new hashes. Texts carry their own count, so older texts made with
    /// fewer iterations (1000) still verify.
    static constexpr int PBKDF2_ITERATIONS = 600'000;
    /// Field of the iteration count in the stored text.
    static constexpr int ITERATION_INDEX = 0;
    /// Field of the salt.
    static constexpr int SALT_INDEX = 1;
    /// Field of the hash.
    static constexpr int PBKDF2_INDEX = 2;

    // Stored texts are refused outside these bounds: a count of 0 or a hash of 0 bytes would
    // let any password through, and an absurd count would stall the game.
    /// Fewest iterations a stored text may ask for.
    static constexpr int kMinIterations = 1;
    /// Most iterations a stored text may ask for.
    static constexpr int kMaxIterations = 10'000'000;
    /// Shortest salt a stored text may carry, in bytes.
    static constexpr std::size_t kMinSaltBytes = 8;
    /// Shortest hash a stored text may carry, in bytes.
    static constexpr std::size_t kMinHashBytes = 16;
    /// Longest hash a stored text may carry: what HashPassword writes. Each 20 bytes more cost
    /// one more full run of the iterations, so a longer one would make checking a hostile text
    /// cost many normal verifications.
    static constexpr std::size_t kMaxHashBytes = HASH_BYTE_SIZE;

    /// A new stored text for the password: PBKDF2_ITERATIONS, a fresh salt, the derived hash.
    static std::string HashPassword(std::string_view password);
    /// True when the password matches the stored text. A text that does not read (fewer than
    /// three fields, a count that is no integer or out of bounds, a field that is not Base64, a
    /// salt too short, a hash too short or longer than kMaxHashBytes) gives false; this never
    /// throws for any stored text.
    static bool VerifyPassword(std::string_view password, std::string_view storedHash);
};

}  // namespace ringfall
