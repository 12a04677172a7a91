// The fifteen input patterns as written: each compiles, and a table of texts each accepts and
// refuses when validating a whole field; the search form where the patterns are meant to find.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/regex/Regex.h"
#include "game/social/names/RegexValidator.h"

namespace ringfall {
namespace {

using V = RegexValidator;

// One row of the table. The pattern is a view, so its text must outlive the row, as the
// validator's constants do; the name only labels failures.
struct PatternCase {
    const char* name;
    std::string_view pattern;
    std::vector<std::string> accepted;
    std::vector<std::string> refused;
};

TEST(RegexValidator, EachPatternAcceptsAndRefusesWholeFields) {
    // With a leading letter this makes 24 characters, the longest user name accepted here; one
    // more "b" makes 25 and is refused.
    const std::string letters23(23, 'b');
    // Non-ASCII texts are spelled as UTF-8 bytes. A hex escape takes in as many hex digits as
    // follow, so "\xAB" and "1" stand as two literals that the compiler joins; written together,
    // \xAB1 would be a single escape. Length limits are tested on both sides: a password of 5
    // characters is refused, 6 and 20 are accepted, 21 is refused. Texts ending in a line feed are
    // refused because a whole match has to reach the true end of the text.
    const PatternCase cases[] = {
        {"CHINESE",
         V::PATTERN_CHINESE,
         {"\xE4\xB8\xAD", "\xE9\xBE\xA5"},
         {"a", "\xE3\x81\x82", ""}},
        {"HTML",
         V::PATTERN_HTML,
         {"<b>bold</b>", "<a href=\"x\">link</a>", "<br />"},
         {"a < b > c", "<b>open", "plain"}},
        {"EMAIL",
         V::PATTERN_EMAIL,
         {"ann.lee+tag@mail.example.com", "Zo\xC3\xAB@ex\xC3\xA4mple.de", "a_b@c.io"},
         {"ann@", "@example.com", "ann@example", "ann lee@example.com"}},
        {"URL", V::PATTERN_URL, {"https://example.com/a?b=c", "ftp://x"}, {"example.com", "://x"}},
        {"ACCOUNT_ID",
         V::PATTERN_ACCOUNT_ID,
         {"123456", "1" + std::string(23, '0')},
         {"12345", "012345", "1" + std::string(24, '0'), "12345a"}},
        {"USERNAME",
         V::PATTERN_USERNAME,
         {"abcd", "ab_c", "A123", "a" + letters23},
         {"abc", "a" + letters23 + "b", "1abc", "_abc", "ab c",
          "Zo\xC3\xAB"
          "1",
          "abcd\n"}},
        {"PASSWORD_HASH", V::PATTERN_PASSWORD_HASH, {"abc_", "A1b2C3"}, {"abc", "ab-c", "abcd\n"}},
        {"PASSWORD",
         V::PATTERN_PASSWORD,
         {"abc123", std::string(20, 'x'), "p@ss`w~rd;:", "a!#$%^&*=-+><?';"},
         {"abc12", std::string(21, 'x'), "pass word", " abc123", "abc123 ", "p\xC3\xA4ssword",
          "abc123\n", "pass\"word"}},
        {"PHONE_NO",
         V::PATTERN_PHONE_NO,
         {"+86-138-0013-8000", "123", "555-0100"},
         {"12", "+-1", "123-", "12 34"}},
        {"CHINESE_PHONE",
         V::PATTERN_CHINESE_PHONE,
         {"010-12345678", "0755-1234567"},
         {"010-1234567", "01012345678"}},
        {"QQ", V::PATTERN_QQ, {"12345", "9876543210"}, {"1234", "01234", "12 345"}},
        {"CHINESE_POST_CODE",
         V::PATTERN_CHINESE_POST_CODE,
         {"100080"},
         {"012345", "10008", "1000801"}},
        {"CHINESE_ID_CARD",
         V::PATTERN_CHINESE_ID_CARD,
         {std::string(15, '1'), std::string(18, '2')},
         {std::string(16, '1'), "11010519491231002X"}},
        {"CHINESE_IP_ADDRESS",
         V::PATTERN_CHINESE_IP_ADDRESS,
         {"192.168.0.1"},
         {"192.168.0", "1.2.3.x"}},
        {"VERIFY_CODE", V::PATTERN_VERIFY_CODE, {"a1B2", "0000"}, {"abc", "ab c1", "a1b2\n"}},
    };
    for (const PatternCase& c : cases) {
        // Both scopes are compiled before the texts are tried, so a pattern that does not compile
        // is reported by name, apart from wrong matches.
        EXPECT_NO_THROW(rf::Regex::Get(c.pattern, rf::Regex::Scope::Search)) << c.name;
        EXPECT_NO_THROW(rf::Regex::Get(c.pattern, rf::Regex::Scope::Whole)) << c.name;
        // Expectations do not stop the test, so one run lists each text that goes wrong, with its
        // pattern.
        for (const std::string& text : c.accepted)
            EXPECT_TRUE(V::IsFullMatch(text, c.pattern)) << c.name << " should accept " << text;
        for (const std::string& text : c.refused)
            EXPECT_FALSE(V::IsFullMatch(text, c.pattern)) << c.name << " should refuse " << text;
    }
}

TEST(RegexValidator, IsMatchSearchesUnlessThePatternAnchors) {
    const std::string sentence = "call me on 12345 tonight";
    EXPECT_TRUE(V::IsMatch(sentence, V::PATTERN_QQ));
    // Four letters such as "call" would satisfy this pattern inside the sentence if it were not
    // anchored; QQ above finds 12345 because it is not.
    EXPECT_FALSE(V::IsMatch(sentence, V::PATTERN_VERIFY_CODE));
    EXPECT_TRUE(V::IsMatch("see https://example.com today", V::PATTERN_URL));
    EXPECT_TRUE(V::IsMatch("ip 10.0.0.1 here", V::PATTERN_CHINESE_IP_ADDRESS));
    // In a run of seven digits a post code can only be the last six, first digit not zero.
    EXPECT_TRUE(V::IsMatch("1234567", V::PATTERN_CHINESE_POST_CODE));
    // The last six digits, 000801, start with zero, and 100080 does not count because another
    // digit follows it. 1234567 above matches through 234567.
    EXPECT_FALSE(V::IsMatch("1000801", V::PATTERN_CHINESE_POST_CODE));
    // Letter case counts.
    EXPECT_FALSE(V::IsMatch("HTTPS", "https"));
    // The search's "$" lets a final line feed through; validation does not (see above).
    EXPECT_TRUE(V::IsMatch("abcd\n", V::PATTERN_USERNAME));
}

}  // namespace
}  // namespace ringfall
