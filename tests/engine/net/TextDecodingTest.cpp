/*
 * Feeds raw bytes and a charset label to the decoder and compares the UTF-8 it returns, including
 * for unknown labels and embedded NUL bytes.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/net/TextDecoding.h"

#include <string>
#include <vector>

using namespace rf;
using namespace std::string_literals;

namespace {
std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}
}  // namespace

// The s suffix keeps NUL bytes inside the string; a plain literal would end at the first one.
// Literals are split where a digit follows \0, as \03 would be read as one octal escape. Spaces
// around a label, as in ' Shift_JIS ', do not stop the match.
TEST(TextDecodingTest, TheUsualLabelsAndTheirAliasesDecode) {
    struct Case {
        const char* label;
        std::string bytes;
        const char* text;
    } cases[] = {
        {"utf-16-le",
         "N\0a\0m\0e\0|\0"
         "3\0\n\0"s,
         "Name|3\n"},
        {"UTF-16LE", "\xE9\0"s, "é"},
        {"ucs-2", "\xE9\0"s, "é"},
        {"utf-16be", "\0\xE9"s, "é"},
        {"utf-16", "\xFE\xFF\0\xE9"s, "é"},  // the byte-order mark wins over the label
        {"", "\xFF\xFE\xE9\0"s, "é"},
        {"latin1", "caf\xE9", "café"},
        {"ascii", "caf\xE9", "café"},
        {"x-cp1252", "\x80", "€"},
        {" Shift_JIS ", "\x82\xA0", "あ"},
        {"cp1251", "\xCF\xF0\xE8", "При"},
        {"koi8", "\xF0\xD2\xC9", "При"},
        {"unicode-1-1-utf-8", "\xE2\x9C\x93", "✓"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DecodeToUtf8(Bytes(c.bytes), c.label), c.text);
    }
}

TEST(TextDecodingTest, AnUnknownLabelIsLoggedOnceAndNoNulReachesTheText) {
    LogCapture log;
    const std::string board =
        "A\0|\0"
        "1\0\n\0"s;
    for (int i = 0; i < 3; ++i) {
        std::string text = DecodeToUtf8(Bytes(board), "utf-sixteen");
        // Read as UTF-8, the four characters and their four NUL bytes come out as four characters
        // and four U+FFFD.
        EXPECT_EQ(text.find('\0'), std::string::npos);
        EXPECT_EQ(text,
                  "A\uFFFD|\uFFFD"
                  "1\uFFFD\n\uFFFD");
    }
    EXPECT_EQ(log.Count("Web text in the unknown charset 'utf-sixteen' is read as UTF-8"), 1);
    EXPECT_EQ(DecodeToUtf8(Bytes("a\0b"s), "utf-8"), "a\uFFFDb");
}
