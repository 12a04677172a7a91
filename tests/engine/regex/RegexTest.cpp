// The regex layer: search against whole-text match, Unicode classes, the cache and the limits.

#include "engine/regex/Regex.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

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

TEST(Regex, ASearchIsBoundedOverAllItsStartPositions) {
    // Each start position alone stays far under the match limit, but a search tries every one
    // of them: a text of 64 KiB that almost matches everywhere cost minutes before its work was
    // counted across the positions.
    const std::string run(Regex::kMaxInputBytes - 1, '7');
    struct Case {
        const char* what;
        const char* pattern;
        std::string text;
    };
    const Case cases[] = {
        {"e-mail", "\\w+([-+.]\\w+)*@\\w+([-.]\\w+)*\\.\\w+([-.]\\w+)*", run + "."},
        {"dotted numbers", "\\d+\\.\\d+\\.\\d+\\.\\d+", run + "."},
        {"element", "<(\\S*?)[^>]*>.*?</\\1>|<.*? />",
         std::string(Regex::kMaxInputBytes - 8, '<') + "<a>x</b>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Regex::Get(c.pattern, Regex::Scope::Search)->Run(c.text), RegexOutcome::LimitHit);
    }
    LogCapture log;
    EXPECT_FALSE(IsMatch(cases[0].text, cases[0].pattern));
    EXPECT_TRUE(log.Contains("gave up")) << "a search that gives up says so";

    // A long text the pattern meets often but cheaply is searched to the end.
    std::string words;
    while (words.size() + 40 < Regex::kMaxInputBytes) words += "lorem ipsum dolor sit amet 12.5 ";
    EXPECT_EQ(Regex::Get(cases[1].pattern, Regex::Scope::Search)->Run(words + "1.2.3.4"),
              RegexOutcome::Matched);
}

TEST(Regex, SearchesOnSeveralThreadsEachSpendTheirOwnBudget) {
    // One compiled pattern, shared; each search's budget is its own.
    const char* pattern = "\\d+\\.\\d+\\.\\d+\\.\\d+";
    const std::string hostile = std::string(Regex::kMaxInputBytes - 1, '7') + ".";
    const std::string benign = std::string(2000, ' ') + "10.0.0.1";
    auto regex = Regex::Get(pattern, Regex::Scope::Search);
    std::vector<RegexOutcome> outcomes(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < outcomes.size(); ++i)
        threads.emplace_back([&, i] { outcomes[i] = regex->Run(i % 2 ? benign : hostile); });
    for (auto& thread : threads) thread.join();
    for (size_t i = 0; i < outcomes.size(); ++i)
        EXPECT_EQ(outcomes[i], i % 2 ? RegexOutcome::Matched : RegexOutcome::LimitHit) << i;
}

}  // namespace
}  // namespace rf
