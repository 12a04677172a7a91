/*
 * Connects the game's boards to the engine's social system. Awake claims the single instance;
 * Start then indexes the boards on the same object by public code, which needs their settings
 * loaded, and prepares the local player. Scores travel out through ReportScore with the player id
 * as the entry's name, and come back through LoadScores, a routine that polls the board, and
 * ToRankEntries, which turns them into panel rows. The loading flags shared by these steps allow
 * one platform load per board at a time.
 */
#include "game/social/dreamlo/DreamloSocialPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/scene/Assets.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/core/scene/Scene.h"
#include "engine/platform/PlatformSystem.h"
#include "game/common/ProfilePrefs.h"
#include "game/common/ShownText.h"
#include "game/social/SocialPlatformCenter.h"
#include "game/social/TimeUtility.h"

namespace ringfall {

RF_COMPONENT(DreamloPlatformSetup) {}

RF_COMPONENT(DreamloSocialPlatform) {
    t.Field("subPlatformImageEntries", &DreamloSocialPlatform::subPlatformImageEntries);
}

void SubPlatformImageEntry::Describe(rf::RecordBuilder<SubPlatformImageEntry>& b) {
    b.Field("platform", &SubPlatformImageEntry::platform);
    b.Field("image", &SubPlatformImageEntry::image);
}

namespace {

constexpr const char* kGamePlayWord = "GamePlay";
constexpr const char* kDreamloWord = "Dreamlo";
constexpr const char* kNoPanelText = "Dreamlo Leaderboard Panel Not Available:{0}";
constexpr const char* kNameRefusedText = "Dreamlo Player Name Refused: nothing left to show";
constexpr const char* kUndatedText = "Dreamlo Score Dates Unreadable:{0} of {1}";

}  // namespace

std::string DreamloSocialPlatform::PlayerId() {
    return ProfilePrefs::GetString(kPlayerIdKey);
}

std::string DreamloSocialPlatform::PlayerName() {
    return ProfilePrefs::GetString(kPlayerNameKey);
}

void DreamloSocialPlatform::SetPlayerName(const std::string& name) {
    ProfilePrefs::SetString(kPlayerNameKey, name);
}

std::string DreamloSocialPlatform::PreferActiveSocialPlayerName() {
    // The default platform's user is a placeholder whose name ("Player") is nobody's.
    if (rf::PlatformSystem* platform = rf::PlatformSystem::TryGet();
        platform && !platform->Social().IsDefaultActive()) {
        // Another active platform's name is taken only when its user is signed in; otherwise the
        // stored name is used. TryGet lets this work without a platform system.
        std::shared_ptr<rf::LocalUser> user = platform->Social().Active().GetLocalUser();
        if (user && user->Authenticated()) return user->UserName();
    }
    return PlayerName();
}

// Matching is exact and case-sensitive; other words, the empty one included, give Default, whose
// icon serves as the general fallback.
SubPlatform DreamloSocialPlatform::ParsePlatform(std::string_view word) {
    if (word == "GameCenter") return SubPlatform::GameCenter;
    if (word == kGamePlayWord) return SubPlatform::GamePlay;
    if (word == kDreamloWord) return SubPlatform::Dreamlo;
    if (word == "Orlapp") return SubPlatform::GameOrlapp;
    return SubPlatform::Default;
}

void DreamloSocialPlatform::Awake() {
    if (Instance() && Instance() != this) {
        // The object may live on until its queued destruction takes place, so the flag keeps Start
        // from registering boards or creating a player for the duplicate.
        duplicate_ = true;
        rf::Destroy(&GetGameObject());
        return;
    }
    instance_ = this;
    rf::DontDestroyOnLoad(GetGameObject());
}

void DreamloSocialPlatform::Start() {
    if (duplicate_) return;
    for (DreamloLeaderBoard* board : GetGameObject().GetComponents<DreamloLeaderBoard>()) {
        // Boards sharing a public code collapse to the last one in the maps, while boardOrder_
        // keeps them all in component order.
        boardsById_[board->PublicCode()] = board;
        loadingById_[board->PublicCode()] = false;
        boardOrder_.emplace_back(board);
    }
    std::string word = kDreamloWord;
    // An id is made only when none is stored, since the entries on the boards are matched by it. A
    // device id "abc" gives "GamePlay_abc", and the name becomes "Player" followed by the current
    // Unix time.
    if (PlayerId().empty()) {
        std::string deviceId = rf::PlatformSystem::Get().Device().DeviceId();
        ProfilePrefs::SetString(kPlayerIdKey, rf::Log::Format("{0}_{1}", kGamePlayWord, deviceId));
        SetPlayerName(rf::Log::Format("Player{0}", std::int64_t(TimeUtility::UnixTimeNow())));
        rf::Log::Info(kPlayerNameLogText, PlayerName());
        word = kGamePlayWord;
    }
    localPlayer_ = std::make_shared<DreamloLocalUser>();
    localPlayer_->playerId = PlayerId();
    localPlayer_->playerName = PlayerName();
    if (const SubPlatformImageEntry* entry = GetPlatformEntry(ParsePlatform(word)))
        localPlayer_->image = entry->image;
}

// Disabling ends the waits with their routines; their boards may load again.
void DreamloSocialPlatform::OnDisable() {
    for (auto& [id, loading] : loadingById_) {
        if (!loading) continue;
        loading = false;
        // Cancelling moves the board out of Loading, and a late answer can then no longer fill its
        // text. Boards whose flag is not set are left alone, even if they are reading on their
        // own.
        if (DreamloLeaderBoard* board = FindBoard(id)) board->CancelRead();
    }
}

// Looks for an exact match first, then for the Default entry. The result is null when neither
// exists and points into the entry list, so it must not be kept across changes to that list.
const SubPlatformImageEntry* DreamloSocialPlatform::GetPlatformEntry(SubPlatform platform) const {
    for (const auto& e : subPlatformImageEntries)
        if (e.platform == platform) return &e;
    for (const auto& e : subPlatformImageEntries)
        if (e.platform == SubPlatform::Default) return &e;
    return nullptr;
}

void DreamloSocialPlatform::Activate() {
    rf::PlatformSystem::Get().Social().Activate(*this);
}

DreamloLeaderBoard* DreamloSocialPlatform::FindBoard(const std::string& id) const {
    auto it = boardsById_.find(id);
    return it == boardsById_.end() ? nullptr : it->second.Get();
}

bool DreamloSocialPlatform::IsLoading(const std::string& id) const {
    auto it = loadingById_.find(id);
    return it != loadingById_.end() && it->second;
}

void DreamloSocialPlatform::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                        rf::SocialDone callback) {
    DreamloLeaderBoard* board = FindBoard(leaderboardId);
    if (!board) {
        if (callback) callback(false);
        return;
    }
    // Boards hold 32-bit scores, so only the low 32 bits are sent: 2147483647 passes unchanged,
    // while 2147483648 turns into -2147483648.
    auto low32 = std::int32_t(std::uint32_t(std::uint64_t(score)));
    // The id goes into the name field and the shown name into the short text; ToRankEntries and
    // LocalUserScore read them back in the same roles. The seconds are always sent as 0.
    board->AddScore(PlayerId(), low32, 0, PreferActiveSocialPlayerName(),
                    [callback = std::move(callback)](bool ok) {
                        if (callback) callback(ok);
                    });
}

