// The leaderboard panel on a board of 1,000 rows, headless: the frame in which an answer turns
// into rows on screen (target: at most 4 ms of game and interface work), and a frame while the
// list scrolls (target: at most 1 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/scene/Assets.h"
#include "engine/core/scene/Scene.h"
#include "engine/ui/ScrollRect.h"
#include "game/social/dreamlo/CustomLeaderboardPanel.h"
#include "game/social/dreamlo/DreamloSocialPlatform.h"

namespace {

constexpr int kRows = 1000;

// A headless engine with the dreamlo platform, and the scores of one answer.
struct Fixture {
    std::string dataDir;
    std::unique_ptr<rf::Engine> engine;
    rf::ScoreList scores;

    Fixture() {
        dataDir = (std::filesystem::temp_directory_path() / "ringfall-panel-bench").string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        rf::EngineConfig config;
        config.headless = true;
        config.fixedFrameTime = 1.0 / 60.0;
        config.dataDir = dataDir;
        config.width = 720;
        config.height = 1280;
        engine = std::make_unique<rf::Engine>(config);
        rf::SceneManager::LoadSceneFromText("Bench", R"({"objects":[
            {"name":"Events","components":[{"type":"EventSystem"}]},
            {"name":"DreamloPlatform","components":[{"type":"DreamloSocialPlatform"}]}]})");
        engine->Step();
        for (int i = 0; i < kRows; ++i)
            scores.push_back(std::make_shared<ringfall::DreamloSocialScore>(
                "pub",
                ringfall::DreamloScoreEntry{
                    "GamePlay_" + std::to_string(100000 + i), 1'000'000 - i * 37, 0,
                    "Player" + std::to_string(1'700'000'000 + i), "3/5/2024 2:30:00 PM"},
                i + 1));
    }
    ~Fixture() {
        engine.reset();
        std::filesystem::remove_all(dataDir);
    }

    // A panel on screen, loading; its load answers with the scores through the platform.
    ringfall::CustomLeaderboardPanel& Open() {
        auto panelTemplate = rf::Resources::Load<rf::Template>("CustomLeaderboardCanvas");
        auto* panel = rf::Instantiate(panelTemplate->Root())
                          .GetComponentInChildren<ringfall::CustomLeaderboardPanel>();
        auto* platform = ringfall::DreamloSocialPlatform::Instance();
        panel->loadEntriesAction =
            [this, platform](ringfall::CustomLeaderboardPanel::EntriesLoaded done) {
                platform->ToRankEntries(scores, done);
            };
        panel->SetLeaderboard(nullptr, platform->LocalPlayer());
        return *panel;
    }
};

// From the answer to the end of the frame that shows the rows: rows made, texts laid out and
// drawn.
void BM_OpenPanelOnThousandRows(benchmark::State& state) {
    Fixture f;
    std::size_t rows = 0;
    int rowObjects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ringfall::CustomLeaderboardPanel& panel = f.Open();
        f.engine->Step();  // the panel is up and waiting
        state.ResumeTiming();
        panel.StartLoadRanking();
        f.engine->Step();
        state.PauseTiming();
        rows = panel.RankEntries().size();
        rowObjects = panel.ScrollView()->RowObjectCount();
        panel.OnClickClose();
        f.engine->Step();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    state.counters["row_objects"] = rowObjects;
}
BENCHMARK(BM_OpenPanelOnThousandRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One frame while the list moves by about a third of a row per frame (new rows come into view
// every few frames and show their entries).
void BM_ScrollFrame(benchmark::State& state) {
    Fixture f;
    ringfall::CustomLeaderboardPanel& panel = f.Open();
    panel.StartLoadRanking();
    f.engine->Step();
    rf::ScrollRect* scroll = panel.ScrollView()->GetComponent<rf::ScrollRect>();
    float offset = 0;
    for (auto _ : state) {
        offset += 45.0f;
        if (offset > scroll->MaxVerticalOffset()) offset = 0;
        scroll->SetVerticalOffset(offset);
        f.engine->Step();
    }
    state.counters["row_objects"] = panel.ScrollView()->RowObjectCount();
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
