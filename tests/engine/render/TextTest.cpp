/*
 * Follows text from markup to pixels to a label in the world. The parser turns a string into lines
 * of runs, each with its own colour and size; the rasterizer draws such markup into an RGBA image;
 * and the label reports its size and bounds in world units. Unknown markup must survive as visible
 * text, and empty text is valid input that yields nothing to draw.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/RichText.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextRasterizer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace rf {
namespace {

const glm::vec4 kWhite{1.f};
const glm::vec4 kRed{1.f, 0.f, 0.f, 1.f};

TEST(RichText, ParsesTheSubsetAndKeepsWhatItDoesNotKnow) {
    struct Case {
        const char* text;
        // The outer list holds lines and each line holds its runs; a change of colour or size
        // starts a new run.
        std::vector<TextLine> lines;
    };
    // The base size is 40, so 150% gives 60 and +10 gives 50, while 99999 is held at 512. A colour
    // that cannot be read leaves its opening tag in the text, yet the closing tag is still
    // removed, as is a closing tag with nothing open.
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
    // The last argument turns markup off, so even a known tag stays as text.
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
        // Skips background and soft glyph edges, whose partial alpha makes them poor samples of
        // the run's colour.
        if (plain.pixels[i + 3] < 250) continue;
        const auto r = plain.pixels[i], g = plain.pixels[i + 1];
        red = red || (r > 240 && g < 20);
        white = white || (r > 240 && g > 240);
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(white);

    style.outlineWidth = 3;
    ASSERT_TRUE(text.Render("A<color=#ff0000>B</color>", style, outlined, &error)) << error;
    // The outline adds its width of 3 on both sides, so each dimension grows by 6.
    EXPECT_EQ(outlined.width, plain.width + 6);
    EXPECT_EQ(outlined.height, plain.height + 6);
    ASSERT_TRUE(text.Render("Level Pass\n12", style, twoLines, &error));
    // Both images carry the same outline, so the extra height comes from the second line.
    EXPECT_GT(twoLines.height, outlined.height * 3 / 2);

    Image empty;
    EXPECT_TRUE(text.Render("", style, empty, &error));
    // Success does not promise a usable image: for empty text the caller must also check Valid.
    EXPECT_FALSE(empty.Valid());
    // The same rasterizer has already drawn with another font, so a changed path must be noticed
    // and not answered from the earlier one.
    style.fontPath = "/nonexistent/font.ttf";
    EXPECT_FALSE(text.Render("x", style, empty, &error));
    EXPECT_NE(error.find("font"), std::string::npos);
}

// A label's world height follows characterSize per line, and its anchor point sits on the object.
TEST(TextMesh, SizeFollowsLinesAndAnchorPlacesTheText) {
    test::TestEngine t(test::HeadlessRenderConfig());
    GameObject& o = GameObject::Create("Label");
    o.GetTransform().SetPosition({1, 2, 3});
    TextMesh& label = o.AddComponent<TextMesh>();
    label.characterSize = 0.5f;
    label.SetText("+7");
    const glm::vec2 one = label.WorldSize();
    EXPECT_NEAR(one.y, 0.5f, 0.05f);
    EXPECT_GT(one.x, 0.f);
    label.SetText("Perfect\n+40");
    const glm::vec2 two = label.WorldSize();
    EXPECT_NEAR(two.y, 1.f, 0.1f);
    EXPECT_GT(two.x, one.x);

    struct Case {
        TextAnchor anchor;
        glm::vec2 centreOffset;  // in half sizes
    };
    const Case cases[] = {{TextAnchor::MiddleCenter, {0, 0}},
                          {TextAnchor::UpperLeft, {1, -1}},
                          {TextAnchor::LowerRight, {-1, 1}}};
    for (const Case& c : cases) {
        label.anchor = c.anchor;
        glm::vec3 centre;
        float radius = 0.f;
        // Changing the anchor moves the text but not its size, so the size measured above holds
        // for each case. The assert guards the reads below, as centre has no value of its own yet.
        ASSERT_TRUE(label.WorldBounds(centre, radius));
        EXPECT_NEAR(centre.x, 1.f + c.centreOffset.x * two.x / 2, 1e-3f);
        EXPECT_NEAR(centre.y, 2.f + c.centreOffset.y * two.y / 2, 1e-3f);
    }
    label.SetText("");
    EXPECT_EQ(label.WorldSize(), glm::vec2(0.f));
}

}  // namespace
}  // namespace rf
