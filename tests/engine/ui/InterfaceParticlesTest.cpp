#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "support/TestEngine.h"

namespace rf {
namespace {

// A canvas with an image behind a particle system and one in front; the particles sit still at
// their emitter, 20 pixels wide.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Back", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]},
                                    {"type": "UiImage", "color": [0, 0, 1, 1]}]},
    {"name": "Sparks", "position": [40, 60, 0], "components": [{"type": "ParticleSystem",
        "shape": "Point", "startSpeed": 0, "startSize": 20, "startLifetime": 10, "rateOverTime": 0,
        "bursts": [{"time": 0, "minCount": 3, "maxCount": 3}]}]},
    {"name": "Front", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]},
                                     {"type": "UiImage", "color": [1, 0, 0, 1]}]}]},
  {"name": "Outside"}]})";

// Particles under a canvas draw in the interface pass, between the graphics before and after
// them, as screen quads around their place; the 3D pass is told to skip them. Moved out of the
// canvas they go back to the 3D pass.
TEST(InterfaceParticles, DrawInTheCanvasOrderAndLeaveThe3DPass) {
    test::TestEngine t;
    t.LoadScene(kScene);
    t.Step(2);
    auto* sparks = GameObject::Find("Sparks")->GetComponent<ParticleSystem>();
    ASSERT_EQ(sparks->ParticleCount(), 3);
    EXPECT_TRUE(sparks->DrawnByInterface());

    const UiDrawList& list = UiSystem::Find()->DrawList();
    ASSERT_EQ(list.Commands().size(), 3u) << "back image, particles, front image";
    const UiDrawCommand& run = list.Commands()[1];
    EXPECT_EQ(run.image, sparks->ParticleImage());
    EXPECT_EQ(run.indexCount, 3u * 6u);
    const glm::vec3 place = sparks->GetTransform().Position();
    for (uint32_t i = run.firstIndex; i < run.firstIndex + run.indexCount; ++i) {
        const glm::vec2 v = list.Vertices()[list.Indices()[i]].position;
        EXPECT_NEAR(std::abs(v.x - place.x), 10.0f, 1e-3f);
        EXPECT_NEAR(std::abs(v.y - place.y), 10.0f, 1e-3f);
    }
    EXPECT_EQ(list.Vertices()[list.Indices()[list.Commands()[2].firstIndex]].color,
              glm::vec4(1, 0, 0, 1));

    sparks->GetTransform().SetParent(&GameObject::Find("Outside")->GetTransform());
    t.Step();
    EXPECT_FALSE(sparks->DrawnByInterface());
    EXPECT_EQ(UiSystem::Find()->DrawList().Commands().size(), 1u)
        << "the images merge, nothing between";
}

}  // namespace
}  // namespace rf
