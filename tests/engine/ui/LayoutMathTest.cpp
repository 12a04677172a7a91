#include <gtest/gtest.h>

#include "engine/ui/RectMath.h"
#include "engine/ui/UiMesh.h"

namespace rf {
namespace {

TEST(RectMath, AnchorsPivotAndSize) {
    // Parent 400 x 200 with its pivot in the middle: local rect (-200, -100) .. (200, 100).
    const Rect parent = LocalRect({400, 200}, {0.5f, 0.5f});
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta;
        glm::vec2 size, reference;
    } cases[] = {
        {"centred point anchors",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {100, 50},
         {0, 0}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {80, 20}, {80, 20}, {-200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {380, 190}, {0, 0}},
        {"stretched width, pivot bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {400, 30}, {0, -100}},
        {"right half, pivot left", {0.5f, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {200, 200}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec2 size = LayoutSize(parent.Size(), c.anchorMin, c.anchorMax, c.sizeDelta);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(AnchorReference(parent, c.anchorMin, c.anchorMax, c.pivot), c.reference);
        EXPECT_EQ(SizeDeltaFor(size, parent.Size(), c.anchorMin, c.anchorMax), c.sizeDelta);
    }
    EXPECT_EQ(LocalRect({100, 40}, {0.25f, 1}), (Rect{-25, -40, 100, 40}));
}

TEST(RectMath, CanvasScaleMatchesWidthOrHeight) {
    struct Case {
        glm::vec2 screen, reference;
        float match, scale;
    } cases[] = {
        {{1080, 1920}, {1080, 1920}, 0.0f, 1.0f},
        {{540, 1920}, {1080, 1920}, 0.0f, 0.5f},
        {{540, 1920}, {1080, 1920}, 1.0f, 1.0f},
        {{540, 960}, {1080, 1920}, 0.5f, 0.5f},
        {{2160, 1920}, {1080, 1920}, 0.5f, 1.41421356f},  // halfway in powers of two
        {{0, 100}, {1080, 1920}, 0.0f, 1.0f},             // a degenerate screen keeps scale 1
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScale(c.screen, c.reference, c.match), c.scale, 1e-5f);
}

// Fitted whole, the layout shows all of itself on any shape of screen: the side with less room
// decides, where a blend of the two would cut a landscape screen's layout in half.
TEST(RectMath, CanvasScaleToFitShowsTheWholeLayout) {
    struct Case {
        const char* name;
        glm::vec2 screen;
        float scale;
    } cases[] = {
        {"the layout's own shape", {360, 640}, 0.5f},
        {"landscape: the height decides", {1000, 560}, 0.4375f},
        {"a taller phone: the width decides", {1080, 2340}, 1.5f},
        {"a square", {800, 800}, 0.625f},
        {"a degenerate screen keeps scale 1", {0, 640}, 1.0f},
    };
    const glm::vec2 reference{720, 1280};
    for (const Case& c : cases) {
        const float scale = CanvasScaleToFit(c.screen, reference);
        EXPECT_NEAR(scale, c.scale, 1e-5f) << c.name;
        if (c.screen.x <= 0) continue;
        const glm::vec2 canvas = c.screen / scale;
        EXPECT_GE(canvas.x, reference.x - 1e-3f) << c.name;
        EXPECT_GE(canvas.y, reference.y - 1e-3f) << c.name;
    }
}

bool Covers(const UiMesh& m, glm::vec2 p) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec2 a(m.vertices[m.indices[i]].position),
            b(m.vertices[m.indices[i + 1]].position), c(m.vertices[m.indices[i + 2]].position);
        auto side = [](glm::vec2 p0, glm::vec2 p1, glm::vec2 q) {
            return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
        };
        if (side(a, b, p) >= 0 && side(b, c, p) >= 0 && side(c, a, p) >= 0) return true;
    }
    return false;
}

TEST(ImageFill, ShapesCoverTheirShareAndRunTheRightWay) {
    const Rect r{10, 20, 100, 100};
    const Rect uv{0, 0, 1, 1};
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount, areaShare;
        glm::vec2 inside, outside;
    } cases[] = {
        {"horizontal from left", FillMethod::Horizontal, 0, false, 0.3f, 0.3f, {15, 70}, {50, 70}},
        {"horizontal from right",
         FillMethod::Horizontal,
         1,
         false,
         0.3f,
         0.3f,
         {105, 70},
         {60, 70}},
        {"vertical from top", FillMethod::Vertical, 1, false, 0.25f, 0.25f, {60, 110}, {60, 80}},
        {"radial 360 clockwise from bottom",
         FillMethod::Radial360,
         0,
         true,
         0.25f,
         0.25f,
         {30, 40},
         {90, 40}},
        {"radial 360 anticlockwise from bottom",
         FillMethod::Radial360,
         0,
         false,
         0.25f,
         0.25f,
         {90, 40},
         {30, 40}},
        {"radial 360 one eighth from top",
         FillMethod::Radial360,
         2,
         true,
         0.125f,
         0.125f,
         {70, 115},
         {50, 115}},
        {"radial 360 full", FillMethod::Radial360, 3, false, 1.0f, 1.0f, {12, 22}, {0, 0}},
        {"radial 180 half from bottom",
         FillMethod::Radial180,
         0,
         true,
         0.5f,
         0.5f,
         {30, 100},
         {90, 100}},
        {"radial 90 half from bottom-left",
         FillMethod::Radial90,
         0,
         false,
         0.5f,
         0.5f,
         {90, 30},
         {30, 90}},
        {"radial 90 half from top-right clockwise",
         FillMethod::Radial90,
         2,
         true,
         0.5f,
         0.5f,
         {90, 30},
         {30, 90}},
        {"nothing at zero", FillMethod::Radial360, 0, true, 0.0f, 0.0f, {0, 0}, {60, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiMesh m;
        BuildFilledRect(m, r, uv, {255, 255, 255, 255}, c.method, c.origin, c.amount, c.clockwise);
        EXPECT_NEAR(m.Area(), c.areaShare * 100 * 100, 1.0f);
        if (c.amount > 0) {
            EXPECT_TRUE(Covers(m, c.inside));
        }
        EXPECT_FALSE(Covers(m, c.outside));
        for (const UiMeshVertex& v : m.vertices) {
            EXPECT_NEAR(v.uv.x, (v.position.x - r.x) / r.width, 1e-5f);
            EXPECT_NEAR(v.uv.y, (v.position.y - r.y) / r.height, 1e-5f);
        }
    }
}

}  // namespace
}  // namespace rf
