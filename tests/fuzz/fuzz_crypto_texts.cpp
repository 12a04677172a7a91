// Texts that reach the crypto and regex layers from outside: Base64, stored password hashes,
// cipher texts, colour texts and validated fields.
#include "FuzzEngine.h"
#include "engine/crypto/Base64Text.h"
#include "game/common/SmallUtilities.h"
#include "game/native/util/PasswordHasher.h"
#include "game/native/util/TextCipher.h"
#include "game/social/names/RegexValidator.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    std::string_view text = rf::fuzz::AsText(data, size);
    rf::fuzz::Guarded([&] { (void)rf::Base64Text::Decode(text); });
    rf::fuzz::Guarded([&] { (void)ringfall::TextCipher::Decrypt(text, "key"); });
    rf::fuzz::Guarded([&] { (void)ringfall::TextCipher::Decrypt(text, "key", "iv"); });
    (void)ringfall::HtmlColorUtility::ToColor(text);
    using V = ringfall::RegexValidator;
    for (std::string_view pattern : {V::PATTERN_EMAIL, V::PATTERN_HTML, V::PATTERN_PASSWORD,
                                     V::PATTERN_CHINESE_POST_CODE, V::PATTERN_PHONE_NO}) {
        (void)V::IsMatch(text, pattern);
        (void)V::IsFullMatch(text, pattern);
    }
    // Stored hashes may ask for up to ten million rounds: keep the fuzzed ones short and cheap
    // (a count of at most four characters and a small hash) so each input stays fast.
    const size_t colon = text.find(':');
    if (size <= 160 && colon != std::string_view::npos && colon <= 3)
        (void)ringfall::PasswordHasher::VerifyPassword("password", text);
    return 0;
}
