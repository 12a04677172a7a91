#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/Core.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/text/ColorText.h"
#include "engine/text/RichText.h"
#include "engine/text/TextRaster.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace rf {
namespace {

const glm::vec4 kWhite{1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

RichTextStyle Style(glm::vec4 color, int size, bool bold = false) {
    return {color, size, bold};
}

TEST(RichText, OneMarkupForEveryText) {
    const RichTextStyle base = Style(kWhite, 20);
    const glm::vec4 gold{0xDB / 255.0f, 0x90 / 255.0f, 0x19 / 255.0f, 1.0f};
    struct Case {
        const char* text;
        std::vector<RichTextRun> runs;
    } cases[] = {
        {"plain", {{"plain", base}}},
        {"", {}},
        {"<color=#DB9019>Me(Ann)</color>\n420", {{"Me(Ann)", Style(gold, 20)}, {"\n420", base}}},
        {"a<b>b<size=30>c</size></b>",
         {{"a", base}, {"b", Style(kWhite, 20, true)}, {"c", Style(kWhite, 30, true)}}},
        {"<color=#ff000080><color=#00ff00>g</color>r</color>",
         {{"g", Style({0, 1, 0, 1}, 20)}, {"r", Style({1, 0, 0, 128 / 255.0f}, 20)}}},
        // Colour names and quotes, relative sizes, line breaks and italics (accepted, not drawn).
        {"<color=red><size=10>x</size>y</color>", {{"x", Style(kRed, 10)}, {"y", Style(kRed, 20)}}},
        {"<color='red'>x</color>", {{"x", Style(kRed, 20)}}},
        {"<size=150%>x</size><size=+5>y</size><size=-5>z</size><size=12px>w</size>",
         {{"x", Style(kWhite, 30)},
          {"y", Style(kWhite, 25)},
          {"z", Style(kWhite, 15)},
          {"w", Style(kWhite, 12)}}},
        {"one<br>two\r\n<i>three</i>", {{"one\ntwo\nthree", base}}},
        {"<size=+9999>x", {{"x", Style(kWhite, kMaxTextSize)}}},
        // Malformed, unknown and unmatched tags stay as text; an open tag at the end is used.
        {"<color=nope>x</b></i></color><size=0><size=99999>",
         {{"<color=nope>x</b></i></color><size=0><size=99999>", base}}},
        {"1 < 2 <wave> <b>", {{"1 < 2 <wave> ", base}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text, base, true), c.runs) << c.text;
    EXPECT_EQ(ParseRichText("<b>x</b>", base, false),
              (std::vector<RichTextRun>{{"<b>x</b>", base}}));
    EXPECT_EQ(StripRichText("<color=#DB9019>Me</color>\n<b>1</b>"), "Me\n1");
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
    EXPECT_EQ(outlined.height, one.height + 4);
    ASSERT_EQ(outlined.outline.size(), outlined.fill.size());
    int strokeOnly = 0;
    for (size_t i = 3; i < outlined.fill.size(); i += 4)
        if (outlined.outline[i] > 200 && outlined.fill[i] == 0) ++strokeOnly;
    EXPECT_GT(strokeOnly, 50) << "the stroke reaches beyond the glyphs";

    // Flattened (as a 3D label draws it), the stroke takes the outline colour under the fill,
    // and clear pixels carry a neighbour's colour rather than black.
    const Image flat = FlattenText(outlined, {0, 0, 1, 1});
    ASSERT_TRUE(flat.Valid());
    EXPECT_GT(Count(flat.pixels, [](int r, int g, int b) { return r < 40 && g < 40 && b > 200; }),
              50);
    EXPECT_GT(Count(flat.pixels, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }),
              50);
    EXPECT_TRUE(FlattenText(TextBitmap{}, kWhite).pixels.empty());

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
        TextAnchor anchor;
        glm::vec2 offset;
    } cases[] = {{TextAnchor::UpperLeft, {0, 100 - size.y}},
                 {TextAnchor::MiddleCenter, {(300 - size.x) / 2, (100 - size.y) / 2}},
                 {TextAnchor::LowerRight, {300 - size.x, 0}}};
    for (const Case& c : cases) {
        s.alignment = c.anchor;
        const TextBitmap b = RasterizeText(fonts, "Score", s);
        EXPECT_NEAR(b.offset.x, c.offset.x, 0.01f);
        EXPECT_NEAR(b.offset.y, c.offset.y, 0.01f);
    }
    EXPECT_EQ(UpperAnchorOf(TextAlignment::Right), TextAnchor::UpperRight);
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
    EXPECT_EQ(LineHeight(fonts, s) * 2, static_cast<int>(single * 2));
    EXPECT_TRUE(RasterizeText(fonts, "", s).Empty());
}

TEST_F(TextRasterTest, UnknownFontFallsBackToTheDefault) {
    TextSettings s;
    s.font = "NoSuchFace";
    EXPECT_FALSE(RasterizeText(fonts, "x", s).Empty());
    s.font = "/nonexistent/font.ttf";
    const TextBitmap b = RasterizeText(fonts, "x", s);
    EXPECT_FALSE(b.fontMissing);
    EXPECT_FALSE(b.Empty());
}

// Characters the text's face lacks are drawn by the first fallback face that has them, run by
// run: Chinese and Thai names come out as the faces for those scripts draw them alone (the
// same pixels, outline included), a Latin name beside one keeps its own face, and the caret
// moves by the widths the runs take.
TEST_F(TextRasterTest, FallbackFacesDrawWhatTheOwnFaceLacks) {
    ASSERT_TRUE(fonts.Available());
    TextSettings s;
    s.fontSize = 32;
    s.bold = true;
    s.outlineSize = 2;
    const std::string cjk = "\u674e\u56db", thai = "\u0e2a\u0e21\u0e0a\u0e32\u0e22";
    for (const auto& [text, file] :
         {std::pair{cjk, kFallbackFontFiles[0]}, std::pair{thai, kFallbackFontFiles[1]}}) {
        SCOPED_TRACE(file);
        TextSettings alone = s;
        alone.font = std::string(file);
        const TextBitmap fallen = RasterizeText(fonts, text, s);
        const TextBitmap direct = RasterizeText(fonts, text, alone);
        ASSERT_FALSE(direct.Empty());
        EXPECT_EQ(fallen.width, direct.width);
        EXPECT_EQ(fallen.fill, direct.fill);
        EXPECT_EQ(fallen.outline, direct.outline);
    }

    TextSettings plain = s;
    plain.outlineSize = 0;
    TextSettings cjkFace = plain;
    cjkFace.font = std::string(kFallbackFontFiles[0]);
    const float latin = CaretOffset(fonts, "Ann ", 4, plain);  // the space included
    const float chinese = MeasureText(fonts, cjk, cjkFace).x;
    EXPECT_FLOAT_EQ(MeasureText(fonts, "Ann " + cjk, plain).x, latin + chinese);
    EXPECT_FLOAT_EQ(CaretOffset(fonts, "Ann " + cjk, 4, plain), latin);
    EXPECT_FLOAT_EQ(CaretOffset(fonts, "Ann " + cjk, 4 + cjk.size(), plain), latin + chinese);

    // Without fallbacks the own face draws its boxes; a fallback file that is missing is said
    // once and skipped.
    const TextBitmap withFallback = RasterizeText(fonts, cjk, plain);
    fonts.SetFallbackFiles({});
    EXPECT_NE(RasterizeText(fonts, cjk, plain).fill, withFallback.fill);
    LogCapture log;
    fonts.SetFallbackFiles({"/nonexistent/Missing.ttf", std::string(kFallbackFontFiles[0])});
    EXPECT_EQ(RasterizeText(fonts, cjk, plain).fill, withFallback.fill);
    RasterizeText(fonts, cjk + "!", plain);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("/nonexistent/Missing.ttf"));
}

