#pragma once
// Ready text operations that nothing in the game calls yet: digests of a text as hexadecimal
// texts, a test for MD5-looking texts, Base64 of a text and a salted double SHA-256. Texts are
// UTF-8; hexadecimal texts are two digits per byte, high half first, without separators.

#include <string>
#include <string_view>

namespace ringfall {

/// SHA-1 and SHA-256 texts.
class ShaHash {
public:
    /// SHA-1 of the text's UTF-8 bytes: 40 lowercase hexadecimal digits.
    static std::string Sha1Hex(std::string_view text);
    /// SHA-256 of the text's UTF-8 bytes: 64 lowercase hexadecimal digits.
    static std::string Sha256Hex(std::string_view text);
};

/// MD5 texts.
class Md5Hash {
public:
    /// MD5 of the text's UTF-8 bytes: 32 lowercase hexadecimal digits.
    static std::string Md5Hex(std::string_view text);
    /// True when the text is exactly 32 characters, each 0-9, a-f or A-F.
    static bool IsMd5Hex(std::string_view text);
};

/// One facade over the three digests, with a choice of letter case, and over Base64.
class HashText {
public:
    /// ShaHash::Sha1Hex, in capitals when upperCase.
    static std::string Sha1(std::string_view text, bool upperCase = false);
    /// ShaHash::Sha256Hex, in capitals when upperCase.
    static std::string Sha256(std::string_view text, bool upperCase = false);
    /// Md5Hash::Md5Hex, in capitals when upperCase.
    static std::string Md5(std::string_view text, bool upperCase = false);
    /// Standard Base64 of the text's UTF-8 bytes (rf::Base64Text::Encode).
    static std::string EncodeBase64(std::string_view text);
    /// The text the Base64 encodes (rf::Base64Text::Decode); throws rf::FormatError when the text
    /// is not Base64.
    static std::string DecodeBase64(std::string_view base64);
};

/// A double SHA-256 under a salt built into the game. It is fast and its salt is the same for
/// everyone: fit for stable names and tokens, NOT a password hash (use PasswordHasher for those).
class SaltedHash {
public:
    /// Sha256(Sha256(text) + salt), both lowercase: 64 lowercase hexadecimal digits.
    static std::string HashWithSalt(std::string_view text);
    /// The built-in salt: the lowercase MD5 text of a fixed word (32 characters).
    static const std::string& Salt();
};

}  // namespace ringfall
