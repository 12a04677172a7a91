// The one UTF-8 reader and writer, the ASCII case rules, hexadecimal digits and URL escaping, on
// the edges where hand-written copies used to differ: overlong forms, surrogates, values past
// U+10FFFF, cut sequences, stray continuation bytes, and bytes past 0x7F that no locale folds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ascii.h"
#include "engine/core/Hex.h"
#include "engine/core/UrlEscape.h"
#include "engine/core/Utf8.h"

using namespace rf;
using namespace std::string_literals;

TEST(Utf8Test, MalformedBytesEachReadAsOneReplacement) {
    constexpr char32_t R = kReplacementCharacter;
    struct Case {
        const char* label;
        std::string bytes;
        std::vector<char32_t> codePoints;
        std::string repaired;
    } cases[] = {
        {"ascii and NUL", "a\0b"s, {U'a', 0, U'b'}, "a\0b"s},
        {"two, three and four bytes",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         {0xE9, 0x20AC, 0x1F600},
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"the last code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}, "\xF4\x8F\xBF\xBF"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"lead bytes F5 and FF", "\xF5\xFF", {R, R}, "\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", {R, R}, "\uFFFD\uFFFD"},
        {"overlong NUL in three", "\xE0\x80\x80", {R, R, R}, "\uFFFD\uFFFD\uFFFD"},
        {"overlong in four", "\xF0\x8F\xBF\xBF", {R, R, R, R}, "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", {R, R, R}, "\uFFFD\uFFFD\uFFFD"},
        {"the last before surrogates", "\xED\x9F\xBF", {0xD7FF}, "\xED\x9F\xBF"},
        {"a cut sequence at the end", "a\xE2\x82", {U'a', R, R}, "a\uFFFD\uFFFD"},
        {"a cut sequence before ascii", "\xE2\x82z", {R, R, U'z'}, "\uFFFD\uFFFDz"},
        {"a stray continuation byte", "\x80z", {R, U'z'}, "\uFFFDz"},
        {"a byte-order mark stays", "\xEF\xBB\xBFx", {0xFEFF, U'x'}, "\xEF\xBB\xBFx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DecodeUtf8(c.bytes), c.codePoints);
        EXPECT_EQ(RepairUtf8(c.bytes), c.repaired);
        EXPECT_EQ(RepairUtf8(c.repaired), c.repaired) << "repairing twice changes nothing";
        EXPECT_EQ(CodePointCount(c.bytes), c.codePoints.size());
    }
}

TEST(Utf8Test, WritingRefusesWhatNoReaderAccepts) {
    struct Case {
        char32_t codePoint;
        std::string bytes;
    } cases[] = {
        {U'A', "A"},
        {0x7FF, "\xDF\xBF"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\uFFFD"},  // a lone surrogate
        {0xDFFF, "\uFFFD"},
        {0x110000, "\uFFFD"},
    };
    for (const Case& c : cases) {
        std::string out;
        AppendUtf8(out, c.codePoint);
        EXPECT_EQ(out, c.bytes) << std::hex << std::uint32_t(c.codePoint);
        EXPECT_EQ(RepairUtf8(out), out);
    }
}

TEST(Utf8Test, LengthsInUtf16UnitsAndCodePoints) {
    struct Case {
        const char* utf8;
        size_t units, codePoints;
    } cases[] = {{"", 0, 0},
                 {"abc", 3, 3},
                 {"Gr\xC3\xBC\xC3\x9F"
                  "e",
                  5, 5},                       // two-byte letters
                 {"\xE2\x82\xAC", 1, 1},       // euro sign, three bytes
                 {"\xF0\x9F\x98\x80!", 3, 2},  // an emoji is a surrogate pair
                 {"a\xFF"
                  "b",
                  3, 3},               // a stray byte counts once
                 {"\xE2\x82", 2, 2},   // a cut sequence counts per byte
                 {"<b>x</b>", 8, 8}};  // markup counts
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16Length(c.utf8), c.units) << c.utf8;
        EXPECT_EQ(CodePointCount(c.utf8), c.codePoints) << c.utf8;
    }
    EXPECT_EQ(CodePointOffset("\xC3\xBC"
                              "ab",
                              1),
              2u);
    EXPECT_EQ(CodePointOffset("ab", 9), 2u);
}

TEST(AsciiTest, CaseFoldsLettersOnly) {
    EXPECT_EQ(AsciiLowered("Content-Type: UTF-8 [@Z`]"), "content-type: utf-8 [@z`]");
    // Bytes of UTF-8 characters never fold, whatever the locale: "É" and "é" stay apart.
    EXPECT_EQ(AsciiLowered("\xC3\x89t\xC3\xA9"), "\xC3\x89t\xC3\xA9");
    EXPECT_TRUE(AsciiEqualsNoCase("Content-Length", "content-LENGTH"));
    EXPECT_FALSE(AsciiEqualsNoCase("\xC3\x89", "\xC3\xA9"));
    EXPECT_FALSE(AsciiEqualsNoCase("abc", "abcd"));
    EXPECT_FALSE(AsciiEqualsNoCase("@", "`"));  // 0x40 and 0x60 differ by the case bit only
    EXPECT_EQ(AsciiUpper('q'), 'Q');
    EXPECT_EQ(AsciiUpper('{'), '{');
}

TEST(HexTest, WritesLowerCaseAndReadsEitherCase) {
    const std::uint8_t bytes[] = {0x00, 0x0f, 0xa5, 0xff};
    EXPECT_EQ(ToHex(bytes), "000fa5ff");
    EXPECT_EQ(ToHex({}), "");
    for (char c : std::string("0123456789abcdefABCDEF")) EXPECT_TRUE(IsHexDigit(c)) << c;
    for (char c : std::string("gG/:@`\x80 ")) EXPECT_FALSE(IsHexDigit(c)) << c;
    EXPECT_EQ(HexValue('a'), 10);
    EXPECT_EQ(HexValue('F'), 15);
}

TEST(UrlEscapeTest, EscapesEveryByteButTheUnreservedOnes) {
    struct Case {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"", ""},
        {"Zo\xc3\xab 50%", "Zo%c3%ab+50%25"},
        {"x~y_(1)*-.", "x~y_(1)*-."},
        // All 25 printable characters that are written as %xx.
        {"!\"#$%&'+,/:;<=>?@[\\]^`{|}",
         "%21%22%23%24%25%26%27%2b%2c%2f%3a%3b%3c%3d%3e%3f%40%5b%5c%5d%5e%60%7b%7c%7d"},
        {std::string("\x01\x1f\x7f\xff\0", 5), "%01%1f%7f%ff%00"},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlEscape(c.text), c.escaped) << c.text;
}
