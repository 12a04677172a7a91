/*
 * Fills a single text with the portal's ranking. Start writes the loading text, subscribes to the
 * bridge's rank event and asks the page; the answer handler unsubscribes and replaces the text
 * with rows or a message, so one subscription serves one answer. A static function makes the panel
 * from a template under a canvas.
 */
#include "game/social/portal/LeaderboardPanelZelmo.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/ui/Canvas.h"
#include "game/social/portal/GameZelmo.h"

namespace ringfall {

namespace {
constexpr const char* kNullEntryText = "data[{}]: the entry is null";
}  // namespace

RF_COMPONENT(LeaderboardPanelZelmo) {
    t.Field("rankListText", &LeaderboardPanelZelmo::rankListText);
    t.Method("OnClickClose", &LeaderboardPanelZelmo::OnClickClose);
    t.Method("OnClickPanel", &LeaderboardPanelZelmo::OnClickPanel);
}

void LeaderboardPanelZelmo::ShowLeaderboardPanel() {
    GameZelmo* zelmo = GameZelmo::Instance();
    if (!zelmo || !zelmo->leaderBoardPrefab) {
        rf::Log::Warning(kNoTemplateText);
        return;
    }
    rf::Canvas* canvas = rf::FindObjectOfType<rf::Canvas>();
    if (!canvas) {
        rf::Log::Warning(kNoCanvasText);
        return;
    }
    rf::Instantiate(*zelmo->leaderBoardPrefab, &canvas->GetTransform(), false);
}

std::string LeaderboardPanelZelmo::AnswerText(bool ok,
                                              const GameZelmoBridge::GetRankResult* result) {
    // The failure check comes first, so a failed answer hides rows it may carry; a missing record,
    // a missing list and an empty list share one message.
    if (!ok) return kFailText;
    if (!result || !result->data || result->data->empty()) return kNoDataText;
    std::string rows;
    for (std::size_t i = 0; i < result->data->size(); ++i) {
        const auto& entry = (*result->data)[i];
        if (!entry) throw std::runtime_error(fmt::format(fmt::runtime(kNullEntryText), i));
        // The format names the score first: score 1200 at rank 3 gives "Score:1200,Rank:3" and a
        // line break.
        rows += fmt::format(fmt::runtime(kRowFormat), entry->score, entry->rank);
    }
    return rows;
}

void LeaderboardPanelZelmo::Start() {
    if (rankListText) rankListText->SetText(kLoadingText);
    RequestRanking();
}

void LeaderboardPanelZelmo::RequestRanking() {
    // Subscribing comes first, because the bridge drops an answer that finds no subscriber.
    GameZelmoBridge::getRankingCallback().Subscribe(*this, &LeaderboardPanelZelmo::OnGetRankResult);
    GameZelmoBridge::GetRank();
}

void LeaderboardPanelZelmo::OnGetRankResult(bool ok, const GameZelmoBridge::GetRankResult* result) {
    // Done before the early return and before AnswerText can throw, so neither leaves an entry
    // behind. Raise walks its own snapshot, so the removal does not disturb the handlers still to
    // run.
    GameZelmoBridge::getRankingCallback().Unsubscribe(*this,
                                                      &LeaderboardPanelZelmo::OnGetRankResult);
    // A panel closed this frame (or its text removed) takes no answer. A null entry fails the
    // rows before anything is shown; the bridge reports the failure to the page console.
    if (IsDestroyQueued() || !rankListText) return;
    rankListText->SetText(AnswerText(ok, result));
}

void LeaderboardPanelZelmo::OnClickClose() {
    rf::Destroy(&GetGameObject());
}

}  // namespace ringfall
