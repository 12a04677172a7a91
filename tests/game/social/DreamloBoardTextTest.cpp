/*
 * Checks the pure functions that turn a board's answer into score entries and its date texts into
 * times. An answer is cut into lines, a line into fields at "|", and the number fields go through
 * ParseNumber; the date stays text until DreamloDate reads it. No engine or server is involved.
 */
#include <gtest/gtest.h>

#include "game/social/dreamlo/DreamloBoardText.h"
#include "game/social/dreamlo/DreamloDate.h"

using ringfall::DreamloBoardText;
using ringfall::DreamloDate;
using ringfall::DreamloScoreEntry;

// Empty text gives no value, while text of breaks alone gives Lines an empty list but still gives
// Entries no value. Blank lines between others are dropped.
TEST(DreamloBoardTextTest, LinesSplitAtLineFeedsOnly) {
    EXPECT_FALSE(DreamloBoardText::Lines("").has_value());
    EXPECT_FALSE(DreamloBoardText::Entries("").has_value());
    auto onlyBreaks = DreamloBoardText::Lines("\n\n");
    ASSERT_TRUE(onlyBreaks.has_value());
    EXPECT_TRUE(onlyBreaks->empty());
    EXPECT_FALSE(DreamloBoardText::Entries("\n\n").has_value());
    // CR is no separator: it stays at the end of its line.
    EXPECT_EQ(*DreamloBoardText::Lines("a|1\r\n\nb|2"), (std::vector<std::string>{"a|1\r", "b|2"}));
}

TEST(DreamloBoardTextTest, EntriesKeepLineOrderAndFieldDefaults) {
    auto entries = DreamloBoardText::Entries(
        "Bob|12|3|hi|2020-01-01\nAnn|x\n|7\na||5\nEve|1|2|t|d|extra|more\nBob|5|0|t|d\r\nCid|"
        "5\r\n");
    ASSERT_TRUE(entries.has_value());
    // Absent or unreadable fields fall back to 0 or empty text: "a||5" has score 0 and 5 seconds,
    // and "Ann|x" has score 0. Fields after the fifth are ignored, and the second Bob is kept as
    // an entry of its own. A trailing CR stays in a date field but does no harm in "5\r", as the
    // number reader skips white space.
    std::vector<DreamloScoreEntry> expected = {
        {"Bob", 12, 3, "hi", "2020-01-01"},
        {"Ann", 0, 0, "", ""},
        {"", 7, 0, "", ""},
        {"a", 0, 5, "", ""},
        {"Eve", 1, 2, "t", "d"},
        {"Bob", 5, 0, "t", "d\r"},
        {"Cid", 5, 0, "", ""},
    };
    EXPECT_EQ(*entries, expected);
}

// White space around the digits and a single sign are accepted. A value outside 32 bits becomes 0
// rather than the nearest limit, so a result of 0 may also mean unreadable text.
TEST(DreamloBoardTextTest, NumberFieldsReadAs32BitOrZero) {
    struct Case {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"42", 42},
        {" 42 ", 42},
        {"+42", 42},
        {"-5", -5},
        {"\t7\r", 7},
        {"\v\f8\n", 8},
        {"4.2", 0},
        {"1,000", 0},
        {"", 0},
        {"+", 0},
        {"-", 0},
        {"12a", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999999", 0},
        {"00000000000000000000042", 42},
        {"4 2", 0},
        {"--1", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DreamloBoardText::ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

// White space at the ends is skipped, which lets the date of a CR LF line still read. 12:00:00 AM
// is hour 0, and hour 13 with PM is refused, as are February 29 of 2023 and text after a valid
// date.
TEST(DreamloDateTest, ReadsTheGeneralFormsAndRefusesTheRest) {
    using rf::DateTime;
    struct Case {
        const char* text;
        std::optional<DateTime> value;
    } cases[] = {
        {"2020-01-01", DateTime::FromCivil(2020, 1, 1)},
        {"2024-03-05 14:30:00", DateTime::FromCivil(2024, 3, 5, 14, 30, 0)},
        {"2024-03-05T14:30", DateTime::FromCivil(2024, 3, 5, 14, 30, 0)},
        {"3/5/2024", DateTime::FromCivil(2024, 3, 5)},
        {"3/5/2024 2:30:00 PM", DateTime::FromCivil(2024, 3, 5, 14, 30, 0)},
        {"12/31/2023 12:00:00 AM", DateTime::FromCivil(2023, 12, 31, 0, 0, 0)},
        {"Tuesday, March 5, 2024", DateTime::FromCivil(2024, 3, 5)},
        {"March 5, 2024", DateTime::FromCivil(2024, 3, 5)},
        {" 2020-01-01\r", DateTime::FromCivil(2020, 1, 1)},
        {"", std::nullopt},
        {"d", std::nullopt},
        {"not a date", std::nullopt},
        {"2023-02-29", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"3/5/2024 13:00:00 PM", std::nullopt},
        {"2024-03-05 25:00", std::nullopt},
        {"2024-03-05 junk", std::nullopt},
        {"0001-01-01T00:00:00Z", std::nullopt},
        {"9999-12-31T23:59:59+01:00", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DreamloDate::Parse(c.text), c.value) << c.text;
}

// The long form has no time of day, so 17:45 is lost and reading it back gives midnight of that
// day.
TEST(DreamloDateTest, LongDateReadsBack) {
    rf::DateTime day = rf::DateTime::FromCivil(2024, 3, 5, 17, 45, 0);
    EXPECT_EQ(DreamloDate::LongDate(day), "Tuesday, March 5, 2024");
    EXPECT_EQ(DreamloDate::Parse(DreamloDate::LongDate(day)), day.Date());
}
