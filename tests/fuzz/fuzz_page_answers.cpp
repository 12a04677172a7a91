// Answers of the hosting page to the portal bridge's rank and score calls.
#include "FuzzEngine.h"
#include "game/social/portal/GameZelmoBridge.h"

namespace {

using ringfall::GameZelmoBridge;

// Subscribes handlers that walk each parsed answer, so the rows and scores handed over are really
// read. The result, its data and single rows may be null, so each is tested before use.
void Listen() {
    GameZelmoBridge::getRankingCallback().Subscribe(
        {1, "fuzz"}, [](bool, const GameZelmoBridge::GetRankResult* result) {
            if (result && result->data)
                for (const auto& row : *result->data)
                    if (row) (void)row->score;
        });
    GameZelmoBridge::reportScoreCallback().Subscribe(
        {1, "fuzz"}, [](bool, const GameZelmoBridge::ReportScoreResult* result) {
            if (result && result->data) (void)result->data->rank;
        });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    rf::fuzz::SharedEngine();
    // The static initializer subscribes once per process; otherwise each input would add another
    // pair of handlers to the callbacks.
    static bool listening = (Listen(), true);
    (void)listening;
    std::string text(rf::fuzz::AsText(data, size));
    rf::fuzz::Guarded([&] { GameZelmoBridge::HandleGetRankAnswer(text); });
    rf::fuzz::Guarded([&] { GameZelmoBridge::HandleReportScoreAnswer(text); });
    return 0;
}
