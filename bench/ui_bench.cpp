// An interface of 200 elements (a leaderboard panel of 100 rows, each a rank and a name text)
// laid out, ray cast and drawn per frame (target: at most 1 ms), with no text made again when
// nothing changed.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace {

// Sets the row count and, with it, the height of the scrolled content.
constexpr int kRows = 100;

// Makes one child object with a rect. The layout is synced last, once all five fields hold their
// final values.
rf::GameObject& Element(rf::GameObject& parent, const std::string& name, glm::vec2 anchorMin,
                        glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    rf::GameObject& o = rf::GameObject::Create(name);
    o.GetTransform().SetParent(&parent.GetTransform(), false);
    auto& r = o.AddComponent<rf::RectTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    r.SyncLayout();
    return o;
}

// The leaderboard: a panel, a title, a close button and a masked list of 100 rows.
struct Leaderboard {
    // Borrowed pointers to components owned by their game objects. They hold the title and two
    // texts per row, 201 in all, and are there so that Renders can add up their counts.
    std::vector<rf::UiText*> texts;

    // Builds the tree from parent to child, because Element needs a live parent. An engine must
    // already exist, so both benchmarks declare theirs before the board.
    Leaderboard() {
        rf::GameObject::Create("Events").AddComponent<rf::EventSystem>();
        rf::GameObject& canvas = rf::GameObject::Create("CustomLeaderboardCanvas");
        canvas.AddComponent<rf::Canvas>();
        auto& scaler = canvas.AddComponent<rf::CanvasScaler>();
        scaler.referenceResolution = {1080, 1920};
        rf::GameObject& panel =
            Element(canvas, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -200});
        panel.AddComponent<rf::UiImage>().color = rf::Color(0.1f, 0.1f, 0.15f, 0.95f);
        rf::GameObject& title =
            Element(panel, "TitleText", {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-40, 90});
        auto& titleText = title.AddComponent<rf::UiText>();
        titleText.text = "Leaderboard";
        titleText.fontSize = 56;
        titleText.alignment = rf::TextAnchor::MiddleCenter;
        title.AddComponent<rf::Outline>().effectDistance = 2;
        texts.push_back(&titleText);
        rf::GameObject& close =
            Element(panel, "Close", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {80, 80});
        close.AddComponent<rf::UiImage>();
        close.AddComponent<rf::Button>();
        rf::GameObject& view =
            Element(panel, "Scroll", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -60}, {-40, -160});
        view.AddComponent<rf::UiImage>().color = rf::Color(0, 0, 0, 0.2f);
        view.AddComponent<rf::RectMask>();
        auto& scroll = view.AddComponent<rf::ScrollRect>();
        // The height is 100 * 120 = 12000 units. Row i starts at -120 * i and is 110 high, which
        // leaves a gap of 10; the last row starts at -11880 and ends at -11990, still inside the
        // content.
        rf::GameObject& content =
            Element(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kRows * 120.0f});
        // The scroll view was added before its content existed, so the link is made here.
        scroll.content = rf::Ref<rf::RectTransform>(content.GetComponent<rf::RectTransform>());
        for (int i = 0; i < kRows; ++i) {
            rf::GameObject& row =
                Element(content, "Row", {0, 1}, {1, 1}, {0.5f, 1}, {0, -120.0f * i}, {0, 110});
            rf::GameObject& rank =
                Element(row, "RankText", {0, 0}, {0, 1}, {0, 0.5f}, {20, 0}, {140, 0});
            // With 100 rows the labels run from 1 to 100. The shortened form begins at 1000 and
            // drops the remainder, so 1500 would read 1K+.
            auto& rankText = rank.AddComponent<rf::UiText>();
            rankText.text =
                i + 1 >= 1000 ? std::to_string((i + 1) / 1000) + "K+" : std::to_string(i + 1);
            rankText.fontSize = 44;
            rankText.alignment = rf::TextAnchor::MiddleLeft;
            rf::GameObject& info =
                Element(row, "PlayerInfoText", {0, 0}, {1, 1}, {0, 0.5f}, {180, 0}, {-200, 0});
            // Each text has two lines, a name and a score falling from 9000 to 8901. Row 0 also
            // carries a colour tag, so marked-up text is part of the measured interface.
            auto& infoText = info.AddComponent<rf::UiText>();
            infoText.text = i == 0
                                ? "<color=#DB9019>Me(Ann)</color>\n" + std::to_string(9000 - i)
                                : "Player " + std::to_string(i) + "\n" + std::to_string(9000 - i);
            infoText.fontSize = 36;
            texts.push_back(&rankText);
            texts.push_back(&infoText);
        }
    }

    // Sums the render counts of all texts. One call says little; the difference between two calls
    // tells how many texts were made again in between.
    int Renders() const {
        int n = 0;
        for (const rf::UiText* t : texts) n += t->RenderCount();
        return n;
    }
};

// Times only the interface's own steps, called directly in the order layout, ray casts, draw list,
// without the rest of the engine frame.
void BM_LeaderboardFrame(benchmark::State& state) {
    rf::EngineConfig config;
    config.headless = true;
    config.fixedFrameTime = 1.0 / 60.0;
    rf::Engine engine(config);
    Leaderboard board;
    rf::UiSystem& ui = *rf::UiSystem::Find();
    ui.BuildDrawList();  // the first frame makes every text's pixels
    // Taken after the first draw list, so texts_made_after leaves out the initial rendering and
    // stays at 0 as long as the loop makes no text again.
    const int rendersBefore = board.Renders();
    const glm::vec2 points[3] = {{360, 640}, {100, 1200}, {690, 1230}};
    size_t hits = 0;
    for (auto _ : state) {
        // Layout comes first so that the ray casts and the draw list work on current rectangles.
        ui.Layout();
        for (glm::vec2 p : points) hits += ui.RaycastAll(p).size();
        ui.BuildDrawList();
        benchmark::DoNotOptimize(ui.DrawList().Vertices().data());
    }
    // Counts the entries of texts, 201, and not the panel, images or row objects.
    state.counters["elements"] = static_cast<double>(board.texts.size());
    state.counters["texts_made_first_frame"] = rendersBefore;
    state.counters["texts_made_after"] = board.Renders() - rendersBefore;
    state.counters["draw_runs"] = static_cast<double>(ui.DrawList().Commands().size());
    // The hits were added up over all iterations, so they are divided by the iteration count. The
    // floor of 1 keeps the division valid if the loop never ran.
    state.counters["hits_per_frame"] =
        static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_LeaderboardFrame)->Unit(benchmark::kMicrosecond);

// The whole engine frame around the same interface (input, dispatch, layout, drawing).
void BM_LeaderboardEngineStep(benchmark::State& state) {
    rf::EngineConfig config;
    config.headless = true;
    config.fixedFrameTime = 1.0 / 60.0;
    rf::Engine engine(config);
    Leaderboard board;
    // An untimed step that lets the texts be made before the baseline count is taken.
    engine.Step();
    const int rendersBefore = board.Renders();
    for (auto _ : state) engine.Step();
    state.counters["texts_made_after"] = board.Renders() - rendersBefore;
}
BENCHMARK(BM_LeaderboardEngineStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
