/*
 * Checks the helpers that turn numbers, weekdays, characters and version numbers into text or read
 * them back. NumberTextHelper writes large numbers with a unit letter and parses them again, and
 * it names weekdays through a translator that all callers share. StringReverser works on whole
 * characters, and DottedVersion compares versions number by number. Unusable input is reported by
 * exceptions.
 */
#include <gtest/gtest.h>

#include "game/common/TextUtilities.h"
#include "support/TestEngine.h"

using namespace ringfall;

TEST(NumberTextTest, WriterAndReaderAgree) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0, "0"},          {999, "999"},    {999.999, "1000"},  {1000, "1K"},
                 {1234.5, "1.23K"}, {1500, "1.50K"}, {-2.5e6, "-2.50M"}, {1e9, "1B"},
                 {1e12, "1T"},      {1e15, "1q"},    {1e18, "1Q"},       {3e21, "3S"},
                 {42, "42"}};
    for (auto& c : cases) {
        EXPECT_EQ(NumberTextHelper::FormatNumber(c.value), c.text) << c.value;
        double back = NumberTextHelper::ParseNumber(NumberTextHelper::FormatNumber(c.value));
        // Two decimals of a unit lose some of the value: 1234.5 is written as 1.23K and read back
        // as 1230. The loss of 4.5 is within the allowed 12.355.
        EXPECT_NEAR(back, c.value, std::fabs(c.value) * 0.01 + 0.01) << c.text;
    }
    // The second argument is the size from which units are used; 5000 is below 10000 and stays
    // plain.
    EXPECT_EQ(NumberTextHelper::FormatNumber(5000, 10000), "5000");
    EXPECT_DOUBLE_EQ(NumberTextHelper::ParseNumber("5k"), 5000);
    EXPECT_DOUBLE_EQ(NumberTextHelper::ParseNumber("2.5K"), 2500);
    EXPECT_DOUBLE_EQ(NumberTextHelper::ParseNumber("-3M"), -3e6);
    // An exponent stands where the decimals may stand, and a unit may follow it.
    EXPECT_DOUBLE_EQ(NumberTextHelper::ParseNumber("1e5"), 1e5);
    // The exponent applies first and the unit after it: -2 x 1000 x 1000.
    EXPECT_DOUBLE_EQ(NumberTextHelper::ParseNumber("-2E3K"), -2e6);
    // The last two are well formed but too large for a double: S stands for 1e21, so 1e300S would
    // be 1e321.
    for (const char* bad : {" 5K", "5X", "abc", "1.", ".5", "5KK", "--3M", "-", "1e", "1e-5",
                            "1.5e3", "1x5", "1e999", "1e300S"})
        EXPECT_THROW(NumberTextHelper::ParseNumber(bad), std::invalid_argument) << bad;
    try {
        NumberTextHelper::ParseNumber(" 5K");
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid NumberText: 5K");
    }
    EXPECT_THROW(NumberTextHelper::ParseNumber("   "), std::invalid_argument);
}

TEST(NumberTextTest, WeekdaysTranslateTheirTerms) {
    // Days count from Sunday as 0. No translation is available here, so the term itself comes
    // back.
    EXPECT_EQ(NumberTextHelper::WeekdayName(0), "UILoc_WEEKDAY_SUN");
    // The translator is shared by the whole program and stays until replaced. This one knows a
    // single term and hands back the others, which is why Saturday below still shows its term.
    NumberTextHelper::SetTranslator(
        [](std::string_view t) { return t == "UILoc_WEEKDAY_THUR" ? "Thursday" : std::string(t); });
    EXPECT_EQ(NumberTextHelper::WeekdayName(4), "Thursday");
    EXPECT_EQ(NumberTextHelper::WeekdayName(DayOfWeek::Thursday), "Thursday");
    EXPECT_EQ(NumberTextHelper::WeekdayName(DayOfWeek::Saturday), "UILoc_WEEKDAY_SAT");
    // Passing nullptr restores the default translation, which the end of this test relies on;
    // otherwise the lambda would also remain for later tests.
    NumberTextHelper::SetTranslator(nullptr);
    // Valid days run from 0 to 6.
    EXPECT_THROW(NumberTextHelper::WeekdayName(7), std::out_of_range);
    // By default the game's localisation tables translate them.
    rf::EngineConfig c = rf::test::TestEngine::DefaultConfig();
    c.assetDir = RINGFALL_ASSET_DIR;
    // The language is an engine option, so it is set before the engine is created from this
    // configuration.
    c.options["platform.language"] = "de";
    rf::test::TestEngine t(c);
    EXPECT_EQ(NumberTextHelper::WeekdayName(1), "Montag");
}

TEST(StringReverserTest, ReversesWholeCharacters) {
    EXPECT_EQ(StringReverser::Reverse("abc"), "cba");
    EXPECT_EQ(StringReverser::Reverse("a"), "a");
    // Reversing single bytes would turn C3 AB into AB C3, which is not valid UTF-8. The bytes
    // inside each character keep their order and only the characters swap places.
    EXPECT_EQ(StringReverser::Reverse("zo\xC3\xAB\xF0\x9F\x98\x80"),
              "\xF0\x9F\x98\x80\xC3\xABoz");  // "zoë😀"
    try {
        StringReverser::Reverse("");
        ADD_FAILURE() << "an empty text was reversed";
    } catch (const std::invalid_argument& e) {
        // The message is compared in full, so changing its wording breaks this test.
        EXPECT_STREQ(e.what(), "字符串为空！");
    }
}

TEST(DottedVersionTest, ComparesPartByPart) {
    struct Case {
        const char* a;
        const char* b;
        bool equal, greater, greaterOrEqual;
    } cases[] = {
        {"1.10", "1.9", false, true, true},   {"1.9", "1.10", false, false, false},
        {"1.0.0", "1.0", false, true, true},  {"1.0", "1.0.0", false, false, false},
        {"1.0", "1.00", false, false, false}, {"01.2", "1.2", false, false, false},
        {"2.1", "2.1", true, false, true},
    };
    // Order goes by number, so 1.10 is above 1.9 because 10 > 9, and when all shared parts match
    // the longer version is greater. Equality needs the same spelling: 1.0 against 1.00 is neither
    // equal nor greater.
    for (auto& c : cases) {
        DottedVersion a(c.a), b(c.b);
        EXPECT_EQ(a.IsEqual(b), c.equal) << c.a << " " << c.b;
        EXPECT_EQ(a.IsGreater(b), c.greater) << c.a << " " << c.b;
        EXPECT_EQ(a.IsGreaterOrEqual(b), c.greaterOrEqual) << c.a << " " << c.b;
    }
    // Empty parts, letters and a number too large for 32 bits are all refused by the constructor.
    for (const char* bad : {"1..2", "1.", "a.1", "99999999999"})
        EXPECT_THROW(DottedVersion{bad}, std::invalid_argument) << bad;
    // Takes the first run of numbers and dots and ignores the rest, so the 33 of API-33 plays no
    // part.
    EXPECT_EQ(DottedVersion::FromDescription("Android OS 13.1.2 / API-33").Text(), "13.1.2");
    EXPECT_EQ(DottedVersion::FromDescription("Linux 6x").Text(), "6");
    // Unlike the constructor, this does not throw when there is no version to find; the result
    // just has no parts.
    EXPECT_TRUE(DottedVersion::FromDescription("no digits here").Parts().empty());
    EXPECT_FALSE(DottedVersion::OperatingSystemVersion().Parts().empty());
}
