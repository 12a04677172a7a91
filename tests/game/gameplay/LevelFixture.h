#pragma once
// A headless level for the gameplay tests: the test scene "Level" (a player with ten balls of
// three colours, a camera with its "Confetii" child, the play and continue buttons, the title)
// loaded from tests/data/gameplay, recording platform services, and helpers that place course
// pieces and feed scripted input.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Core.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiText.h"
#include "game/audiofx/AudioManager.h"
#include "game/gameplay/ColorBallPlayer.h"
#include "game/gameplay/ColorBlock.h"
#include "support/TestEngine.h"

namespace ringfall::test {

/// Frames of 0.03 s keep the 0.2-second tap interval away from frame boundaries.
inline constexpr double kFrame = 0.03;

struct LevelFixture : ::testing::Test {
    static rf::EngineConfig Config() {
        rf::EngineConfig c = rf::test::TestEngine::DefaultConfig();
        c.fixedFrameTime = kFrame;
        c.assetDir = RINGFALL_TEST_DATA_DIR "/gameplay/assets";
        return c;
    }

    rf::test::TestEngine t{Config()};
    std::optional<rf::PlatformRecorders> recorders;
    rf::RecordingPublisherAnalytics* analytics = nullptr;

    void SetUp() override {
        AudioManager::ForgetCachedSwitches();  // the switches of this test's own data folder
        recorders.emplace(rf::PlatformSystem::Get().UseRecorders());
        analytics = &recorders->analytics;
        rf::SceneManager::LoadSceneNow("Level");
        t.Step();
    }

    ColorBallPlayer& Player() {
        ColorBallPlayer* p = ColorBallPlayer::MainPlayer();
        if (!p) throw std::runtime_error("no player");
        return *p;
    }
    glm::vec3 PlayerVelocity() { return Player().Rb()->Velocity(); }

    /// A clone of a test template at a world point (with the template's rotation).
    rf::GameObject& Place(const std::string& templatePath, glm::vec3 position) {
        auto tmpl = rf::Assets::Load<rf::Template>(templatePath);
        if (!tmpl) throw std::runtime_error("no template " + templatePath);
        return rf::Instantiate(tmpl->Root(), position, tmpl->Root().GetTransform().LocalRotation());
    }
    /// A ring whose six segments all carry one colour index, under the stack. Neutral segments
    /// keep their own scale, so they are given the ring's radius here.
    ColorBlockGroup& PlaceRing(int segmentColor, float y = 0.f) {
        rf::GameObject& ring = Place("templates/Ring", {0.f, y, 0.f});
        for (ColorBlockGround* s : ring.GetComponentsInChildren<ColorBlockGround>()) {
            s->skinId = segmentColor;
            if (segmentColor < 0) s->GetTransform().SetLocalScale({3.f, 3.f, 1.f});
        }
        return *ring.GetComponent<ColorBlockGroup>();
    }

    /// Plays a scripted input text from the next frame on.
    void Script(const std::string& text) {
        rf::InputScriptResult parsed = rf::ParseInputScript(text, "test");
        ASSERT_TRUE(parsed.Ok()) << parsed.Error();
        rf::Engine::Get().GetSystem<rf::InputSystem>()->Play(parsed.Value());
    }
    /// Presses play now and starts the level.
    void Play() {
        Player().OnClickPlay();
        ASSERT_TRUE(CharacterStateExtensions::IsPlaying(Player().PlayerState()));
    }
    int FinishedReports() const {
        int n = 0;
        for (auto& r : analytics->Reports()) n += r.kind == rf::AnalyticsReport::Kind::Finished;
        return n;
    }
};

}  // namespace ringfall::test
