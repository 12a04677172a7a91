#include "game/native/util/PasswordHasher.h"

#include <charconv>
#include <optional>
#include <vector>

#include "engine/crypto/Base64Text.h"
#include "engine/crypto/ConstantTime.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/crypto/SecureRandom.h"

namespace ringfall {

namespace {

constexpr char kFieldSeparator = ':';

rf::Bytes DeriveKey(std::string_view password, rf::ByteView salt, int iterations,
                    std::size_t outputBytes) {
    return rf::Pbkdf2Hmac(rf::DigestKind::Sha1, rf::AsBytes(password), salt, iterations,
                          outputBytes);
}

std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(kFieldSeparator, start);
        fields.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) return fields;
        start = at + 1;
    }
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// A decimal 32-bit integer with blanks around it and an optional sign, as counts were written.
std::optional<int> ReadCount(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

}  // namespace

std::string PasswordHasher::HashPassword(std::string_view password) {
    const rf::Bytes salt = rf::SecureRandom::Take(SALT_BYTE_SIZE);
    const rf::Bytes hash = DeriveKey(password, salt, PBKDF2_ITERATIONS, HASH_BYTE_SIZE);
    return std::to_string(PBKDF2_ITERATIONS) + kFieldSeparator + rf::Base64Text::EncodeBytes(salt) +
           kFieldSeparator + rf::Base64Text::EncodeBytes(hash);
}

bool PasswordHasher::VerifyPassword(std::string_view password, std::string_view storedHash) {
    const std::vector<std::string_view> fields = SplitFields(storedHash);
    if (fields.size() <= PBKDF2_INDEX) return false;
    const std::optional<int> iterations = ReadCount(fields[ITERATION_INDEX]);
    if (!iterations || *iterations < kMinIterations || *iterations > kMaxIterations) return false;
    rf::Result<rf::Bytes> saltRead = rf::Base64Text::DecodeBytes(fields[SALT_INDEX]);
    rf::Result<rf::Bytes> hashRead = rf::Base64Text::DecodeBytes(fields[PBKDF2_INDEX]);
    if (!saltRead || !hashRead) return false;
    const rf::Bytes& salt = *saltRead;
    const rf::Bytes& hash = *hashRead;
    if (salt.size() < kMinSaltBytes || hash.size() < kMinHashBytes || hash.size() > kMaxHashBytes)
        return false;
    try {
        return rf::ConstantTimeEquals(hash, DeriveKey(password, salt, *iterations, hash.size()));
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace ringfall
