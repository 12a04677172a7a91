#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/TextRaster.h"

namespace rf {
namespace {

TEST(RichText, RunsFromTags) {
    const RichTextStyle base{{255, 255, 255, 255}, 20, false};
    const Color32 gold(0xDB, 0x90, 0x19, 255);
    struct Case {
        const char* text;
        std::vector<RichTextRun> runs;
    } cases[] = {
        {"plain", {{"plain", base}}},
        {"<color=#DB9019>Me(Ann)</color>\n420", {{"Me(Ann)", {gold, 20, false}}, {"\n420", base}}},
        {"a<b>b<size=30>c</size></b>",
         {{"a", base}, {"b", {base.color, 20, true}}, {"c", {base.color, 30, true}}}},
        {"<color=#ff000080><color=#00ff00>g</color>r</color>",
         {{"g", {{0, 255, 0, 255}, 20, false}}, {"r", {{255, 0, 0, 128}, 20, false}}}},
        // Malformed, unknown and unmatched tags stay as text.
        {"<color=nocolour>x</b><i>y<size=0>", {{"<color=nocolour>x</b><i>y<size=0>", base}}},
        // Colour names read as everywhere else in the engine.
        {"<color=red>x</color>", {{"x", {{255, 0, 0, 255}, 20, false}}}},
        {"1 < 2 <b>", {{"1 < 2 ", base}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text, base, true), c.runs) << c.text;
    EXPECT_EQ(ParseRichText("<b>x</b>", base, false),
              (std::vector<RichTextRun>{{"<b>x</b>", base}}));
    EXPECT_EQ(StripRichText("<color=#DB9019>Me</color>\n<b>1</b>"), "Me\n1");
}

TEST(RichText, LengthsInUtf16Units) {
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

class TextRasterTest : public ::testing::Test {
protected:
    FontLibrary fonts;

    // Counts pixels whose alpha passes a threshold and whose colour matches a test.
    template <class Pred>
    static int Count(const std::vector<uint8_t>& rgba, Pred pred) {
        int n = 0;
        for (size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i + 3] > 128 && pred(rgba[i], rgba[i + 1], rgba[i + 2])) ++n;
        return n;
    }
};

TEST_F(TextRasterTest, DrawsRunColoursLinesAndOutline) {
    ASSERT_TRUE(fonts.Available());
    TextSettings s;
    s.fontSize = 24;
    const TextBitmap one = RasterizeText(fonts, "Hello", s);
    ASSERT_FALSE(one.Empty());
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_TRUE(one.outline.empty());
    EXPECT_GT(Count(one.fill, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }),
              50);

    const TextBitmap two = RasterizeText(fonts, "<color=#FF0000>Red</color>\nWhite", s);
    EXPECT_EQ(two.lineCount, 2);
    EXPECT_GE(two.height, 2 * one.height - 2);
    const int half = two.height / 2;
    std::vector<uint8_t> upper(two.fill.begin(), two.fill.begin() + half * two.width * 4);
    std::vector<uint8_t> lower(two.fill.begin() + half * two.width * 4, two.fill.end());
    EXPECT_GT(Count(upper, [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; }), 20);
    EXPECT_EQ(Count(lower, [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; }), 0);
    EXPECT_GT(Count(lower, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }), 20);

    s.outlineSize = 2;
    const TextBitmap outlined = RasterizeText(fonts, "Hello", s);
    EXPECT_EQ(outlined.width, one.width + 4);
    ASSERT_EQ(outlined.outline.size(), outlined.fill.size());
    int strokeOnly = 0;
    for (size_t i = 3; i < outlined.fill.size(); i += 4)
        if (outlined.outline[i] > 200 && outlined.fill[i] == 0) ++strokeOnly;
    EXPECT_GT(strokeOnly, 50) << "the stroke reaches beyond the glyphs";

    s.outlineSize = 0;
    s.bold = true;
    EXPECT_GT(RasterizeText(fonts, "Hello", s).width, one.width);
}

TEST_F(TextRasterTest, AlignsTheBlockInItsRectangle) {
    TextSettings s;
    s.fontSize = 20;
    s.rectSize = {300, 100};
    const glm::vec2 size = MeasureText(fonts, "Score", s);
    struct Case {
        UiTextAnchor anchor;
        glm::vec2 offset;
    } cases[] = {{UiTextAnchor::UpperLeft, {0, 100 - size.y}},
                 {UiTextAnchor::MiddleCenter, {(300 - size.x) / 2, (100 - size.y) / 2}},
                 {UiTextAnchor::LowerRight, {300 - size.x, 0}}};
    for (const Case& c : cases) {
        s.alignment = c.anchor;
        const TextBitmap b = RasterizeText(fonts, "Score", s);
        EXPECT_NEAR(b.offset.x, c.offset.x, 0.01f);
        EXPECT_NEAR(b.offset.y, c.offset.y, 0.01f);
    }
}

TEST_F(TextRasterTest, WrapsAtSpacesAndSpacesLines) {
    TextSettings s;
    s.fontSize = 20;
    s.rectSize = {MeasureText(fonts, "alpha beta", s).x + 1, 0};
    s.wrap = true;
    EXPECT_EQ(RasterizeText(fonts, "alpha beta gamma", s).lineCount, 2);
    EXPECT_EQ(RasterizeText(fonts, "alpha beta", s).lineCount, 1);
    s.wrap = false;
    EXPECT_EQ(RasterizeText(fonts, "alpha beta gamma", s).lineCount, 1);
    const float single = MeasureText(fonts, "a\nb", s).y;
    s.lineSpacing = 2.0f;
    EXPECT_FLOAT_EQ(MeasureText(fonts, "a\nb", s).y, 2 * single);
    EXPECT_TRUE(RasterizeText(fonts, "", s).Empty());
}

TEST_F(TextRasterTest, UnknownFontFallsBackToTheDefault) {
    TextSettings s;
    s.font = "NoSuchFace";
    EXPECT_FALSE(RasterizeText(fonts, "x", s).Empty());
}

}  // namespace
}  // namespace rf
