#pragma once
// The portal's simple ranking screen: one text with "Loading...", then a row per entry.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiText.h"
#include "game/social/portal/GameZelmoBridge.h"

namespace ringfall {

/// Asks the page for the ranking on its first frame and shows the answer in its one text.
class LeaderboardPanelZelmo : public rf::Component {
public:
    static constexpr const char* kLoadingText = "Loading...";
    static constexpr const char* kRowFormat = "Score:{0},Rank:{1}\n";
    static constexpr const char* kNoDataText = "No Data";
    static constexpr const char* kFailText = "Fail To Load Data";
    /// Logged when there is nothing to make the panel from.
    static constexpr const char* kNoTemplateText =
        "LeaderboardPanelZelmo: no portal panel template registered";
    static constexpr const char* kNoCanvasText = "LeaderboardPanelZelmo: no active canvas";

    rf::Ref<rf::UiText> rankListText;  ///< the only text the panel writes

    /// Makes a panel from the registered GameZelmo's template under the first active canvas;
    /// without either, one warning and nothing else.
    static void ShowLeaderboardPanel();
    /// The text shown for an answer; throws std::runtime_error at an entry that is none.
    static std::string AnswerText(bool ok, const GameZelmoBridge::GetRankResult* result);

    /// Shows "Loading..." and asks for the ranking.
    void Start() override;
    /// Subscribes to the ranking answer, then asks the page for it.
    void RequestRanking();
    /// The answer: unsubscribes, then shows the rows or a message.
    void OnGetRankResult(bool ok, const GameZelmoBridge::GetRankResult* result);
    /// Removes the panel's object.
    void OnClickClose();
    /// The panel's body takes clicks and does nothing.
    void OnClickPanel() {}
};

}  // namespace ringfall
