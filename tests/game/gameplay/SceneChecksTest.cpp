// A player scene with its references missing plays on: each gap is logged once, when the scene
// starts, and the steps that need it are skipped. And the small framework pieces.

#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlatformSystem.h"
#include "game/gameplay/ColorBallPlayer.h"
#include "game/gameplay/ColorBlock.h"
#include "game/gameplay/GameDataManager.h"
#include "game/gameplay/ItemPrefabConfig.h"
#include "game/gameplay/TraceRecorder.h"
#include "support/TestEngine.h"

using namespace ringfall;
using namespace CharacterStateExtensions;

namespace {

// A player without camera target, ball template, effect manager or camera, with one dead-ball
// material and no effect names for its three colours, above a ring of another colour.
constexpr const char* kBareScene = R"({"settings": {"physics": {"gravity": [0, -28, 0]}},
 "objects": [
  {"name": "Player", "tag": "Player", "position": [0, 1.5, -1.7], "components": [
    {"type": "Rigidbody", "constraints": ["FreezePositionZ", "FreezeRotation"]},
    {"type": "SphereCollider", "radius": 0.25},
    {"type": "ColorBallPlayer", "skins": ["materials/C0", "materials/C1", "materials/C2"],
     "deadBallSkins": ["materials/Dead0"]}]},
  {"template": "templates/Ring", "position": [0, 0, 0]}]})";

}  // namespace

TEST(SceneChecks, MissingReferencesAreLoggedOnceAndTheirStepsSkipped) {
    rf::EngineConfig c = rf::test::TestEngine::DefaultConfig();
    c.assetDir = RINGFALL_TEST_DATA_DIR "/gameplay/assets";
    rf::test::TestEngine t(c);
    t.LoadScene(kBareScene, "Bare", rf::LoadSceneMode::Single);
    t.Step();
    ColorBallPlayer& p = *ColorBallPlayer::MainPlayer();
    std::vector<std::string> warnings = t.log().Lines(rf::LogLevel::Warning);
    const char* expected[] = {"No camTarget",
                              "No ballPrefab",
                              "tapEffectNames has 0 of 3",
                              "deadEffectNames has 0 of 3",
                              "deadBallSkins has 1 of 3",
                              "No EffectManager",
                              "no child 'Confetii'"};
    for (const char* piece : expected) {
        int n = 0;
        for (auto& w : warnings) n += w.find(piece) != std::string::npos;
        EXPECT_EQ(n, 1) << piece;
    }
    // Play, tap, land on the wrong colour and win: nothing more is logged and nothing throws.
    t.log().Clear();
    p.SpawnBall(3);
    p.OnClickPlay();
    t.RunFor(0.3);
    p.TapBounce();
    ASSERT_TRUE(t.RunUntil([&] { return IsDead(p.PlayerState()); }, 200));
    t.RunFor(2.5);
    p.Win();
    t.RunFor(2);
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Warning), 0);
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Exception), 0);
    EXPECT_EQ(t.log().CountLevel(rf::LogLevel::Error), 0);
    EXPECT_TRUE(IsDead(p.PlayerState())) << "a lost level is not turned into a win";
}

namespace {
class TestItemConfig final : public ItemPrefabConfig<int> {};
RF_COMPONENT(TestItemConfig) {
    TestItemConfig::DescribeFields(t);
}
}  // namespace

TEST(FrameworkPieces, ItemConfigsTraceRecordersAndProgressReports) {
    rf::test::TestEngine t;
    auto& analytics = rf::PlatformSystem::Get().UseRecorders().analytics;
    t.LoadScene(R"({"objects": [
      {"name": "Coin", "id": "coin"},
      {"name": "Items", "components": [{"type": "TestItemConfig", "itemPrefabs": ["coin"],
                                        "itemSpawnArray": [3, 1, 2]}]},
      {"name": "Tracer", "position": [1, 2, 3], "components": [{"type": "TraceRecorder",
        "recordKeys": [116], "recordInterval": 0.1}]}]})");
    auto* items = rf::FindObjectOfType<TestItemConfig>();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->itemPrefabs.at(0)->Name(), "Coin");
    EXPECT_EQ(items->itemSpawnArray, (std::vector<int>{3, 1, 2}));

    // The recorder starts disabled; enabled, it logs its position while a record key is held.
    auto* tracer = rf::FindObjectOfType<TraceRecorder>(true);
    ASSERT_NE(tracer, nullptr);
    EXPECT_FALSE(tracer->Enabled());
    tracer->SetEnabled(true);
    t.RunFor(0.5);
    EXPECT_FALSE(t.log().Contains("TracePosition:"));
    auto script = rf::ParseInputScript("0 KeyDown T\n20 KeyUp T\n", "keys");
    ASSERT_TRUE(script.Ok()) << script.Error();
    rf::Engine::Get().GetSystem<rf::InputSystem>()->Play(script.Value());
    t.RunFor(0.4);
    EXPECT_TRUE(t.log().Has("TracePosition:(1.00, 2.00, 3.00)"));

    // The stored progress reports to the platform's analytics unless told otherwise.
    GameDataManager::Shared().ReportGameStart();
    ASSERT_EQ(analytics.Reports().size(), 1u);
    EXPECT_EQ(analytics.Reports()[0].level, "0");
}
