#include "engine/crypto/ConstantTime.h"

#include <openssl/crypto.h>

#include <algorithm>

namespace rf {

bool ConstantTimeEquals(ByteView a, ByteView b) {
    const std::size_t common = std::min(a.size(), b.size());
    const bool sameLength = a.size() == b.size();
    // CRYPTO_memcmp reads all `common` bytes; the length test is folded in afterwards so a
    // length mismatch does not skip the comparison.
    const bool sameBytes = common == 0 || CRYPTO_memcmp(a.data(), b.data(), common) == 0;
    return sameLength & sameBytes;
}

}  // namespace rf