void DreamloSocialPlatform::LoadScores(const std::string& leaderboardId,
                                       rf::ScoresLoaded callback) {
    // Holds the callback by reference, so it may be used only before the callback is moved into
    // the routine below.
    auto none = [&callback] {
        if (callback) callback(std::nullopt);
    };
    if (leaderboardId.empty()) return none();
    DreamloLeaderBoard* board = FindBoard(leaderboardId);
    // A second load while one is waiting is answered at once with none rather than joined to the
    // first.
    if (!board || IsLoading(leaderboardId)) return none();
    // A refused read answers at once: the last board text is no fresh answer.
    if (!board->LoadScores()) return none();
    // Set only once the read has started, as a refused one has no routine to clear the flag. It
    // must also come before StartRoutine, so that a routine ending at once still leaves it false.
    loadingById_[leaderboardId] = true;
    StartRoutine(WaitForScores(board, leaderboardId, std::move(callback)));
}

// The parameters are taken by value because the coroutine outlives its caller's variables across
// frames. The wait ends when the board is gone, the read is answered or failed, or the time runs
// out.
rf::Routine DreamloSocialPlatform::WaitForScores(rf::Ref<DreamloLeaderBoard> board, std::string id,
                                                 rf::ScoresLoaded callback) {
    // Counted in unscaled frame time, checked once per frame.
    double left = kLoadWaitSeconds;
    while (board && board->ReadState() == DreamloReadState::Loading && left > 0) {
        left -= rf::Time::UnscaledDelta();
        co_await rf::NextFrame{};
    }
    // Cleared before the callback runs, so the callback may start the next load of the same board.
    loadingById_[id] = false;
    bool answered = board && board->ReadState() == DreamloReadState::Answered;
    // After a timeout this stops the read still under way; for a read that has already failed it
    // does nothing.
    if (board && !answered) board->CancelRead();
    if (!callback) co_return;
    if (!answered) {
        callback(std::nullopt);
        co_return;
    }
    // An empty board that answered is an empty ranking.
    rf::ScoreList scores;
    int undated = 0;
    if (auto entries = board->ToScoreArray()) {
        scores.reserve(entries->size());
        for (std::size_t i = 0; i < entries->size(); ++i) {
            auto score = std::make_shared<DreamloSocialScore>(board->PublicCode(),
                                                              std::move((*entries)[i]), int(i) + 1);
            // A row whose date does not read keeps its place; only its date is lost.
            undated += !score->LocalDate();
            scores.push_back(std::move(score));
        }
    }
    // One line sums up the whole answer instead of one per row, for example 3 of 100.
    if (undated > 0) rf::Log::Warning(kUndatedText, undated, scores.size());
    callback(std::move(scores));
}

