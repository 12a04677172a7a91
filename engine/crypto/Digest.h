#pragma once
// Message digests (MD5, SHA-1, SHA-256) of bytes and texts, over OpenSSL's EVP interface.

#include "engine/crypto/Bytes.h"

#include <string>
#include <string_view>

namespace rf {

/// The digests the engine offers.
enum class DigestKind { Md5, Sha1, Sha256 };

/// One-shot digests; each call makes and frees its own context, so calls may run on any thread.
class Digest {
public:
    /// The digest's length in bytes (16, 20, 32).
    static std::size_t Size(DigestKind kind);
    /// The digest of the bytes.
    static Bytes Of(DigestKind kind, ByteView bytes);
    /// The digest of the bytes as lowercase hexadecimal text (2 digits per byte).
    static std::string Hex(DigestKind kind, ByteView bytes);

    /// MD5 of the text's bytes (UTF-8) as 32 lowercase hexadecimal digits.
    static std::string Md5Hex(std::string_view text) { return Hex(DigestKind::Md5, AsBytes(text)); }
    /// SHA-1 of the text's bytes (UTF-8) as 40 lowercase hexadecimal digits.
    static std::string Sha1Hex(std::string_view text) {
        return Hex(DigestKind::Sha1, AsBytes(text));
    }
    /// SHA-256 of the text's bytes (UTF-8) as 64 lowercase hexadecimal digits.
    static std::string Sha256Hex(std::string_view text) {
        return Hex(DigestKind::Sha256, AsBytes(text));
    }
};

}  // namespace rf
