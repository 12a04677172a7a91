#pragma once
// The leaderboard screen of one board: a tips text while loading or when nothing can be shown,
// a title, an edit-name button, and a recycling list of rows with the player's own row first.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiText.h"
#include "game/social/dreamlo/EditPlayerNamePanel.h"
#include "game/social/dreamlo/LeaderboardRankEntry.h"

namespace ringfall {

/// The panel component of the "CustomLeaderboardCanvas" template. Its object has the direct
/// children "TitleText", "TipsText" (texts with a Localize each) and "EditNameButton"; a ListView
/// below it makes the rows, whose dataSource is this object.
class CustomLeaderboardPanel : public rf::Component, public RankEntryProvider {
public:
    using RankEntry = LeaderboardRankEntry;
    /// Receives the outcome of a load: ok, the rows in rank order, and the player's own row among
    /// them (nullptr when the player is not on the board). Called once.
    using EntriesLoaded = std::function<void(bool ok, LeaderboardRankEntries entries,
                                             std::shared_ptr<RankEntry> own)>;
    /// Loads the rows and calls the completion once when done.
    using LoadEntriesAction = std::function<void(EntriesLoaded completion)>;

    static constexpr const char* kLoadingTerm = "CLBLoading";
    static constexpr const char* kNoEntryTerm = "CLBNoRankingEntry";
    static constexpr const char* kFailureTerm = "CLBLoadingFailure";
    static constexpr const char* kTitleTextName = "TitleText";
    static constexpr const char* kTipsTextName = "TipsText";
    static constexpr const char* kEditNameButtonName = "EditNameButton";

    /// Serialized: the rename dialog of the same template.
    rf::Ref<EditPlayerNamePanel> editPlayerNamePanel;
    /// Loads the rows; supplied by the platform that opens the panel.
    LoadEntriesAction loadEntriesAction;
    /// The local player; set by SetLeaderboard.
    std::shared_ptr<rf::LocalUser> player;

    /// Finds the list, the tips text and the edit-name button; hides the list and the dialog.
    void Awake() override;

    /// Keeps the board and the player; binds the title to the board's title as a term.
    void SetLeaderboard(std::shared_ptr<rf::Leaderboard> leaderboard,
                        std::shared_ptr<rf::LocalUser> localUser);
    /// Shows the loading tip and asks loadEntriesAction for the rows.
    void StartLoadRanking();
    /// The row at a list position; nullptr outside the rows shown.
    std::shared_ptr<RankEntry> GetRankEntry(int index) override;
    /// Opens the rename dialog with the player's current name.
    void OnClickEditPlayerName();
    /// Closes the panel: the whole instance of the template goes.
    void OnClickClose();

    /// Whether the edit-name button's own object is active.
    bool AllowEditPlayerName() const;
    /// Shows or hides the edit-name button.
    void SetAllowEditPlayerName(bool allow);

    /// The rows shown, own row first (empty before a load succeeded).
    const LeaderboardRankEntries& RankEntries() const { return rankEntries_; }
    /// The board shown.
    const std::shared_ptr<rf::Leaderboard>& Leaderboard() const { return leaderboard_; }
    /// The list that makes the rows.
    rf::ListView* ScrollView() const { return scrollView_.Get(); }
    /// The tips text.
    rf::UiText* TipsText() const { return tipsText_.Get(); }

private:
    void SetTitle(const std::string& title);
    void SetTips(const char* term);
    void OnRankEntriesLoaded(bool ok, LeaderboardRankEntries entries,
                             std::shared_ptr<RankEntry> own);
    void ShowRankEntries(LeaderboardRankEntries entries, std::shared_ptr<RankEntry> own);

    LeaderboardRankEntries rankEntries_;
    std::shared_ptr<RankEntry> selfEntry_;
    rf::Ref<rf::ListView> scrollView_;
    rf::Ref<rf::UiText> tipsText_;
    std::shared_ptr<rf::Leaderboard> leaderboard_;
    rf::Ref<rf::Button> editNameButton_;
    bool closed_ = false;
};

}  // namespace ringfall
