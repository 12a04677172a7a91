/*
 * Runs the leaderboard screen from loading tip to filled list. Awake finds the widgets by name and
 * hides the list, so it has to come before the calls that use them. StartLoadRanking then passes a
 * completion to loadEntriesAction, and the answer either fills rankEntries_ and reveals the list
 * or changes the tip. The list's rows read their data back by index through GetRankEntry. Closing
 * sets a flag that makes a late answer do nothing.
 */
#include "game/social/dreamlo/CustomLeaderboardPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/scene/FieldTraits.h"
#include "game/common/TextLocalizeExtensions.h"

namespace ringfall {

RF_COMPONENT(CustomLeaderboardPanel) {
    t.Field("editPlayerNamePanel", &CustomLeaderboardPanel::editPlayerNamePanel);
    t.Method("OnClickEditPlayerName", &CustomLeaderboardPanel::OnClickEditPlayerName);
    t.Method("OnClickClose", &CustomLeaderboardPanel::OnClickClose);
}

namespace {

// Gives nullptr both when no child has the name and when the child lacks the component, so callers
// need a single test.
template <class T>
T* ChildComponent(const rf::GameObject& object, const char* name) {
    rf::Transform* child = object.GetTransform().Find(name);
    return child ? child->GetGameObject().GetComponent<T>() : nullptr;
}

// The first list on the object or below it, through objects whose own flag is on: during the
// creation hooks the children's place in the active tree is not worked out yet.
rf::ListView* FindList(const rf::GameObject& object) {
    // The object itself is tested before its children, and each child's subtree is finished before
    // the next child, so the first match in that order wins.
    if (auto* list = object.GetComponent<rf::ListView>()) return list;
    for (const auto& child : object.Children())
        if (child->ActiveSelf())
            if (rf::ListView* list = FindList(*child)) return list;
    return nullptr;
}

}  // namespace

void CustomLeaderboardPanel::Awake() {
    // The search has to precede the hiding below: FindList skips children whose own flag is off,
    // so a list that is already hidden would not be found.
    scrollView_ = FindList(GetGameObject());
    editNameButton_ = ChildComponent<rf::Button>(GetGameObject(), kEditNameButtonName);
    tipsText_ = ChildComponent<rf::UiText>(GetGameObject(), kTipsTextName);
    if (rf::ListView* list = scrollView_.Get()) list->GetGameObject().SetActive(false);
    if (EditPlayerNamePanel* dialog = editPlayerNamePanel.Get()) dialog->Hide();
}

void CustomLeaderboardPanel::SetLeaderboard(std::shared_ptr<rf::Leaderboard> leaderboard,
                                            std::shared_ptr<rf::LocalUser> localUser) {
    leaderboard_ = std::move(leaderboard);
    player = std::move(localUser);
    if (leaderboard_) {
        std::string title = leaderboard_->Title();
        // A board without a title leaves the text as the template has it.
        if (!title.empty()) SetTitle(title);
    }
}

void CustomLeaderboardPanel::SetTitle(const std::string& title) {
    if (rf::UiText* text = ChildComponent<rf::UiText>(GetGameObject(), kTitleTextName))
        TextLocalizeExtensions::SetLocalizedTerm(*text, title);
}

void CustomLeaderboardPanel::SetTips(const char* term) {
    if (rf::UiText* tips = tipsText_.Get()) TextLocalizeExtensions::SetLocalizedTerm(*tips, term);
}

void CustomLeaderboardPanel::StartLoadRanking() {
    if (rf::UiText* tips = tipsText_.Get()) tips->GetGameObject().SetActive(true);
    SetTips(kLoadingTerm);
    // Without an action the loading tip simply stays up.
    if (!loadEntriesAction) return;
    // The panel may be closed before the answer comes: the handle then reads empty.
    rf::Ref<CustomLeaderboardPanel> self(this);
    loadEntriesAction(
        [self](bool ok, LeaderboardRankEntries entries, std::shared_ptr<RankEntry> own) {
            if (CustomLeaderboardPanel* panel = self.Get())
                panel->OnRankEntriesLoaded(ok, std::move(entries), std::move(own));
        });
}

void CustomLeaderboardPanel::OnRankEntriesLoaded(bool ok, LeaderboardRankEntries entries,
                                                 std::shared_ptr<RankEntry> own) {
    // The component can still be reachable after closing, while its destruction is pending, so a
    // live handle alone is not enough to go on.
    if (closed_ || GetGameObject().IsDestroyQueued()) return;
    if (ok && !entries.empty()) {
        ShowRankEntries(std::move(entries), std::move(own));
        if (rf::UiText* tips = tipsText_.Get()) tips->GetGameObject().SetActive(false);
        return;
    }
    // Reached on failure, and also on a successful load with no rows; in both cases the list stays
    // as it was and the player's own entry is not used.
    SetTips(ok ? kNoEntryTerm : kFailureTerm);
}

void CustomLeaderboardPanel::ShowRankEntries(LeaderboardRankEntries entries,
                                             std::shared_ptr<RankEntry> own) {
    selfEntry_ = std::move(own);
    // A player who is not on the board still gets a first row: a blank entry carrying the local
    // player, which is why SetLeaderboard should run before the answer arrives.
    if (!selfEntry_) {
        selfEntry_ = std::make_shared<RankEntry>();
        selfEntry_->player = player;
        selfEntry_->isSelfRecord = true;
    }
    rankEntries_.clear();
    rankEntries_.reserve(entries.size() + 1);
    // The own row is put in front in addition to its place in the ranking. Three loaded entries
    // give four rows: index 0 is the player, index 1 the first entry loaded.
    rankEntries_.push_back(selfEntry_);
    for (auto& e : entries) rankEntries_.push_back(std::move(e));
    if (rf::ListView* list = scrollView_.Get()) {
        list->GetGameObject().SetActive(true);
        // The count goes in only after rankEntries_ is complete, because rows look up their entry
        // by index.
        list->SetItemCount(int(rankEntries_.size()));
    }
}

std::shared_ptr<LeaderboardRankEntry> CustomLeaderboardPanel::GetRankEntry(int index) {
    if (index < 0 || std::size_t(index) >= rankEntries_.size()) return nullptr;
    return rankEntries_[std::size_t(index)];
}

void CustomLeaderboardPanel::OnClickEditPlayerName() {
    if (EditPlayerNamePanel* dialog = editPlayerNamePanel.Get())
        dialog->ShowEditPlayername(player ? player->UserName() : std::string());
}

void CustomLeaderboardPanel::OnClickClose() {
    closed_ = true;
    GetGameObject().SetActive(false);
    // The panel sits below the root of its template, so the parent is destroyed to take the whole
    // instance along; a panel without a parent destroys itself.
    rf::GameObject* root = GetGameObject().Parent();
    rf::Destroy(root ? root : &GetGameObject());
}

bool CustomLeaderboardPanel::AllowEditPlayerName() const {
    rf::Button* button = editNameButton_.Get();
    // Also false when Awake found no button.
    return button && button->GetGameObject().ActiveSelf();
}

void CustomLeaderboardPanel::SetAllowEditPlayerName(bool allow) {
    if (rf::Button* button = editNameButton_.Get()) button->GetGameObject().SetActive(allow);
}

}  // namespace ringfall
