// The regex layer: search against whole-text match, Unicode classes, the cache and the limits.

#include "engine/regex/Regex.h"

#include <gtest/gtest.h>

#include <string>

namespace rf {
namespace {

TEST(Regex, SearchFindsAnywhereFullMatchNeedsTheWholeText) {
    EXPECT_TRUE(IsMatch("call 12345 now", "[1-9][0-9]{4,}"));
    EXPECT_FALSE(IsFullMatch("call 12345 now", "[1-9][0-9]{4,}"));
    EXPECT_TRUE(IsFullMatch("12345", "[1-9][0-9]{4,}"));
    // An alternation whose first branch is a prefix still matches whole through the second.
    EXPECT_TRUE(IsFullMatch(std::string(18, '7'), "\\d{15}|\\d{18}"));
    EXPECT_FALSE(IsFullMatch(std::string(16, '7'), "\\d{15}|\\d{18}"));
}

TEST(Regex, DollarTakesNoFinalLineFeedWhenValidating) {
    // A search keeps the library's usual "$" (before a final line feed); validation does not.
    EXPECT_TRUE(IsMatch("abcd\n", "^[a-z]{4}$"));
    EXPECT_FALSE(IsFullMatch("abcd\n", "^[a-z]{4}$"));
    EXPECT_FALSE(IsFullMatch("abcd\n", "[a-z]{4}"));
    EXPECT_TRUE(IsFullMatch("abcd", "^[a-z]{4}$"));
}

TEST(Regex, UnicodeClassesAndCase) {
    EXPECT_TRUE(IsFullMatch("Zo\xC3\xAB", "\\w+"));                 // ë is a letter
    EXPECT_TRUE(IsFullMatch("\xD9\xA3", "\\d"));                    // Arabic-Indic three
    EXPECT_TRUE(IsMatch("\xE4\xB8\xAD", "[\\x{4e00}-\\x{9fa5}]"));  // 中
    EXPECT_FALSE(IsMatch("ABC", "abc"));                            // letter case counts
}

TEST(Regex, BadPatternThrowsBadInputDoesNotMatch) {
    EXPECT_THROW(IsMatch("x", "(unclosed"), RegexError);
    EXPECT_FALSE(IsMatch("\xFF\xFE", "."));  // not UTF-8: no match, no crash
    EXPECT_EQ(Regex::Get(".", Regex::Scope::Search)->Run("\xC3"), RegexOutcome::BadInput);
}

TEST(Regex, CompiledOncePerPatternAndScope) {
    auto a = Regex::Get("^a+$", Regex::Scope::Search);
    EXPECT_EQ(a, Regex::Get("^a+$", Regex::Scope::Search));
    EXPECT_NE(a, Regex::Get("^a+$", Regex::Scope::Whole));
    EXPECT_EQ(a->Pattern(), "^a+$");
}

TEST(Regex, LimitsStopRunawayInputs) {
    EXPECT_EQ(
        Regex::Get("a", Regex::Scope::Search)->Run(std::string(Regex::kMaxInputBytes + 1, 'a')),
        RegexOutcome::TooLong);
    // Nested quantifiers on a text that almost matches: exponential backtracking without a limit.
    const std::string text = std::string(40, 'a') + "!";
    EXPECT_EQ(Regex::Get("^(a+)+$", Regex::Scope::Search)->Run(text), RegexOutcome::LimitHit);
    EXPECT_FALSE(IsMatch(text, "^(a+)+$"));
}

}  // namespace
}  // namespace rf
