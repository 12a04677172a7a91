/*
 * Turns bytes into hex text, reserving two digits per byte up front.
 */
#include "engine/core/Hex.h"

namespace rf {

std::string ToHex(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) AppendHexByte(text, b);
    return text;
}

}  // namespace rf
