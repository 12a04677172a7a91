// The crypto layer against published vectors, never against values it computed itself.

#include "engine/core/Hex.h"
#include "engine/crypto/AesCipher.h"
#include "engine/crypto/Base64Text.h"
#include "engine/crypto/ConstantTime.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/crypto/SecureRandom.h"

#include <gtest/gtest.h>

#include <string>

namespace rf {
namespace {

// Reads two digits per byte, so "0a1b" becomes 0x0a, 0x1b. A last odd digit is dropped, since a
// pair needs i + 1 inside the text, and a pair such as "zz" makes std::stoi throw.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

struct DigestCase {
    DigestKind kind;
    std::string_view text;
    std::string_view hex;
};

TEST(Digest, PublishedDigestsOfEmptyAndAbc) {
    const DigestCase cases[] = {
        {DigestKind::Md5, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {DigestKind::Md5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {DigestKind::Sha1, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {DigestKind::Sha1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {DigestKind::Sha256, "",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {DigestKind::Sha256, "abc",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    };
    for (const DigestCase& c : cases) {
        EXPECT_EQ(Digest::Hex(c.kind, AsBytes(c.text)), c.hex) << c.text;
        // Size counts bytes and hex uses two digits for each: MD5 has 16 bytes and 32 digits.
        EXPECT_EQ(Digest::Size(c.kind) * 2, c.hex.size());
    }
    // The shortcuts must give the same published values as the general call above.
    EXPECT_EQ(Digest::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Digest::Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Digest::Sha256Hex(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(Base64Text, Rfc4648ExamplesAndUtf8) {
    // The lengths from 0 to 6 go through each padding form: one byte left over ends in "==", two
    // in "=", none without padding. In the last row the final letter takes two bytes in UTF-8, so
    // 4 bytes give 8 characters.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"Zo\xC3\xAB", "Wm/Dqw=="},
    };
    for (const auto& [text, base64] : cases) {
        EXPECT_EQ(Base64Text::Encode(text), base64);
        EXPECT_EQ(Base64Text::Decode(base64).Value(), text);
    }
    // Line breaks and blanks between groups are skipped, as mail-wrapped texts have them.
    EXPECT_EQ(Base64Text::Decode("Zm9v\r\nYmFy ").Value(), "foobar");
    // A byte that starts no UTF-8 sequence becomes U+FFFD.
    EXPECT_EQ(Base64Text::Decode("/w==").Value(), "\xEF\xBF\xBD");
    // The byte form returns the data without the UTF-8 repair. The characters '/' and 'w' stand
    // for 63 and 48, in bits 111111 and 110000, whose first eight bits are 0xFF.
    EXPECT_EQ(Base64Text::DecodeBytes("/w==").Value(), Bytes{0xFF});
}

TEST(Base64Text, RefusesWhatIsNotBase64) {
    // Covers missing or surplus padding, data after the padding, padding in front, and characters
    // outside the standard alphabet, '-' of the URL variant among them.
    for (std::string_view bad :
         {"Zg=", "Zg", "Z===", "====", "Zg==Zg==", "Zm9v!mFy", "Zm-v", "=Zm9"}) {
        const Result<std::string> decoded = Base64Text::Decode(bad);
        EXPECT_FALSE(decoded) << bad;
        // Bad text comes back as a failed result and not as an exception; the prefix tells which
        // layer refused it.
        EXPECT_TRUE(decoded.Error().starts_with("Base64: ")) << bad << ": " << decoded.Error();
    }
}

TEST(Base64Text, LongInputCrossesChunkBoundaries) {
    Bytes bytes(3 * 1024 * 1024 + 1025);  // past one piece of each direction
    // 31 is odd, so the products run through all 256 byte values before they repeat.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31);
    const std::string text = Base64Text::EncodeBytes(bytes);
    // Each started group of three bytes gives four characters: 3146753 bytes make 1048918 groups
    // and 4195672 characters. The length leaves two bytes over, so the end is padded too.
    EXPECT_EQ(text.size(), 4 * ((bytes.size() + 2) / 3));
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(Base64Text::DecodeBytes(text).Value(), bytes);
}

// Owns its password and salt as strings with a length, because one vector has a zero byte inside
// both; built from a bare literal, "pass\0word" would stop after "pass".
struct Pbkdf2Case {
    std::string password;
    std::string salt;
    int iterations;
    std::string_view hex;
};

TEST(Pbkdf2, Rfc6070HmacSha1Vectors) {
    const Pbkdf2Case cases[] = {
        {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Pbkdf2Case& c : cases) {
        // The expected text sets the key length: 40 digits ask for 20 bytes, one whole SHA-1
        // output, 50 digits for 25, which needs a second block, and 32 digits for 16, a shortened
        // first block.
        const Bytes key = Pbkdf2Hmac(DigestKind::Sha1, AsBytes(c.password), AsBytes(c.salt),
                                     c.iterations, c.hex.size() / 2);
        EXPECT_EQ(ToHex(key), c.hex) << c.password << " " << c.iterations;
    }
}

TEST(Pbkdf2, RefusesBadArguments) {
    // Zero iterations and a zero key length are mistakes of the caller, so they throw.
    EXPECT_THROW(Pbkdf2Hmac(DigestKind::Sha1, AsBytes("p"), AsBytes("salt"), 0, 20),
                 std::invalid_argument);
    EXPECT_THROW(Pbkdf2Hmac(DigestKind::Sha1, AsBytes("p"), AsBytes("salt"), 1, 0),
                 std::invalid_argument);
    // An empty password is a valid input (RFC 8018 allows it).
    EXPECT_EQ(Pbkdf2Hmac(DigestKind::Sha1, {}, AsBytes("salt"), 1, 20).size(), 20u);
}

TEST(AesCipher, KnownAnswersEcbAndCbc) {
    // FIPS-197, appendix C.3: one block under a 256-bit key.
    const Bytes key = FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    const Bytes plain = FromHex("00112233445566778899aabbccddeeff");
    const Bytes ecb = AesCipher::Encrypt(AesMode::Ecb, key, {}, plain);
    ASSERT_EQ(ecb.size(), 32u);  // the block and a whole block of padding
    // Only the first block is compared, as the published vector has no padding block.
    EXPECT_EQ(ToHex(ByteView(ecb).first(16)), "8ea2b7ca516745bfeafc49904b496089");
    EXPECT_EQ(AesCipher::Decrypt(AesMode::Ecb, key, {}, ecb).Value(), plain);

    // NIST SP 800-38A, F.2.5: CBC-AES256, the first two blocks.
    const Bytes cbcKey =
        FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes cbcPlain =
        FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    const Bytes cbc = AesCipher::Encrypt(AesMode::Cbc, cbcKey, iv, cbcPlain);
    // Padding is added even when the text fills its blocks: 32 bytes of plain text become 48.
    ASSERT_EQ(cbc.size(), 48u);
    EXPECT_EQ(ToHex(ByteView(cbc).first(32)),
              "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");
    EXPECT_EQ(AesCipher::Decrypt(AesMode::Cbc, cbcKey, iv, cbc).Value(), cbcPlain);
}

TEST(AesCipher, RefusesBadKeysAndDamagedCipherBytes) {
    const Bytes key(32, 7);
    const Bytes iv(16, 1);
    // Wrong key and IV sizes throw as mistakes of the caller, in contrast to the failed results
    // for wrong contents below.
    EXPECT_THROW(AesCipher::Encrypt(AesMode::Ecb, Bytes(31, 7), {}, AsBytes("x")),
                 std::invalid_argument);
    EXPECT_THROW(AesCipher::Encrypt(AesMode::Cbc, key, Bytes(15, 1), AsBytes("x")),
                 std::invalid_argument);
    EXPECT_THROW((void)AesCipher::Decrypt(AesMode::Ecb, Bytes(31, 7), {}, Bytes(16, 0)),
                 std::invalid_argument);
    Bytes otherKey = key;
    // One flipped bit keeps the length valid, so the failure comes from decrypting and not from
    // the size check.
    otherKey[0] ^= 1;
    // A wrong key and damaged bytes fail alike in both modes: a failure that says so, no
    // exception. (A wrong key almost never leaves valid padding; fixed cases where it does not.)
    for (AesMode mode : {AesMode::Ecb, AesMode::Cbc}) {
        SCOPED_TRACE(mode == AesMode::Ecb ? "ECB" : "CBC");
        // Nine bytes of text pad to one block of 16, so the cut to 15 bytes below leaves less than
        // a whole block.
        const Bytes cipher = AesCipher::Encrypt(mode, key, iv, AsBytes("some text"));
        for (const Result<Bytes>& failed :
             {AesCipher::Decrypt(mode, otherKey, iv, cipher),
              AesCipher::Decrypt(mode, key, iv, ByteView(cipher).first(15))}) {
            EXPECT_FALSE(failed);
            // The same message in both cases, so it does not tell a wrong key from damaged bytes.
            EXPECT_EQ(failed.Error(), "AES: the cipher text does not decrypt under this key");
        }
    }
}

TEST(SecureRandom, GivesFreshBytes) {
    const Bytes a = SecureRandom::Take(32);
    const Bytes b = SecureRandom::Take(32);
    EXPECT_EQ(a.size(), 32u);
    // Two draws of 32 bytes could match by chance only once in 2^256, so equality would mean
    // repeated output.
    EXPECT_NE(a, b);
}

TEST(ConstantTime, EqualOnlyForSameBytesAndLength) {
    EXPECT_TRUE(ConstantTimeEquals(AsBytes("abc"), AsBytes("abc")));
    EXPECT_TRUE(ConstantTimeEquals({}, {}));
    EXPECT_FALSE(ConstantTimeEquals(AsBytes("abc"), AsBytes("abd")));
    // A matching beginning is not enough, since the lengths differ; two empty inputs count as
    // equal.
    EXPECT_FALSE(ConstantTimeEquals(AsBytes("abc"), AsBytes("ab")));
    EXPECT_FALSE(ConstantTimeEquals({}, AsBytes("a")));
}

}  // namespace
}  // namespace rf
