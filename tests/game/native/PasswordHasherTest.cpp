// Password hashes: the round trip, stored texts of other counts and sizes, and every stored
// text that must be refused (never verified, never thrown).

#include <gtest/gtest.h>

#include <string>

#include "game/native/util/PasswordHasher.h"

namespace ringfall {
namespace {

TEST(PasswordHasher, NewHashesVerifyAndDifferBySalt) {
    const std::string a = PasswordHasher::HashPassword("correct horse");
    const std::string b = PasswordHasher::HashPassword("correct horse");
    EXPECT_NE(a, b);
    // "600000", 32 characters of salt and 32 of hash.
    EXPECT_EQ(a.rfind("600000:", 0), 0u);
    EXPECT_EQ(a.size(), 6 + 1 + 32 + 1 + 32);
    EXPECT_TRUE(PasswordHasher::VerifyPassword("correct horse", a));
    EXPECT_FALSE(PasswordHasher::VerifyPassword("correct horsf", b));
}

TEST(PasswordHasher, StoredTextsOfOtherCountsAndSizesVerify) {
    // Made with 1000 iterations by an independent PBKDF2-HMAC-SHA1 (Python's hashlib).
    const std::string old =
        "1000:AQIDBAUGBwgJCgsMDQ4PEBESExQVFhcY:FfgjfiScPDcJowzLaZu0wtQZO7TX1x6c";
    EXPECT_TRUE(PasswordHasher::VerifyPassword("correct horse", old));
    EXPECT_FALSE(PasswordHasher::VerifyPassword("Correct horse", old));
    // RFC 6070's 25-byte vector at 4096 iterations, written as a stored text with its first 24
    // bytes (the hash length this format writes; PBKDF2's first bytes do not depend on the rest).
    const std::string rfc =
        "4096:c2FsdFNBTFRzYWx0U0FMVHNhbHRTQUxUc2FsdFNBTFRzYWx0:"
        "PS7sT+QchJuAyNg2YsDkSospGpZM8vBw";
    EXPECT_TRUE(PasswordHasher::VerifyPassword("passwordPASSWORDpassword", rfc));
    // All 25 bytes are more than this format writes: refused, even with the right password.
    const std::string rfc25 =
        rfc.substr(0, rfc.rfind(':') + 1) + "PS7sT+QchJuAyNg2YsDkSospGpZM8vBwOA==";
    EXPECT_FALSE(PasswordHasher::VerifyPassword("passwordPASSWORDpassword", rfc25));
    // Blanks and a sign around the count read as before; fields past the third are ignored.
    EXPECT_TRUE(
        PasswordHasher::VerifyPassword("passwordPASSWORDpassword", " +4096 " + rfc.substr(4)));
    EXPECT_TRUE(PasswordHasher::VerifyPassword("correct horse", old + ":extra"));
    // The hash of another password: false, not an error.
    const std::string mixed = old.substr(0, old.rfind(':')) + rfc.substr(rfc.rfind(':'));
    EXPECT_FALSE(PasswordHasher::VerifyPassword("correct horse", mixed));
}

TEST(PasswordHasher, RefusesStoredTextsThatDoNotRead) {
    const std::string salt = "AQIDBAUGBwgJCgsMDQ4PEBESExQVFhcY";  // 24 bytes
    const std::string hash = "FfgjfiScPDcJowzLaZu0wtQZO7TX1x6c";  // 24 bytes
    const struct {
        const char* why;
        std::string stored;
    } cases[] = {
        {"empty", ""},
        {"two fields", "1000:" + salt},
        {"empty hash (would derive 0 bytes and match anything)", "1000:" + salt + ":"},
        {"empty salt", "1000::" + hash},
        {"count zero", "0:" + salt + ":" + hash},
        {"count negative", "-1000:" + salt + ":" + hash},
        {"count too large", "10000001:" + salt + ":" + hash},
        {"count past 32 bits", "99999999999:" + salt + ":" + hash},
        {"count not a number", "many:" + salt + ":" + hash},
        {"count empty", ":" + salt + ":" + hash},
        {"salt not Base64", "1000:@@@@:" + hash},
        {"hash not Base64", "1000:" + salt + ":F=fg"},
        {"salt of 6 bytes", "1000:AQIDBAUG:" + hash},
        {"hash of 12 bytes", "1000:" + salt + ":FfgjfiScPDcJowzL"},
        // Each 20 bytes past the first cost another run of every iteration.
        {"hash of 201 bytes at a million iterations",
         "1000000:" + salt + ":" + std::string(268, 'A')},
    };
    for (const auto& c : cases) {
        bool verified = true;
        EXPECT_NO_THROW(verified = PasswordHasher::VerifyPassword("correct horse", c.stored))
            << c.why;
        EXPECT_FALSE(verified) << c.why;
        EXPECT_FALSE(PasswordHasher::VerifyPassword("", c.stored)) << c.why;
    }
}

}  // namespace
}  // namespace ringfall