void DreamloSocialPlatform::LoadScores(rf::Leaderboard& board, rf::SocialDone callback) {
    // Only the id is used; the leaderboard's range, scopes and user filter play no part. An
    // unbound board gives an empty id, which is answered with none and so with false. An empty
    // ranking still counts as success, because it holds a value.
    LoadScores(board.Id().value_or(std::string()),
               [callback = std::move(callback)](std::optional<rf::ScoreList> scores) {
                   if (callback) callback(scores.has_value());
               });
}

bool DreamloSocialPlatform::GetLoading(const rf::Leaderboard& board) {
    auto id = board.Id();
    return id && IsLoading(*id);
}

void DreamloSocialPlatform::Authenticate(rf::LocalUser&, rf::SocialDone callback) {
    if (callback) callback(true);
}

void DreamloSocialPlatform::Authenticate(rf::LocalUser&, rf::SocialDoneWithMessage callback) {
    if (callback) callback(true, std::string());
}

std::shared_ptr<rf::Leaderboard> DreamloSocialPlatform::CreateLeaderboard() {
    // The new leaderboard has no board yet; until SetId binds one, its LoadScores answers false.
    return std::make_shared<DreamloSocialLeaderboard>();
}

void DreamloSocialPlatform::ShowLeaderboardUI() {
    if (!boardOrder_.empty())
        if (DreamloLeaderBoard* first = boardOrder_.front().Get())
            ShowLeaderboardUI(first->PublicCode());
}