// Drawings are kept and handed out again: what comes back is what a fresh drawing gives, and any
// change of the text, its look or the font folders draws anew.
TEST_F(TextRasterTest, KeptDrawingsMatchFreshOnes) {
    ASSERT_TRUE(fonts.Available());
    TextSettings s;
    s.fontSize = 24;
    s.outlineSize = 2;
    const TextBitmap first = RasterizeText(fonts, "+3", s);
    ASSERT_FALSE(first.Empty());
    const TextBitmap again = RasterizeText(fonts, "+3", s);
    EXPECT_EQ(again.fill, first.fill);
    EXPECT_EQ(again.outline, first.outline);
    EXPECT_EQ(again.width, first.width);

    TextSettings red = s;
    red.color = kRed;
    TextSettings thin = s;
    thin.outlineSize = 0;
    TextSettings big = s;
    big.fontSize = 40;
    for (const auto& [text, settings] :
         {std::pair{"+4", s}, std::pair{"+3", red}, std::pair{"+3", thin}, std::pair{"+3", big}}) {
        SCOPED_TRACE(text);
        EXPECT_NE(RasterizeText(fonts, text, settings).fill, first.fill);
    }

    // Other folders may hold another face of the same name: nothing drawn before is reused.
    const std::uint64_t generation = fonts.Generation();
    fonts.SetSearchFolders({std::string(kSystemFontFolder)});
    EXPECT_NE(fonts.Generation(), generation);
    EXPECT_EQ(RasterizeText(fonts, "+3", s).fill, first.fill);
}

