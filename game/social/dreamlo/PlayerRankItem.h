#pragma once
// One row object of the leaderboard panel's list: rank, name and score, and a platform icon.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/social/dreamlo/LeaderboardRankEntry.h"

namespace ringfall {

/// A row of the list: its direct children "PlatformImage" (image), "PlayerInfoText" and
/// "RankText" (texts with rich text on) show the entry the dataSource's provider gives for the
/// row's list position.
class PlayerRankItem : public rf::Component, public rf::ListItem {
public:
    using IRankEntryProvider = RankEntryProvider;

    /// The colour markup of the player's own row.
    static constexpr const char* kSelfFormat = "<color=#DB9019>{0}({1})</color>\n{2}{3}";
    static constexpr const char* kSelfUnrankedFormat = "<color=#DB9019>{0}({1})</color>\n{2}";
    static constexpr const char* kOtherFormat = "{0}\n{1}{2}";
    static constexpr const char* kThousandsFormat = "{0}K+";
    static constexpr const char* kNameMeTerm = "CLBNameMe";
    static constexpr const char* kOutOfLeaderboardTerm = "CLBOutOfLeaderboard";

    /// Serialized: appended after the score ("Subfix" spelt so because the scene files rely on it).
    std::string scoreSubfix;
    /// Serialized: the object whose component provides the rows (the panel's object).
    rf::Ref<rf::Transform> dataSource;

    /// Finds the icon and the two texts among the direct children.
    void Awake() override;
    /// Shows the provider's entry of a list position (nothing without a provider).
    void OnUpdateItem(int index) override;

    /// The rank column: "" without a score, "{0}K+" from rank 1000 on, else the rank.
    static std::string GetRankText(const LeaderboardRankEntry& entry);
    /// The name and score text of a row; names from outside show as typed, never as markup.
    static std::string InfoText(const LeaderboardRankEntry& entry, const std::string& scoreSubfix);

    /// The entry shown last (nullptr before one).
    const std::shared_ptr<LeaderboardRankEntry>& ShownEntry() const { return rankEntry_; }

private:
    void ShowEntry(std::shared_ptr<LeaderboardRankEntry> entry);

    rf::Ref<rf::UiImage> platformImage_;
    rf::Ref<rf::UiText> playerInfoText_;
    rf::Ref<rf::UiText> rankText_;
    std::shared_ptr<LeaderboardRankEntry> rankEntry_;
};

}  // namespace ringfall