void DreamloSocialPlatform::ShowLeaderboardUI(const std::string& leaderboardId) {
    ShowDreamloLeaderboard(FindBoard(leaderboardId));
}

CustomLeaderboardPanel* DreamloSocialPlatform::ShowDreamloLeaderboard(DreamloLeaderBoard* board) {
    // A board about to be destroyed is refused like a missing one, so no panel opens for it.
    // Callers must expect null here and when the template or its panel component is not found.
    if (!board || board->GetGameObject().IsDestroyQueued()) return nullptr;
    auto panelTemplate = rf::Resources::Load<rf::Template>(panelResourcePath);
    if (!panelTemplate) {
        rf::Log::Error(kNoPanelText, panelResourcePath);
        return nullptr;
    }
    rf::GameObject& made = rf::Instantiate(panelTemplate->Root());
    auto* panel = made.GetComponentInChildren<CustomLeaderboardPanel>();
    if (!panel) {
        rf::Log::Error(kNoPanelText, panelResourcePath);
        // The instance is already in the scene at this point and would stay there without its
        // panel.
        rf::Destroy(&made);
        return nullptr;
    }
    // The panel's callbacks hold references instead of raw pointers, since the panel may outlive
    // this platform or the board. Once the platform is gone, a load is answered with failure and a
    // name change does nothing.
    rf::Ref<DreamloSocialPlatform> self(this);
    if (EditPlayerNamePanel* dialog = panel->editPlayerNamePanel.Get())
        dialog->onPlayerNameChanged = [self](const std::string& name) {
            if (DreamloSocialPlatform* platform = self.Get()) platform->OnPlayerNameEdited(name);
        };
    rf::Ref<DreamloLeaderBoard> boardRef(board);
    panel->loadEntriesAction = [self, boardRef](RankEntriesLoaded completion) {
        if (DreamloSocialPlatform* platform = self.Get())
            platform->LoadRankEntries(boardRef, std::move(completion));
        else if (completion)
            completion(false, {}, nullptr);
    };
    // The player passed here is the shared object that OnPlayerNameEdited renames. The load action
    // must be set before StartLoadRanking.
    panel->SetLeaderboard(std::make_shared<DreamloSocialLeaderboard>(*board), localPlayer_);
    panel->StartLoadRanking();
    return panel;
}

void DreamloSocialPlatform::LoadRankEntries(const rf::Ref<DreamloLeaderBoard>& board,
                                            RankEntriesLoaded completion) {
    if (!board) {
        if (completion) completion(false, {}, nullptr);
        return;
    }
    rf::Ref<DreamloSocialPlatform> self(this);
    LoadScores(board->PublicCode(),
               [self, completion = std::move(completion)](std::optional<rf::ScoreList> scores) {
                   // The answer may come many frames later, so the platform is looked up again
                   // before its method is called.
                   if (DreamloSocialPlatform* platform = self.Get())
                       platform->ToRankEntries(scores, completion);
                   else if (completion)
                       completion(false, {}, nullptr);
               });
}

