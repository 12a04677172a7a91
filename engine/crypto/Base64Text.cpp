/*
 * Converts between bytes and Base64 text with OpenSSL's block calls, in pieces so that lengths fit
 * an int. Decoding first drops white space, then checks length and alphabet, decodes, and cuts off
 * the bytes that stand for padding. Decode builds on DecodeBytes and then repairs the result as
 * UTF-8.
 */
#include "engine/crypto/Base64Text.h"

#include "engine/core/Ascii.h"
#include "engine/core/Utf8.h"

#include <openssl/evp.h>

#include <algorithm>

namespace rf {

namespace {

// OpenSSL's block calls take int lengths: long inputs go through in pieces of whole groups.
constexpr std::size_t kEncodeChunk = 3 * (1u << 20);
// Chunks are multiples of 4 characters here and of 3 bytes when encoding, so only the last piece
// can carry padding and the pieces join seamlessly.
constexpr std::size_t kDecodeChunk = 4 * (1u << 20);

bool IsBase64Digit(char c) {
    return IsAsciiAlnum(c) || c == '+' || c == '/';
}

bool IsSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string Base64Text::EncodeBytes(ByteView bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give 4 * ((4 + 2) / 3) = 8 characters.
    out.resize(4 * ((bytes.size() + 2) / 3));
    std::size_t written = 0;
    for (std::size_t at = 0; at < bytes.size(); at += kEncodeChunk) {
        const std::size_t n = std::min(kEncodeChunk, bytes.size() - at);
        // EVP_EncodeBlock writes a terminating NUL: give it a scratch byte past the text.
        std::string piece(4 * ((n + 2) / 3) + 1, '\0');
        const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(piece.data()),
                                           bytes.data() + at, static_cast<int>(n));
        // Copies only the characters, leaving the scratch NUL behind.
        out.replace(written, static_cast<std::size_t>(length), piece, 0,
                    static_cast<std::size_t>(length));
        written += static_cast<std::size_t>(length);
    }
    return out;
}

Result<Bytes> Base64Text::DecodeBytes(std::string_view base64) {
    std::string clean;
    clean.reserve(base64.size());
    for (char c : base64) {
        if (!IsSkipped(c)) clean.push_back(c);
    }
    if (clean.size() % 4 != 0) return Fail("Base64: length is not a multiple of 4");
    std::size_t padding = 0;
    // The length check above guarantees at least 4 characters here, so looking at the second last
    // stays in range.
    if (!clean.empty() && clean.back() == '=') padding = clean[clean.size() - 2] == '=' ? 2 : 1;
    // Only the one or two trailing "=" are exempt, so one placed earlier, as in "A===", is
    // rejected.
    for (std::size_t i = 0; i < clean.size() - padding; ++i) {
        if (!IsBase64Digit(clean[i])) return Fail("Base64: character outside the alphabet");
    }
    Bytes out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t at = 0; at < clean.size(); at += kDecodeChunk) {
        const std::size_t n = std::min(kDecodeChunk, clean.size() - at);
        Bytes piece(n / 4 * 3);
        const int length =
            EVP_DecodeBlock(piece.data(), reinterpret_cast<const unsigned char*>(clean.data() + at),
                            static_cast<int>(n));
        if (length < 0) return Fail("Base64: not decodable");
        // The length counts padding too: "TQ==" yields 3 bytes here, and the final resize keeps 1.
        out.insert(out.end(), piece.begin(), piece.begin() + length);
    }
    // EVP_DecodeBlock decodes the padding as zero bytes.
    out.resize(out.size() - padding);
    return out;
}

Result<std::string> Base64Text::Decode(std::string_view base64) {
    Result<Bytes> bytes = DecodeBytes(base64);
    if (!bytes) return Failure{bytes.Error()};
    return RepairUtf8(*bytes);
}

}  // namespace rf
