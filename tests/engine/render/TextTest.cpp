#include <gtest/gtest.h>

#include "engine/render/RichText.h"
#include "engine/render/TextRasterizer.h"

namespace rf {
namespace {

const glm::vec4 kWhite{1.f};
const glm::vec4 kRed{1.f, 0.f, 0.f, 1.f};

TEST(RichText, ParsesTheSubsetAndKeepsWhatItDoesNotKnow) {
    struct Case {
        const char* text;
        std::vector<TextLine> lines;
    };
    const Case cases[] = {
        {"+7", {{{"+7", kWhite, 40}}}},
        {"Perfect\n+40", {{{"Perfect", kWhite, 40}}, {{"+40", kWhite, 40}}}},
        {"a<color=#ff0000>b</color>c", {{{"a", kWhite, 40}, {"b", kRed, 40}, {"c", kWhite, 40}}}},
        {"<color=red><size=20>x</size>y</color>", {{{"x", kRed, 20}, {"y", kRed, 40}}}},
        {"<size=150%>x</size><size=+10>y</size>", {{{"x", kWhite, 60}, {"y", kWhite, 50}}}},
        {"one<br>two", {{{"one", kWhite, 40}}, {{"two", kWhite, 40}}}},
        {"<b>bold</b>", {{{"bold", kWhite, 40}}}},
        {"<color=nope>x</color>", {{{"<color=nope>x", kWhite, 40}}}},
        {"1 < 2 <wave>", {{{"1 < 2 <wave>", kWhite, 40}}}},
        {"</color>x", {{{"x", kWhite, 40}}}},
        {"<size=99999>x", {{{"x", kWhite, 512}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseRichText(c.text, kWhite, 40), c.lines);
    }
    EXPECT_EQ(ParseRichText("<b>x</b>", kWhite, 40, false),
              (std::vector<TextLine>{{{"<b>x</b>", kWhite, 40}}}));
}

TEST(TextRasterizer, DrawsRunsInTheirColoursWithAnOutline) {
    TextRasterizer text;
    TextStyle style;
    style.fontSize = 32;
    Image plain, outlined, twoLines;
    std::string error;
    ASSERT_TRUE(text.Render("A<color=#ff0000>B</color>", style, plain, &error)) << error;
    ASSERT_TRUE(plain.Valid());
    bool red = false, white = false;
    for (std::size_t i = 0; i < plain.pixels.size(); i += 4) {
        if (plain.pixels[i + 3] < 250) continue;
        const auto r = plain.pixels[i], g = plain.pixels[i + 1];
        red = red || (r > 240 && g < 20);
        white = white || (r > 240 && g > 240);
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(white);

    style.outlineWidth = 3;
    ASSERT_TRUE(text.Render("A<color=#ff0000>B</color>", style, outlined, &error)) << error;
    EXPECT_EQ(outlined.width, plain.width + 6);
    EXPECT_EQ(outlined.height, plain.height + 6);
    ASSERT_TRUE(text.Render("Level Pass\n12", style, twoLines, &error));
    EXPECT_GT(twoLines.height, outlined.height * 3 / 2);

    Image empty;
    EXPECT_TRUE(text.Render("", style, empty, &error));
    EXPECT_FALSE(empty.Valid());
    style.fontPath = "/nonexistent/font.ttf";
    EXPECT_FALSE(text.Render("x", style, empty, &error));
    EXPECT_NE(error.find("font"), std::string::npos);
}

}  // namespace
}  // namespace rf
