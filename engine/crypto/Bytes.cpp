/*
 * Writes each byte as two lowercase digits, high half first, so 0x0A becomes "0a"; empty input
 * gives empty text.
 */
#include "engine/crypto/Bytes.h"

namespace rf {

std::string ToHexLower(ByteView bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0x0F]);
    }
    return text;
}

}  // namespace rf
