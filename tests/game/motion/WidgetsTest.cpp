/*
 * Checks the interface widgets by setting their inputs, stepping a frame where the widget
 * refreshes per frame, and reading back colours, fill, scaler match or label width. The gradient
 * is the exception: it is also called directly on hand-made meshes. The progress bar tests chain
 * three components, with the bar choosing a colour, its companion shifting the brightness, and the
 * gradient receiving the result. Values that no correct result would produce are planted
 * beforehand, so an untouched field can be told from a written one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "MotionTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/motion/AutoScaleWithScreen.h"
#include "game/motion/ResizeTextWithLength.h"
#include "game/motion/RoundedProgress.h"
#include "game/motion/RoundedProgressWithUIGradient.h"
#include "game/motion/UIGradient.h"

namespace ringfall {
namespace {

using rf::Color32;

// The colour of four nines occurs in neither end of the test gradient, so a vertex that keeps it
// was not coloured.
rf::UiMeshVertex At(float y) {
    rf::UiMeshVertex v;
    v.position = {0.0f, y, 0.0f};
    v.color = {9, 9, 9, 9};
    return v;
}

std::vector<Color32> Colours(const rf::UiMesh& mesh) {
    std::vector<Color32> out;
    for (const auto& v : mesh.vertices) out.push_back(v.color);
    return out;
}

class GradientTest : public ::testing::Test {
protected:
    UIGradient& Gradient() {
        auto& g = motiontest::MakeObject("Label").AddComponent<UIGradient>();
        g.topColor = {255, 0, 200, 255};
        g.bottomColor = {0, 100, 0, 255};
        return g;
    }
    rf::test::TestEngine t;
};

// Heights pick the colour, truncated; a mesh of no height takes the bottom colour; no vertices
// and a disabled or inactive gradient leave the mesh alone.
TEST_F(GradientTest, ColoursEachVertexByItsHeight) {
    UIGradient& g = Gradient();
    // Halfway between the two colours red is 127.5, cut to 127; green is 50 and blue 100.
    const Color32 top{255, 0, 200, 255}, bottom{0, 100, 0, 255}, half{127, 50, 100, 255};
    // Heights count relative to the mesh's own lowest and highest vertex: in the second case 5
    // lies halfway between 0 and 10. With a single height there is no range to divide by, and the
    // bottom colour is used.
    const struct {
        const char* name;
        std::vector<float> ys;
        std::vector<Color32> want;
    } cases[] = {
        {"quad", {-20, -20, 20, 20}, {bottom, bottom, top, top}},
        {"halfway truncates", {0, 10, 5}, {bottom, top, half}},
        {"flat", {3, 3, 3}, {bottom, bottom, bottom}},
        {"one vertex", {7}, {bottom}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rf::UiMesh mesh;
        for (float y : c.ys) mesh.vertices.push_back(At(y));
        g.ModifyMesh(mesh);
        EXPECT_EQ(Colours(mesh), c.want);
    }
    rf::UiMesh mesh;
    mesh.vertices = {At(0), At(1)};
    g.SetEnabled(false);
    g.ModifyMesh(mesh);
    EXPECT_EQ(Colours(mesh), (std::vector<Color32>{{9, 9, 9, 9}, {9, 9, 9, 9}}));
    g.SetEnabled(true);
    // The component itself is enabled again here, so only the inactive object can keep the mesh
    // unchanged.
    g.GetGameObject().SetActive(false);
    g.ModifyMesh(mesh);
    EXPECT_EQ(mesh.vertices[1].color, Color32(9, 9, 9, 9));
}

// On a half-transparent image the gradient's opaque colours replace the image's own.
TEST_F(GradientTest, ReplacesTheGraphicsOwnColourAlphaIncluded) {
    rf::GameObject& canvas = rf::GameObject::Create("Canvas");
    canvas.AddComponent<rf::Canvas>();
    UIGradient& g = Gradient();
    g.GetTransform().SetParent(&canvas.GetTransform(), false);
    auto& image = g.GetGameObject().AddComponent<rf::UiImage>();
    image.color = {0, 0, 1, 0.5f};
    // Asking the image for its mesh runs the gradient on the same object. The first two vertices
    // are the lower edge and the last two the upper, and the image's alpha of 0.5 gives way to
    // 255.
    const rf::UiMesh& mesh = image.Mesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(Colours(mesh),
              (std::vector<Color32>{
                  {0, 100, 0, 255}, {0, 100, 0, 255}, {255, 0, 200, 255}, {255, 0, 200, 255}}));
}

struct ProgressCase {
    float written;
    float stored;  // after the refresh
    float fill;
    bool leftFilled;
    bool rightFilled;
};

class ProgressTest : public ::testing::Test {
protected:
    rf::UiImage& Image(const char* name) {
        return motiontest::MakeObject(name).AddComponent<rf::UiImage>();
    }
    // The background colour is left at its default, which the caps test expects to be green; the
    // fill is set to red so that the two cannot be confused.
    RoundedProgress& Bar() {
        auto& bar = motiontest::MakeObject("Bar").AddComponent<RoundedProgress>();
        bar.background = rf::Ref<rf::UiImage>(Image("Back"));
        bar.progressImage = rf::Ref<rf::UiImage>(Image("Fill"));
        bar.leftCorner = rf::Ref<rf::UiImage>(Image("Left"));
        bar.rightCorner = rf::Ref<rf::UiImage>(Image("Right"));
        bar.progressColor = {1, 0, 0, 1};
        return bar;
    }
    rf::test::TestEngine t;
};

// The caps at the edges of the range; out-of-range and NaN values are clamped at the refresh.
TEST_F(ProgressTest, CapsAndFillFollowTheClampedProgress) {
    RoundedProgress& bar = Bar();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The left cap takes the fill colour as soon as progress is above 0, even at 0.001, while the
    // right one waits for a full 1. NaN ends up as 0, like a negative value.
    const ProgressCase cases[] = {
        {0.0f, 0.0f, 0.0f, false, false}, {0.001f, 0.001f, 0.001f, true, false},
        {0.5f, 0.5f, 0.5f, true, false},  {1.0f, 1.0f, 1.0f, true, true},
        {1.5f, 1.0f, 1.0f, true, true},   {-0.2f, 0.0f, 0.0f, false, false},
        {nan, 0.0f, 0.0f, false, false},
    };
    const rf::Color green{0, 1, 0, 1}, red{1, 0, 0, 1};
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.written);
        bar.SetProgress(c.written);
        // NaN is not equal even to itself, so the comparison would fail for it whatever was
        // stored.
        if (!std::isnan(c.written)) {
            EXPECT_EQ(bar.Progress(), c.written) << "unclamped until the refresh";
        }
        t.Step();
        EXPECT_EQ(bar.Progress(), c.stored);
        EXPECT_EQ(bar.progressImage->fillAmount, c.fill);
        EXPECT_EQ(bar.progressImage->color, red);
        EXPECT_EQ(bar.background->color, green);
        EXPECT_EQ(bar.leftCorner->color, c.leftFilled ? red : green);
        EXPECT_EQ(bar.rightCorner->color, c.rightFilled ? red : green);
    }
}

// With a gradient the fill, the filled caps and the companion's colours follow it; the
// companion shifts the HSV value, clips at 255 and is always opaque; missing parts are skipped.
TEST_F(ProgressTest, GradientProgressAndTheCompanionTint) {
    RoundedProgress& bar = Bar();
    bar.useGradientProgress = true;
    // Black to white with a single alpha key of 0.5 gives 0.5 in all four channels at half
    // progress.
    bar.progressGradientColor = rf::Gradient({{0, {0, 0, 0}}, {1, {1, 1, 1}}}, {{0, 0.5f}});
    bar.rightCorner.Reset();
    bar.SetProgress(0.5f);
    auto& gradient = motiontest::MakeObject("Tint").AddComponent<UIGradient>();
    auto& tint = gradient.GetGameObject().AddComponent<RoundedProgressWithUIGradient>();
    tint.roundedProgress = rf::Ref<RoundedProgress>(bar);
    tint.valueGradient = rf::Ref<UIGradient>(gradient);
    t.Step();
    const rf::Color grey{0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_EQ(bar.progressImage->color, grey);
    EXPECT_EQ(bar.leftCorner->color, grey);
    // 0.5 x 255 is 127.5, rounded to 128 here, whereas the gradient's own blending of vertex
    // colours cuts fractions off. The bar's alpha of 0.5 is not passed on.
    EXPECT_EQ(gradient.topColor, Color32(128, 128, 128, 255)) << "a half goes to the even 128";
    EXPECT_EQ(gradient.bottomColor, Color32(128, 128, 128, 255));

    // The starting value is 0.5. Shifts of 1 and -1 leave the range and end at 255 and 0; shifts
    // of a quarter give 0.75 x 255 = 191.25, so 191, and 0.25 x 255 = 63.75, so 64.
    const struct {
        float top, bottom;
        Color32 wantTop, wantBottom;
    } shifts[] = {{1, -1, {255, 255, 255, 255}, {0, 0, 0, 255}},
                  {0.25f, -0.25f, {191, 191, 191, 255}, {64, 64, 64, 255}}};
    for (const auto& s : shifts) {
        tint.vAddictionTop = s.top;
        tint.vAddictionBottom = s.bottom;
        t.Step();
        EXPECT_EQ(gradient.topColor, s.wantTop);
        EXPECT_EQ(gradient.bottomColor, s.wantBottom);
    }
    // A saturated colour pushed past 1 clips only the channel that overflows.
    bar.useGradientProgress = false;
    bar.progressColor = {1.0f, 0.5f, 0.0f, 1.0f};
    // The brightness rises from 1 to 1.5, which scales the channels to 1.5, 0.75 and 0. Red clips
    // to 255 and green becomes 191; limiting the brightness to 1 first would have left green at
    // 128.
    tint.vAddictionTop = 0.5f;
    t.Step();
    EXPECT_EQ(gradient.topColor, Color32(255, 191, 0, 255));

    tint.roundedProgress.Reset();
    gradient.topColor = {1, 2, 3, 4};
    t.Step();
    EXPECT_EQ(gradient.topColor, Color32(1, 2, 3, 4)) << "no bar, no tint";
}

// The scaler's match by the screen's aspect against the reference one.
TEST(AutoScaleWithScreen, FitsWidthOnNarrowerScreensElseHeight) {
    // Width over height decides: 1080 x 2340 is 0.46, narrower than the reference 0.56, so the
    // width is matched (0). 1536 x 2048 is 0.75, so the height is matched (1). An equal aspect
    // counts as height.
    const struct {
        float refW, refH;
        int w, h;
        float match;
    } cases[] = {
        {1920, 1080, 1080, 1920, 0}, {1920, 1080, 1920, 1080, 1}, {1920, 1080, 2560, 1080, 1},
        {1080, 1920, 1080, 2340, 0}, {1080, 1920, 1536, 2048, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        rf::test::TestEngine t;
        t.engine().SetScreenSize(c.w, c.h);
        rf::GameObject& canvas = rf::GameObject::Create("Canvas");
        canvas.AddComponent<rf::Canvas>();
        auto& scaler = canvas.AddComponent<rf::CanvasScaler>();
        // Starting at 0.5, which no case expects, shows that the component wrote the match itself.
        scaler.match = 0.5f;
        auto& fit = canvas.AddComponent<AutoScaleWithScreen>();
        fit.standard_width = c.refW;
        fit.standard_height = c.refH;
        t.Step();
        EXPECT_EQ(scaler.match, c.match);
    }
    rf::test::TestEngine t;
    motiontest::MakeObject("NoScaler").AddComponent<AutoScaleWithScreen>();
    t.Step();  // nothing to set, nothing breaks
}

// The label keeps the width per character it had; markup counts; the height is kept; an empty
// text at creation measures on its first frame with text and never writes a bad width.
TEST(ResizeTextWithLength, WidthFollowsTheCharacterCount) {
    rf::test::TestEngine t;
    t.LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [100, 30]},
          {"type": "UiText", "text": "Coins"}, {"type": "ResizeTextWithLength"}]},
      {"name": "Empty", "components": [{"type": "RectTransform", "sizeDelta": [60, 30]},
          {"type": "ResizeTextWithLength"}]}]}]})");
    auto* label = rf::GameObject::Find("Label")->GetComponent<rf::UiText>();
    auto* rect = label->GetComponent<rf::RectTransform>();
    // The first text fixes the ratio at 100 / 5 = 20 per character. The tags count too, so the
    // fourth-last text, like the eight digits before it, measures 8 x 20 = 160. Coming back from
    // an empty text to 60 shows that the ratio is kept and not measured again from a width of 0.
    const struct {
        const char* text;
        float width;
    } steps[] = {{"Coins", 100}, {"12345678", 160}, {"<b>1</b>", 160}, {"", 0}, {"abc", 60}};
    for (const auto& s : steps) {
        label->SetText(s.text);
        t.Step();
        EXPECT_FLOAT_EQ(rect->sizeDelta.x, s.width) << s.text;
        EXPECT_FLOAT_EQ(rect->sizeDelta.y, 30.0f);
    }

    rf::GameObject* empty = rf::GameObject::Find("Empty");
    auto* text = empty->GetComponent<rf::UiText>();
    ASSERT_NE(text, nullptr) << "the engine adds the text the component needs";
    auto* emptyRect = empty->GetComponent<rf::RectTransform>();
    t.Step(2);
    EXPECT_FLOAT_EQ(emptyRect->sizeDelta.x, 60.0f) << "nothing to measure yet: left alone";
    // The first text that isn't empty sets the ratio from the width left alone so far: 60 / 3 =
    // 20. Six characters then give 120.
    text->SetText("abc");
    t.Step();
    EXPECT_FLOAT_EQ(empty->GetComponent<ResizeTextWithLength>()->WidthPerCharacter(), 20.0f);
    text->SetText("abcdef");
    t.Step();
    EXPECT_FLOAT_EQ(emptyRect->sizeDelta.x, 120.0f);

    // Added by code to a bare object, it brings its text along.
    rf::GameObject& bare = rf::GameObject::Create("Bare");
    bare.AddComponent<ResizeTextWithLength>();
    EXPECT_NE(bare.GetComponent<rf::UiText>(), nullptr);
    // The new text has no characters yet, and dividing a width by that count would give infinity
    // or NaN, so this frame has to leave the width finite.
    t.Step();
    EXPECT_TRUE(std::isfinite(bare.GetComponent<rf::RectTransform>()->sizeDelta.x));
}

}  // namespace
}  // namespace ringfall
