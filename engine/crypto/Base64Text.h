#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) of texts and bytes.

#include "engine/core/Result.h"
#include "engine/crypto/Bytes.h"

#include <string>
#include <string_view>

namespace rf {

/// Base64 texts. Decoding skips blanks, tabs and line breaks and otherwise accepts only the
/// standard alphabet with correct "=" padding; anything else is a failure that says what is
/// wrong.
class Base64Text {
public:
    /// The Base64 of the text's bytes (UTF-8).
    static std::string Encode(std::string_view text) { return EncodeBytes(AsBytes(text)); }
    /// The text whose UTF-8 bytes the Base64 encodes; bytes that are not well-formed UTF-8 become
    /// U+FFFD. A failure when the text is not Base64.
    static Result<std::string> Decode(std::string_view base64);

    /// The Base64 of the bytes.
    static std::string EncodeBytes(ByteView bytes);
    /// The bytes the Base64 encodes; a failure when the text is not Base64.
    static Result<Bytes> DecodeBytes(std::string_view base64);
};

}  // namespace rf