// Labels showing the same text share one drawing; changing one redraws only that one.
TEST(TextMeshLabels, LabelsOfOneTextLookAlikeAndChangeAlone) {
    test::TestEngine t;
    ASSERT_TRUE(TextSystem::Fonts());
    TextMesh* labels[3];
    for (TextMesh*& label : labels) {
        label = &GameObject::Create("Pad").AddComponent<TextMesh>();
        label->text = "+3";
        label->fontSize = 48;
        label->outlineWidth = 3;
    }
    const Image first = labels[0]->GetTexture().GetImage();
    ASSERT_TRUE(first.Valid());
    for (TextMesh* label : labels) EXPECT_EQ(label->GetTexture().GetImage().pixels, first.pixels);
    labels[1]->text = "+5";
    labels[2]->outlineColor = {1, 0, 0, 1};
    EXPECT_NE(labels[1]->GetTexture().GetImage().pixels, first.pixels);
    EXPECT_NE(labels[2]->GetTexture().GetImage().pixels, first.pixels);
    EXPECT_EQ(labels[0]->GetTexture().GetImage().pixels, first.pixels);
    labels[1]->text = "+3";
    EXPECT_EQ(labels[1]->GetTexture().GetImage().pixels, first.pixels);
}

// The same markup in a 3D label and in an interface text gives the same pixels: one parser, one
// font library, one rasteriser.
TEST(TextSideBySide, ALabelAndAnInterfaceTextDrawTheSameMarkupAlike) {
    EngineConfig config = test::TestEngine::DefaultConfig();
    test::TestEngine t(config);
    ASSERT_TRUE(RenderSystem::Current());
    ASSERT_TRUE(TextSystem::Fonts());
    const std::string markup =
        "<color=#ff8000>Level</color> <b>12</b><br><size=+8><color=cyan>PASS</color></size>";

    GameObject& label = GameObject::Create("Label");
    TextMesh& mesh = label.AddComponent<TextMesh>();
    mesh.text = markup;
    mesh.fontSize = 32;
    mesh.alignment = TextAlignment::Center;

    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& element = GameObject::Create("Text");
    element.GetTransform().SetParent(&canvas.GetTransform(), false);
    element.AddComponent<RectTransform>().sizeDelta = {400, 200};
    UiText& ui = element.AddComponent<UiText>();
    ui.text = markup;
    ui.fontSize = 32;
    ui.bold = true;  // a label's default face is the bold one
    ui.alignment = TextAnchor::UpperCenter;
    t.Step(2);

    const Image& world = mesh.GetTexture().GetImage();
    ASSERT_TRUE(world.Valid());
    const UiDrawList& list = UiSystem::Find()->DrawList();
    ASSERT_EQ(list.Commands().size(), 1u);
    const std::shared_ptr<const Image> flat = list.Commands()[0].image;
    ASSERT_TRUE(flat && flat->Valid());
    ASSERT_EQ(world.width, flat->width);
    ASSERT_EQ(world.height, flat->height);
    int drawn = 0, orange = 0, cyan = 0;
    for (size_t i = 0; i < world.pixels.size(); i += 4) {
        ASSERT_EQ(world.pixels[i + 3], flat->pixels[i + 3]) << "coverage at byte " << i;
        if (flat->pixels[i + 3] == 0) continue;
        ++drawn;
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(world.pixels[i + c], flat->pixels[i + c]) << "colour at byte " << i;
        const uint8_t* p = &flat->pixels[i];
        orange += p[3] > 200 && p[0] > 240 && p[1] > 110 && p[1] < 150 && p[2] < 20;
        cyan += p[3] > 200 && p[0] < 20 && p[1] > 240 && p[2] > 240;
    }
    EXPECT_GT(drawn, 200);
    EXPECT_GT(orange, 20) << "the colour tag in both";
    EXPECT_GT(cyan, 20) << "a colour name in both";
}

// The game's own faces are assets: a face in the fonts folder of the asset folder given at start
// is found by its name (and the system's faces stay behind it).
TEST(FontFolders, FacesComeFromTheAssetFolderGivenAtStart) {
    test::TempFolder assets;
    std::filesystem::create_directory(assets.Path() / "fonts");
    const std::string mono = std::string(kSystemFontFolder) + "/DejaVuSansMono.ttf";
    std::filesystem::copy_file(mono, assets.Path() / "fonts" / "Shipped.ttf");
    EngineConfig config = test::TestEngine::DefaultConfig();
    config.assetDir = assets.Path().string();
    test::TestEngine t(config);
    FontLibrary* fonts = TextSystem::Fonts();
    ASSERT_TRUE(fonts && fonts->Available());
    TextSettings shipped, direct, plain;
    shipped.font = "Shipped";
    direct.font = mono;
    EXPECT_EQ(MeasureText(*fonts, "iiii", shipped).x, MeasureText(*fonts, "iiii", direct).x);
    EXPECT_NE(MeasureText(*fonts, "iiii", shipped).x, MeasureText(*fonts, "iiii", plain).x);
    EXPECT_FALSE(t.log().Contains("not found"));
}

}  // namespace
}  // namespace rf
