/*
 * Checks how request addresses are built from a base address, board codes and player data,
 * comparing whole strings so that stripping, escaping and segment order are pinned together. The
 * cases need no server, as the functions under test just turn strings into strings or a verdict.
 */
#include <gtest/gtest.h>

#include "game/social/dreamlo/DreamloUrls.h"

using ringfall::DreamloAddArgs;
using ringfall::DreamloUrls;

TEST(DreamloUrlsTest, StripsReservedAndControlCharacters) {
    EXPECT_EQ(DreamloUrls::StripReservedChars("a/b|c d//||"), "abc d");
    // Control characters cannot forge board lines or fields.
    EXPECT_EQ(DreamloUrls::StripReservedChars(std::string("x\nMallory\r\t\x01\x7f\x1f", 14)),
              "xMallory");
    // Stripping here works on reserved and control characters, so the two-byte letter and the
    // direction mark U+202E both pass through unchanged.
    EXPECT_EQ(DreamloUrls::StripReservedChars("Zo\xc3\xab \xe2\x80\xae"),
              "Zo\xc3\xab \xe2\x80\xae");
}

TEST(DreamloUrlsTest, RequestAddresses) {
    const std::string b = "http://127.0.0.1:8080/lb/";
    // Unset seconds and text leave their segments out, while an empty text still adds a closing
    // slash. A name stripped to nothing leaves a double slash. The smallest int is written as a
    // subtraction because 2147483648 does not fit an int literal.
    struct Case {
        DreamloAddArgs args;
        const char* url;
    } cases[] = {
        {{"a/b|c d", 100, {}, {}}, "http://127.0.0.1:8080/lb/PRIV/add-pipe/abc+d/100"},
        {{"x~y_(1)", -5, {}, {}}, "http://127.0.0.1:8080/lb/PRIV/add-pipe/x~y_(1)/-5"},
        {{"Zo\xc3\xab 50%", 7, 3, {}}, "http://127.0.0.1:8080/lb/PRIV/add-pipe/Zo%c3%ab+50%25/7/3"},
        {{"/|", 1, {}, {}}, "http://127.0.0.1:8080/lb/PRIV/add-pipe//1"},
        {{"x\nMallory", 1, 0, "a\nb|9"}, "http://127.0.0.1:8080/lb/PRIV/add-pipe/xMallory/1/0/ab9"},
        // The text is stripped and escaped like the name, so "#", "?" and spaces still post.
        {{"id", 10, 0, "a|b c"}, "http://127.0.0.1:8080/lb/PRIV/add-pipe/id/10/0/ab+c"},
        {{"id", 10, 0, "Who? #1/2"}, "http://127.0.0.1:8080/lb/PRIV/add-pipe/id/10/0/Who%3f+%2312"},
        {{"id", 2147483647, -2147483647 - 1, ""},
         "http://127.0.0.1:8080/lb/PRIV/add-pipe/id/2147483647/-2147483648/"},
    };
    for (const auto& c : cases) EXPECT_EQ(DreamloUrls::Add(b, "PRIV", c.args), c.url);
    EXPECT_EQ(DreamloUrls::Read(b, "PUB"), "http://127.0.0.1:8080/lb/PUB/pipe");
    // Reading a player escapes the slash as "%2f", whereas adding one strips it.
    EXPECT_EQ(DreamloUrls::ReadPlayer(b, "PUB", "a/b c"),
              "http://127.0.0.1:8080/lb/PUB/pipe-get/a%2fb+c");
    // A stray character in a code cannot reshape the address.
    EXPECT_EQ(DreamloUrls::Read(b, "P?x#y"), "http://127.0.0.1:8080/lb/P%3fx%23y/pipe");
}

TEST(DreamloUrlsTest, BaseAddressMustBeHttpEndingInLb) {
    struct Case {
        const char* base;
        bool valid;
    } cases[] = {
        {"http://127.0.0.1:8080/lb/", true},
        {"https://example.invalid/lb/", true},
        {"http://host/a/lb/", true},
        {"http://127.0.0.1:8080/lb", false},
        {"http://127.0.0.1/", false},
        {"ftp://host/lb/", false},
        {"http:///lb/", false},
        {"http://host/lb/?x=/lb/", false},
        {"", false},
        {"127.0.0.1/lb/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DreamloUrls::IsValidBase(c.base), c.valid) << c.base;
}
