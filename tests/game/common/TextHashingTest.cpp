// The text hashing helpers: published digests, the MD5-text test, Base64 and the salted hash.

#include <gtest/gtest.h>

#include "engine/crypto/Bytes.h"
#include "game/common/TextHashing.h"

namespace ringfall {
namespace {

TEST(TextHashing, DigestsOfEmptyAndAbcAreThePublishedOnes) {
    EXPECT_EQ(Md5Hash::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ShaHash::Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(ShaHash::Sha256Hex(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(HashText::Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The optional second argument switches the hex digits to upper case; without it they are
    // lower case, as in the checks above.
    EXPECT_EQ(HashText::Sha1("abc", true), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(HashText::Sha256("abc", true),
              "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
}

TEST(TextHashing, Md5TextTest) {
    const std::string hex = Md5Hash::Md5Hex("https://example.com/a.png");
    EXPECT_TRUE(Md5Hash::IsMd5Hex(hex));
    // Upper-case digits are accepted as well.
    EXPECT_TRUE(Md5Hash::IsMd5Hex(HashText::Md5("https://example.com/a.png", true)));
    // An MD5 text is exactly 32 hex digits: this one has 31, the next has 32 but starts with g,
    // and the one after has 33.
    EXPECT_FALSE(Md5Hash::IsMd5Hex(hex.substr(1)));
    EXPECT_FALSE(Md5Hash::IsMd5Hex("g" + hex.substr(1)));
    EXPECT_FALSE(Md5Hash::IsMd5Hex(hex + "0"));
    EXPECT_FALSE(Md5Hash::IsMd5Hex(""));
}

TEST(TextHashing, Base64RoundTripsTextsOutsideAscii) {
    EXPECT_EQ(HashText::EncodeBase64("Zo\xC3\xAB"), "Wm/Dqw==");
    // The samples contain UTF-8 characters of one, two, three and four bytes, plus the empty text.
    for (const char* text :
         {"", "plain", "Zo\xC3\xAB", "\xE4\xB8\xAD\xE6\x96\x87", "\xF0\x9F\x8E\xB2"})
        EXPECT_EQ(HashText::DecodeBase64(HashText::EncodeBase64(text)), text);
    // Text that is not Base64 throws instead of giving a partial result.
    EXPECT_THROW(HashText::DecodeBase64("not base64"), rf::FormatError);
}

TEST(TextHashing, SaltedHashIsDoubleSha256UnderTheBuiltInSalt) {
    // Reference values from an independent implementation (Python's hashlib).
    EXPECT_EQ(SaltedHash::Salt(), "c2590f0b8ecb33bcc979ac10923710e8");
    // The final comparison builds a hash by hand: the text's SHA-256 digest, with the MD5 of
    // another salt word appended, is hashed by SHA-256 again.
    EXPECT_EQ(SaltedHash::HashWithSalt("Zo\xC3\xAB"),
              "e9c5305eac501e6cb006758278cba47c157baa2ee82f4309c4d8bf0beeb68b41");
    // Another salt gives another result for the same text.
    EXPECT_NE(SaltedHash::HashWithSalt("Zo\xC3\xAB"),
              HashText::Sha256(HashText::Sha256("Zo\xC3\xAB") + HashText::Md5("OTHERSALT")));
}

}  // namespace
}  // namespace ringfall
