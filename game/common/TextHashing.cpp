/*
 * Produces hexadecimal digests, Base64 text and a salted hash from the engine's digest and Base64
 * functions. HashText adds a choice of letter case over ShaHash and Md5Hash, and SaltedHash builds
 * on HashText in turn.
 */
#include "game/common/TextHashing.h"

#include <algorithm>

#include "engine/core/Ascii.h"
#include "engine/core/Hex.h"
#include "engine/crypto/Base64Text.h"
#include "engine/crypto/Digest.h"

namespace ringfall {

namespace {

// The fixed word the built-in salt is made from. Changing it changes every salted hash.
constexpr std::string_view kSaltWord = "RINGFALLS";

std::string Cased(std::string hex, bool upperCase) {
    return upperCase ? rf::AsciiUppered(hex) : hex;
}

}  // namespace

std::string ShaHash::Sha1Hex(std::string_view text) {
    return rf::Digest::Sha1Hex(text);
}

std::string ShaHash::Sha256Hex(std::string_view text) {
    return rf::Digest::Sha256Hex(text);
}

std::string Md5Hash::Md5Hex(std::string_view text) {
    return rf::Digest::Md5Hex(text);
}

bool Md5Hash::IsMd5Hex(std::string_view text) {
    // This checks the form only; a text of 32 zeros passes too.
    return text.size() == 32 && std::all_of(text.begin(), text.end(), rf::IsHexDigit);
}

std::string HashText::Sha1(std::string_view text, bool upperCase) {
    return Cased(ShaHash::Sha1Hex(text), upperCase);
}

std::string HashText::Sha256(std::string_view text, bool upperCase) {
    return Cased(ShaHash::Sha256Hex(text), upperCase);
}

std::string HashText::Md5(std::string_view text, bool upperCase) {
    return Cased(Md5Hash::Md5Hex(text), upperCase);
}

std::string HashText::EncodeBase64(std::string_view text) {
    return rf::Base64Text::Encode(text);
}

std::string HashText::DecodeBase64(std::string_view base64) {
    return rf::Base64Text::Decode(base64).OrThrow<rf::FormatError>();
}

const std::string& SaltedHash::Salt() {
    // Computed on the first call and kept until the program ends, so the returned reference stays
    // valid between calls.
    static const std::string salt = HashText::Md5(kSaltWord, false);
    return salt;
}

std::string SaltedHash::HashWithSalt(std::string_view text) {
    // The inner digest enters as its 64 hexadecimal characters, not as 32 raw bytes, so the outer
    // hash covers 64 + 32 = 96 characters. Switching either part to capitals would change the
    // result.
    return HashText::Sha256(HashText::Sha256(text, false) + Salt(), false);
}

}  // namespace ringfall
