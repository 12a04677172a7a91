/*
 * Checks what the interface draws by reading the draw list and by counting how often a text's
 * pixels are made. Changes to alpha, scale or position should reach only the vertices, while
 * changes to the text, its colour or its outline width need new pixels. Since drawing is rebuilt
 * during a frame, the cases change a property, step the engine and then look.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"
#include "engine/core/Core.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"

namespace rf {

// Paints the upper half of a graphic's vertices red, as a vertical gradient would.
class TopRed final : public UiMeshModifier {
public:
    // Works on positions around the middle of the element, so a positive y means the upper half.
    // When the component is disabled it returns early and the image keeps its own colours.
    void ModifyMesh(UiMesh& mesh) override {
        if (!IsActiveAndEnabled()) return;
        for (UiMeshVertex& v : mesh.vertices)
            if (v.position.y > 0) v.color = {255, 0, 0, 255};
    }
};
RF_COMPONENT(TopRed) {}

namespace {

// Parents the object before adding the RectTransform, so the element belongs to the canvas from
// the start.
GameObject& Element(GameObject& parent, const char* name, glm::vec2 size) {
    GameObject& o = GameObject::Create(name);
    o.GetTransform().SetParent(&parent.GetTransform(), false);
    o.AddComponent<RectTransform>().sizeDelta = size;
    return o;
}

TEST(Graphic, TextPixelsAreMadeOnlyWhenTheTextOrItsLookChanges) {
    test::TestEngine t;
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& o = Element(canvas, "Label", {300, 60});
    auto& text = o.AddComponent<UiText>();
    text.text = "<color=#DB9019>Me</color>\n420";
    auto& outline = o.AddComponent<Outline>();
    UiSystem& ui = *UiSystem::Find();
    t.Step(3);
    EXPECT_EQ(text.RenderCount(), 1);
    // The expected counts are running totals, so the order of the entries matters: each change
    // stays in force for the next.
    struct Change {
        const char* what;
        std::function<void()> apply;
        int renders;
    } changes[] = {
        {"nothing", [] {}, 1},
        {"alpha", [&] { text.color.a = 0.5f; }, 1},
        {"outline alpha", [&] { outline.effectColor.a = 0.1f; }, 1},
        {"move and punch", [&] { o.GetTransform().SetLocalScale(glm::vec3(2.0f)); }, 1},
        {"width without wrapping", [&] { o.GetComponent<RectTransform>()->SetWidth(500); }, 1},
        {"text", [&] { text.text = "+17"; }, 2},
        {"colour", [&] { text.color = Color(1, 0, 0, 0.5f); }, 3},
        {"outline width", [&] { outline.effectDistance = 3; }, 4},
    };
    for (const Change& c : changes) {
        // The colour entry sets alpha to the 0.5 it already has, so its new render comes from the
        // red, green and blue channels alone.
        c.apply();
        t.Step(2);
        EXPECT_EQ(text.RenderCount(), c.renders) << c.what;
    }
    // The outline quad draws first, in the outline colour with the text's alpha.
    const auto& runs = ui.DrawList().Commands();
    // One run for the outline and one for the text. The outline's alpha is the product 0.1 * 0.5 =
    // 0.05.
    ASSERT_EQ(runs.size(), 2u);
    const auto& v = ui.DrawList().Vertices();
    const auto& i = ui.DrawList().Indices();
    EXPECT_NEAR(v[i[runs[0].firstIndex]].color.a, 0.1f * 0.5f, 1e-2f);
    EXPECT_NEAR(v[i[runs[1].firstIndex]].color.a, 0.5f, 1e-2f);
}

// A best-fit text draws at its own size where it fits, and otherwise at the largest size that
// fits its rectangle, never under its smallest size; the size found is kept between frames.
TEST(Graphic, ABestFitTextShrinksToItsRectangle) {
    test::TestEngine t;
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    auto& text = Element(canvas, "Name", {200, 80}).AddComponent<UiText>();
    text.fontSize = 32;
    text.bold = true;
    text.bestFit = true;
    text.minFontSize = 12;
    // Sets all three inputs anew and steps once before measuring, so no call depends on the size
    // found by an earlier one.
    auto widthAt = [&](const std::string& shown, int size, bool fit) {
        text.text = shown;
        text.fontSize = size;
        text.bestFit = fit;
        t.Step();
        return text.PreferredSize().x;
    };
    const std::string longName = "Bartholomew Maximilian\u2026\n420";
    // A short name fits at 32, so best fit must leave it exactly as wide as without it.
    EXPECT_EQ(widthAt("Ann\n420", 32, true), widthAt("Ann\n420", 32, false));
    const float fitted = widthAt(longName, 32, true);
    // Half a pixel of slack above the 200 wide rectangle. The lower bound of 170 catches a search
    // that stops at too small a size.
    EXPECT_LE(fitted, 200.5f);
    EXPECT_GT(fitted, 200 * 0.85f) << "not the largest size that fits";
    EXPECT_GT(widthAt(longName, 32, false), 200.0f);
    // The fitted size lies below 24, so with this minimum the text stays at 24 and may overflow,
    // just as it would with best fit off.
    text.minFontSize = 24;
    EXPECT_EQ(widthAt(longName, 32, true), widthAt(longName, 24, false));

    // The last measurement left best fit off and the size at 24. After one step to settle,
    // unchanged frames must reuse the size found and not search again.
    text.bestFit = true;
    text.fontSize = 32;
    t.Step();
    const int renders = text.RenderCount();
    t.Step(3);
    EXPECT_EQ(text.RenderCount(), renders);
}

TEST(Graphic, MeshModifiersRewriteTheVerticesAtEachRebuild) {
    test::TestEngine t;
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& o = Element(canvas, "Bar", {200, 40});
    auto& image = o.AddComponent<UiImage>();
    image.color = Color(0, 0, 1, 1);
    auto& red = o.AddComponent<TopRed>();
    UiSystem& ui = *UiSystem::Find();
    // Steps first, because the draw list holds the colours of the last rebuild.
    auto colours = [&] {
        t.Step();
        std::vector<glm::vec4> out;
        for (const UiVertex& v : ui.DrawList().Vertices()) out.push_back(v.color);
        return out;
    };
    const glm::vec4 blue(0, 0, 1, 1), redc(1, 0, 0, 1);
    // The quad lists its two lower vertices first, hence blue before red.
    EXPECT_EQ(colours(), (std::vector<glm::vec4>{blue, blue, redc, redc}));
    // The vertices must start from the image's own colour at each rebuild; otherwise the red of
    // the last frame would remain.
    red.SetEnabled(false);
    EXPECT_EQ(colours(), (std::vector<glm::vec4>{blue, blue, blue, blue}));

    // A fill draws only its share; fading through a tween changes the vertices' alpha.
    red.SetEnabled(true);
    image.type = ImageType::Filled;
    image.fillAmount = 0.25f;
    UiTweens::Fade(image, 0.0f, 0.5f).WithEase(Ease::Linear);
    // 15 frames are 0.25 s, half of the linear fade, so alpha is 0.5. The filled quad is 200 *
    // 0.25 = 50 pixels wide.
    t.Step(15);
    const auto& v = ui.DrawList().Vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 50.0f, 1e-3f);
    EXPECT_NEAR(v[0].color.a, 0.5f, 0.01f);
}

// A score text pops with a punch, then rises while it and its outline fade, as floating score
// texts do; the layout never fights the tweens and the pixels are made once.
TEST(Graphic, FloatingTextAnimatesWithoutNewPixels) {
    test::TestEngine t;
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& o = Element(canvas, "FlyTips", {200, 80});
    auto& text = o.AddComponent<UiText>();
    text.text = "Perfect\n+40";
    auto& outline = o.AddComponent<Outline>();
    outline.effectColor = Color(0, 0, 0, 1);
    Transform& tr = o.GetTransform();
    const float startY = tr.LocalPosition().y;
    bool gone = false;
    // The fades and the rise start only when the punch is done, so the scale is back at rest
    // before the text moves.
    Tweens::PunchScale(tr, tr.LocalScale() * 1.05f, 0.4f, 1, 1.0f).WhenDone([&] {
        UiTweens::Fade(text, 0.0f, 1.0f);
        UiTweens::Fade(outline, 0.0f, 1.0f);
        Tweens::MoveLocalY(tr, tr.LocalPosition().y + 100, 1.0f).WhenDone([&] {
            gone = true;
            Destroy(&o);
        });
    });
    // Just past the 0.4 s punch; the scale must be exactly 1 again.
    t.RunFor(0.45);
    EXPECT_EQ(tr.LocalScale(), glm::vec3(1.0f));
    // The rise has run for a little over half of its second: past the middle of the way, and not
    // yet faded out.
    t.RunFor(0.5);
    EXPECT_GT(tr.LocalPosition().y, startY + 50);
    EXPECT_GT(text.color.a, 0.0f);
    EXPECT_EQ(text.RenderCount(), 1);
    // About 1.55 s in total, beyond the 1.4 s of punch and rise. The callback has destroyed the
    // object by now, so the references to its components must not be used any more, and the last
    // check looks it up by name.
    t.RunFor(0.6);
    EXPECT_TRUE(gone);
    t.Step();
    EXPECT_EQ(GameObject::Find("FlyTips"), nullptr);
}

}  // namespace
}  // namespace rf
