#pragma once
// AES-256 text encryption in the two forms peers already hold texts in: ECB without a vector and
// CBC with a vector, PKCS #7 padding, results in standard Base64.
//
// NOT for secrets: ECB shows equal plain blocks as equal cipher blocks, neither form detects
// tampering, and keys are texts padded with blanks rather than derived. Keep these for reading
// and writing the existing format; protect passwords with PasswordHasher.

#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace ringfall {

/// Encrypts and decrypts texts under a key (and vector) given as texts. Stateless.
class TextCipher {
public:
    /// Key bytes: the key text padded with blanks to 32 characters (UTF-16 units), as UTF-8,
    /// cut to its first 32 bytes.
    static rf::Bytes KeyBytes(std::string_view key);
    /// Vector bytes: the same with 16 characters and 16 bytes.
    static rf::Bytes VectorBytes(std::string_view iv);

    /// AES-256-ECB of the text's UTF-8 bytes, as Base64.
    static std::string Encrypt(std::string_view text, std::string_view key);
    /// AES-256-CBC of the text's UTF-8 bytes under the vector, as Base64.
    static std::string Encrypt(std::string_view text, std::string_view key, std::string_view iv);
    /// The text of an ECB Base64. Throws rf::FormatError for a text that is not Base64 and
    /// rf::CryptoError when it does not decrypt under the key (bad padding).
    static std::string Decrypt(std::string_view cipherText, std::string_view key);
    /// The text of a CBC Base64. Throws rf::FormatError for a text that is not Base64 and
    /// std::invalid_argument when it does not decrypt under the key and vector.
    static std::string Decrypt(std::string_view cipherText, std::string_view key,
                               std::string_view iv);
};

}  // namespace ringfall
