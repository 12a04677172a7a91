#pragma once
// Byte buffers of the crypto layer and its error kinds.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

/// An owned run of bytes (a digest, a salt, a key, cipher bytes).
using Bytes = std::vector<std::uint8_t>;
/// A borrowed run of bytes.
using ByteView = std::span<const std::uint8_t>;

/// The bytes of a text as they stand (UTF-8 for the engine's texts).
inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// The bytes copied into a string, unchanged (no check that they are UTF-8).
inline std::string BytesToString(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// A cryptographic step failed (a cipher refused its input, the random source failed).
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A text is not in the format asked for (e.g. not Base64), thrown by interfaces whose contract
/// is to throw; the engine's decoders answer such a text with a failed Result.
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace rf
