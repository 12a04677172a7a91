// Text encryption: answers of the openssl command line for the same key texts, the key and
// vector padding rules, and the errors of each form.

#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Bytes.h"
#include "game/native/util/TextCipher.h"

namespace ringfall {
namespace {

TEST(TextCipher, MatchesTheOpensslCommandLine) {
    // printf hello | openssl enc -aes-256-ecb -K <"secret" + 26 blanks, hex> -nosalt | base64
    EXPECT_EQ(TextCipher::Encrypt("hello", "secret"), "Nw/9bWRXwiSgNSif9HFiRA==");
    // ... -aes-256-cbc -iv <"vector" + 10 blanks, hex>
    EXPECT_EQ(TextCipher::Encrypt("hello", "secret", "vector"), "zxTuLep6bDVBkuSoxcGBGA==");
    EXPECT_EQ(TextCipher::Decrypt("Nw/9bWRXwiSgNSif9HFiRA==", "secret"), "hello");
    EXPECT_EQ(TextCipher::Decrypt("zxTuLep6bDVBkuSoxcGBGA==", "secret", "vector"), "hello");
}

TEST(TextCipher, KeyAndVectorTextsArePaddedAndCut) {
    const std::string key40 = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
    EXPECT_EQ(TextCipher::Encrypt("text", key40), TextCipher::Encrypt("text", key40.substr(0, 32)));
    EXPECT_EQ(TextCipher::Encrypt("text", "abcde"),
              TextCipher::Encrypt("text", "abcde" + std::string(27, ' ')));
    EXPECT_EQ(TextCipher::Encrypt("text", "k", "iv"),
              TextCipher::Encrypt("text", "k", "iv" + std::string(14, ' ')));
    // Characters, not bytes, are padded: "é" (2 bytes) and 31 blanks make 33 bytes, cut to 32.
    EXPECT_EQ(TextCipher::KeyBytes("\xC3\xA9").size(), 32u);
    EXPECT_EQ(rf::BytesToString(TextCipher::KeyBytes("\xC3\xA9")),
              "\xC3\xA9" + std::string(30, ' '));
    // A character beyond U+FFFF counts two, as in the texts peers hold.
    EXPECT_EQ(rf::BytesToString(TextCipher::VectorBytes("\xF0\x9F\x8E\xB2")),
              "\xF0\x9F\x8E\xB2" + std::string(12, ' '));
}

TEST(TextCipher, EmptyTextIsOneBlockAndFormsRoundTrip) {
    const std::string empty = TextCipher::Encrypt("", "key");
    EXPECT_EQ(empty.size(), 24u);
    EXPECT_EQ(TextCipher::Decrypt(empty, "key"), "");
    const std::string text = "Zo\xC3\xAB and \xE4\xB8\xAD\xE6\x96\x87, longer than one block";
    EXPECT_EQ(TextCipher::Decrypt(TextCipher::Encrypt(text, "key"), "key"), text);
    EXPECT_EQ(TextCipher::Decrypt(TextCipher::Encrypt(text, "key", "iv"), "key", "iv"), text);
    // Same inputs, same output: these forms are deterministic.
    EXPECT_EQ(TextCipher::Encrypt(text, "key"), TextCipher::Encrypt(text, "key"));
    EXPECT_EQ(TextCipher::Encrypt(text, "key", "iv"), TextCipher::Encrypt(text, "key", "iv"));
    EXPECT_NE(TextCipher::Encrypt(text, "key"), TextCipher::Encrypt(text, "key", "iv"));
}

TEST(TextCipher, ErrorsOfEachForm) {
    EXPECT_THROW(TextCipher::Decrypt("not base64!", "key"), rf::FormatError);
    EXPECT_THROW(TextCipher::Decrypt("not base64!", "key", "iv"), rf::FormatError);
    // Wrong keys: these leave bad padding (checked once for these fixed texts).
    EXPECT_THROW(TextCipher::Decrypt(TextCipher::Encrypt("hello", "secret"), "Secret"),
                 rf::CryptoError);
    EXPECT_THROW(TextCipher::Decrypt(TextCipher::Encrypt("hello", "secret", "v"), "Secret", "v"),
                 std::invalid_argument);
    // Damaged cipher bytes: not a whole block.
    EXPECT_THROW(TextCipher::Decrypt("AAAA", "secret"), rf::CryptoError);
}

}  // namespace
}  // namespace ringfall