void DreamloSocialPlatform::ToRankEntries(const std::optional<rf::ScoreList>& scores,
                                          const RankEntriesLoaded& completion) const {
    if (!completion) return;
    // No value means the load failed. An empty list goes on and completes with true and no rows.
    if (!scores) {
        completion(false, {}, nullptr);
        return;
    }
    const std::string selfId = PlayerId();
    const std::string selfName = PlayerName();
    LeaderboardRankEntries rows;
    rows.reserve(scores->size());
    std::shared_ptr<LeaderboardRankEntry> own;
    for (const auto& score : *scores) {
        auto* dreamlo = dynamic_cast<const DreamloSocialScore*>(score.get());
        // A score of another kind contributes only its user id, and a null one leaves the entry at
        // its defaults; both still take a row, so the rows match the list one to one.
        DreamloScoreEntry entry = dreamlo ? dreamlo->Entry() : DreamloScoreEntry{};
        if (!dreamlo && score) entry.playerName = score->UserId();
        const std::string& id = entry.playerName;
        // The part before the first underscore selects the icon: "GameCenter_12_3" gives
        // "GameCenter". Without an underscore find returns npos and the whole id is taken.
        std::string word = id.substr(0, id.find('_'));
        // The empty check keeps entries without a name from being marked as the player's own while
        // no id is stored.
        bool self = !selfId.empty() && id == selfId;
        auto user = std::make_shared<DreamloLocalUser>();
        user->playerId = id;
        // The own row shows the stored name, so a rename appears there even though the board still
        // carries the short text of the last report.
        user->playerName = self ? selfName : entry.shortText;
        if (const SubPlatformImageEntry* icon = GetPlatformEntry(ParsePlatform(word)))
            user->image = icon->image;
        auto row = std::make_shared<LeaderboardRankEntry>();
        row->player = std::move(user);
        row->playerScore = score;
        row->isSelfRecord = self;
        if (self) own = row;  // the last one wins
        rows.push_back(std::move(row));
    }
    completion(true, std::move(rows), std::move(own));
}

bool DreamloSocialPlatform::OnPlayerNameEdited(const std::string& name) {
    if (name.empty()) return false;
    // An empty input is dropped silently above, while a name that cleaning reduces to nothing is
    // refused with a warning; in both cases the old name stays.
    std::string clean = CleanName(name);
    if (clean.empty()) {
        rf::Log::Warning(kNameRefusedText);
        return false;
    }
    SetPlayerName(clean);
    // The stored name and the live player are changed together. No score is sent, so other players
    // see the new name only after the next report.
    if (localPlayer_) localPlayer_->playerName = clean;
    return true;
}

// This and the following social calls have no dreamlo counterpart. They throw instead of answering
// their callbacks, so a caller has to catch the exception.
void DreamloSocialPlatform::ShowAchievementsUI() {
    throw rf::SocialNotImplemented();
}
void DreamloSocialPlatform::LoadFriends(rf::LocalUser&, rf::SocialDone) {
    throw rf::SocialNotImplemented();
}
void DreamloSocialPlatform::LoadAchievements(std::function<void(rf::AchievementList)>) {
    throw rf::SocialNotImplemented();
}
std::shared_ptr<rf::Achievement> DreamloSocialPlatform::CreateAchievement() {
    throw rf::SocialNotImplemented();
}
void DreamloSocialPlatform::ReportProgress(const std::string&, double, rf::SocialDone) {
    throw rf::SocialNotImplemented();
}
void DreamloSocialPlatform::LoadUsers(const std::vector<std::string>&,
                                      std::function<void(rf::UserProfiles)>) {
    throw rf::SocialNotImplemented();
}
void DreamloSocialPlatform::LoadAchievementDescriptions(
    std::function<void(rf::AchievementDescriptionList)>) {
    throw rf::SocialNotImplemented();
}

void DreamloPlatformSetup::Setup(SocialPlatformCenter& center) {
    // The action looks up the instance on each call and captures nothing, so it stays valid if the
    // platform is destroyed; it then does nothing.
    center.SetShowLeaderboardWithIdAction([](const std::string& id) {
        if (DreamloSocialPlatform* platform = DreamloSocialPlatform::Instance())
            platform->ShowLeaderboardUI(id);
    });
    // Takes effect only if the platform has already claimed its instance in Awake; otherwise the
    // active social platform is left as it is.
    if (DreamloSocialPlatform* platform = DreamloSocialPlatform::Instance()) platform->Activate();
}

void DreamloPlatformSetup::Start() {
    // The instance is asked for again after Init, and the setup is skipped if there is still none.
    if (!SocialPlatformCenter::Instance()) SocialPlatformCenter::Init();
    if (SocialPlatformCenter* center = SocialPlatformCenter::Instance()) Setup(*center);
}

}  // namespace ringfall
