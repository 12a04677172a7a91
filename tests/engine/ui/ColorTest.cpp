/*
 * Pins the exact rounding, clamping and parsing rules of the colour types, since a byte of
 * difference shows up in equality checks. Float colours may leave the range 0 to 1 and are clipped
 * only on the way to bytes. Text is read by one parser with a byte and a float front, and the last
 * case holds the two together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/text/ColorText.h"
#include "engine/ui/Color.h"

namespace rf {
namespace {

TEST(Color, FloatToByteClampsAndRoundsHalfToEven) {
    struct Case {
        float in;
        uint8_t out;
    } cases[] = {{0.5f, 128},             // 127.5 goes up to the even 128
                 {126.5f / 255.0f, 126},  // 126.5 goes down to the even 126
                 {0.75f, 191},
                 {1.0f, 255},
                 {1.7f, 255},
                 {-0.3f, 0},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    // Each input goes into all four channels, so alpha must follow the same rule as the colours.
    // 0.75 * 255 = 191.25 rounds to 191, and NaN must end as 0.
    for (const Case& c : cases) {
        EXPECT_EQ(Color32(Color(c.in, c.in, c.in, c.in)), Color32(c.out, c.out, c.out, c.out))
            << c.in;
    }
    // The way back is a plain division by 255: 51 gives 0.2 and 102 gives 0.4.
    EXPECT_EQ(Color(Color32(255, 0, 51, 102)), Color(1.0f, 0.0f, 0.2f, 0.4f));
}

TEST(Color, ByteLerpTruncatesAndClamps) {
    const Color32 black(0, 0, 0, 255), white(255, 255, 255, 255);
    // 127.5 is cut to 127 here, whereas the conversion from float rounds it to 128. The reverse
    // direction gives 127 too.
    EXPECT_EQ(Lerp(black, white, 0.5f), Color32(127, 127, 127, 255));
    EXPECT_EQ(Lerp(white, black, 0.5f), Color32(127, 127, 127, 255));
    EXPECT_EQ(Lerp(black, white, 1.5f), white);
    EXPECT_EQ(Lerp(black, white, -1.0f), black);
    EXPECT_EQ(Lerp(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 2.0f), Color(1, 1, 1, 1));
    EXPECT_EQ(LerpUnclamped(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 2.0f), Color(2, 2, 2, 2));
}

TEST(Color, HsvBothWaysWithoutClamping) {
    struct Case {
        Color rgb;
        Hsv hsv;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 1}},        {{0, 1, 0}, {1.0f / 3, 1, 1}},
        {{0, 0, 1}, {2.0f / 3, 1, 1}}, {{0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}},
        {{1, 0, 1}, {5.0f / 6, 1, 1}}, {{0.86f, 0.565f, 0.098f}, {0.1021f, 0.886f, 0.86f}}};
    // Hue is a fraction of a full turn, so blue is 2/3. Grey has no hue and reports 0.
    for (const Case& c : cases) {
        const Hsv hsv = RgbToHsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.hsv.h, 1e-3f);
        EXPECT_NEAR(hsv.s, c.hsv.s, 1e-3f);
        EXPECT_NEAR(hsv.v, c.hsv.v, 1e-3f);
        // Converts the computed HSV, not the rounded table entry, which allows the tighter
        // tolerance.
        const Color back = HsvToRgb(hsv);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-4f);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-4f);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-4f);
    }
    // A value pushed past 1 gives channels past 1, which the 8-bit form then clips.
    const Color bright = HsvToRgb({0, 0, 1.5f});
    EXPECT_FLOAT_EQ(bright.r, 1.5f);
    EXPECT_EQ(Color32(bright), Color32(255, 255, 255, 255));
    EXPECT_FLOAT_EQ(HsvToRgb({0, 0, -0.5f}).g, -0.5f);
}

TEST(Color, HexTexts) {
    EXPECT_EQ(ParseHexColor("#DB9019"), Color32(0xDB, 0x90, 0x19, 255));
    EXPECT_EQ(ParseHexColor("#db901980"), Color32(0xDB, 0x90, 0x19, 0x80));
    // Covers a lacking hash, five and seven digits, a letter outside hex and a trailing space,
    // which is not trimmed.
    for (const char* bad : {"", "DB9019", "#DB901", "#DB90191", "#GG9019", "#DB9019 "}) {
        EXPECT_FALSE(ParseHexColor(bad)) << bad;
    }
    // Short forms double each digit: F becomes FF and 8 becomes 88.
    EXPECT_EQ(ParseHexColor("#F80"), Color32(0xFF, 0x88, 0x00, 255));
    EXPECT_EQ(ParseHexColor("#f808"), Color32(0xFF, 0x88, 0x00, 0x88));
    EXPECT_EQ(ParseHexColor("Red"), Color32(255, 0, 0, 255));
    EXPECT_EQ(ParseHexColor("clear"), Color32(0, 0, 0, 0));
    // Full alpha is left out of the text; any other alpha adds two digits.
    EXPECT_EQ(ToHex(Color32(0xDB, 0x90, 0x19)), "#DB9019");
    EXPECT_EQ(ToHex(Color32(1, 2, 3, 4)), "#01020304");
}

TEST(Color, OneReaderForInterfaceAndRenderTexts) {
    // The interface's bytes and the renderer's floats come from the same reading of a text.
    for (const char* text : {"#DB9019", "#db901980", "#F80", "#0f08", "orange", "YELLOW", "gray",
                             "lightblue", "#FFFFFF", "#00000000"}) {
        glm::vec4 floats;
        ASSERT_TRUE(ParseColorText(text, floats)) << text;
        const auto bytes = ParseHexColor(text);
        ASSERT_TRUE(bytes) << text;
        EXPECT_EQ(*bytes, Color32(Color(floats))) << text;
    }
    for (const char* bad : {"", "#", "nocolour", " red", "#12345", "#1234567", "#12345G"}) {
        // The sevens are a marker: a failed read must leave the output as it was.
        glm::vec4 floats(7.f);
        EXPECT_FALSE(ParseColorText(bad, floats)) << bad;
        EXPECT_EQ(floats, glm::vec4(7.f)) << bad;
        EXPECT_FALSE(ParseHexColor(bad)) << bad;
    }
}

}  // namespace
}  // namespace rf
