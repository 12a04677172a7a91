#include "game/native/util/TextCipher.h"

#include "engine/core/Utf8.h"
#include "engine/crypto/AesCipher.h"
#include "engine/crypto/Base64Text.h"

namespace ringfall {

namespace {

constexpr std::size_t kKeyCharacters = 32;
constexpr std::size_t kVectorCharacters = 16;
constexpr std::string_view kNoResult = "TextCipher: the text does not decrypt under this key";

// Pads the text with blanks to `characters` UTF-16 units and keeps the first `bytes` bytes of
// its UTF-8 form (each character is at least one byte, so there are always enough).
rf::Bytes PaddedBytes(std::string_view text, std::size_t characters, std::size_t bytes) {
    std::string padded = rf::RepairUtf8(text);
    const std::size_t units = rf::Utf16Length(padded);
    if (units < characters) padded.append(characters - units, ' ');
    const rf::ByteView all = rf::AsBytes(padded);
    return rf::Bytes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(bytes));
}

std::string Run(rf::AesMode mode, std::string_view text, std::string_view key,
                std::string_view iv) {
    const rf::Bytes keyBytes = TextCipher::KeyBytes(key);
    const rf::Bytes ivBytes = mode == rf::AesMode::Cbc ? TextCipher::VectorBytes(iv) : rf::Bytes{};
    return rf::Base64Text::EncodeBytes(
        rf::AesCipher::Encrypt(mode, keyBytes, ivBytes, rf::AsBytes(text)));
}

}  // namespace

rf::Bytes TextCipher::KeyBytes(std::string_view key) {
    return PaddedBytes(key, kKeyCharacters, rf::AesCipher::kKeySize);
}

rf::Bytes TextCipher::VectorBytes(std::string_view iv) {
    return PaddedBytes(iv, kVectorCharacters, rf::AesCipher::kBlockSize);
}

std::string TextCipher::Encrypt(std::string_view text, std::string_view key) {
    return Run(rf::AesMode::Ecb, text, key, {});
}

std::string TextCipher::Encrypt(std::string_view text, std::string_view key, std::string_view iv) {
    return Run(rf::AesMode::Cbc, text, key, iv);
}

std::string TextCipher::Decrypt(std::string_view cipherText, std::string_view key) {
    const rf::Bytes cipher = rf::Base64Text::DecodeBytes(cipherText).OrThrow<rf::FormatError>();
    // This form lets the cipher's own error reach the caller.
    const rf::Bytes plain = rf::AesCipher::Decrypt(rf::AesMode::Ecb, KeyBytes(key), {}, cipher)
                                .OrThrow<rf::CryptoError>();
    return rf::RepairUtf8(plain);
}

std::string TextCipher::Decrypt(std::string_view cipherText, std::string_view key,
                                std::string_view iv) {
    const rf::Bytes cipher = rf::Base64Text::DecodeBytes(cipherText).OrThrow<rf::FormatError>();
    // This form has no result to give when the cipher step fails: an argument error.
    rf::Result<rf::Bytes> plain =
        rf::AesCipher::Decrypt(rf::AesMode::Cbc, KeyBytes(key), VectorBytes(iv), cipher);
    if (!plain) throw std::invalid_argument(std::string(kNoResult));
    return rf::RepairUtf8(*plain);
}

}  // namespace ringfall
