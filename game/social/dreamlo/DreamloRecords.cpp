/*
 * Adapts dreamlo data to the engine's social interfaces. A leaderboard holds no scores of its own:
 * it refers to a board component and builds score objects from that board's current text whenever
 * it is asked. Loading goes through the platform instance, which also holds the loading flags and
 * the local player. Before a read is answered, the score queries therefore give none, zero or a
 * placeholder.
 */
#include "game/social/dreamlo/DreamloRecords.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/common/ShownText.h"
#include "game/social/TimeUtility.h"
#include "game/social/dreamlo/DreamloDate.h"
#include "game/social/dreamlo/DreamloLeaderBoard.h"
#include "game/social/dreamlo/DreamloSocialPlatform.h"

namespace ringfall {

std::string DreamloLocalUser::ShownName() const {
    return ShownText(playerName);
}

void DreamloLocalUser::Authenticate(rf::SocialDone callback) {
    if (callback) callback(true);
}

void DreamloLocalUser::Authenticate(rf::SocialDoneWithMessage callback) {
    if (callback) callback(true, std::string());
}

// Answers false by itself and does not go through the platform, whose own LoadFriends throws.
void DreamloLocalUser::LoadFriends(rf::SocialDone callback) {
    if (callback) callback(false);
}

// The date is parsed from the member, not the parameter, which has been moved from by then. This
// relies on entry_ being declared before date_, since members are initialized in declaration
// order.
DreamloSocialScore::DreamloSocialScore(std::string boardId, DreamloScoreEntry entry, int rank)
    : entry_(std::move(entry)),
      rank_(rank),
      date_(DreamloDate::Parse(entry_.dateString)),
      boardId_(std::move(boardId)) {}

void DreamloSocialScore::ReportScore(rf::SocialDone) {
    rf::Log::Warning(kReportHereText);
}

void DreamloSocialScore::SetValue(std::int64_t value) {
    // The unsigned steps make the cut to 32 bits explicit: 4294967301, which is 2^32 + 5, becomes
    // 5. The rank is not recomputed.
    entry_.score = std::int32_t(std::uint32_t(std::uint64_t(value)));
}

rf::SocialTime DreamloSocialScore::Date() const {
    return date_ ? TimeUtility::ToSystemTime(*date_) : rf::SocialTime{};
}

std::string DreamloSocialScore::FormattedValue() const {
    return rf::Log::Format(valueFormat, entry_.score);
}

DreamloSocialLeaderboard::DreamloSocialLeaderboard(DreamloLeaderBoard& board) : board_(board) {}

void DreamloSocialLeaderboard::LoadScores(rf::SocialDone callback) {
    DreamloSocialPlatform* platform = DreamloSocialPlatform::Instance();
    if (platform && board_) {
        platform->LoadScores(*this, std::move(callback));
        return;
    }
    if (callback) callback(false);
}

// Reports the platform's flag for this id, so a read started directly on the board component does
// not show here.
bool DreamloSocialLeaderboard::Loading() const {
    DreamloSocialPlatform* platform = DreamloSocialPlatform::Instance();
    auto id = Id();
    return platform && id && platform->IsLoading(*id);
}

std::optional<std::string> DreamloSocialLeaderboard::Id() const {
    if (!board_) return std::nullopt;
    return board_->PublicCode();
}

void DreamloSocialLeaderboard::SetId(const std::string& code) {
    // Keeps the present binding when it already matches, even if a later board carries the same
    // code.
    if (board_ && board_->PublicCode() == code) return;
    if (DreamloSocialPlatform* platform = DreamloSocialPlatform::Instance())
        for (DreamloLeaderBoard* b : platform->GetGameObject().GetComponents<DreamloLeaderBoard>())
            if (b->PublicCode() == code) board_ = b;
    if (!board_) rf::Log::Warning(kNotConfigText, code);
}

std::optional<std::vector<std::shared_ptr<DreamloSocialScore>>>
DreamloSocialLeaderboard::BuildScores() const {
    if (!board_) return std::nullopt;
    auto entries = board_->ToScoreArray();
    if (!entries) return std::nullopt;
    std::vector<std::shared_ptr<DreamloSocialScore>> scores;
    scores.reserve(entries->size());
    // The rank is the position in the service's answer plus one, so the first entry gets rank 1.
    // Each call makes new objects, and a SetValue on one does not reach the board.
    for (std::size_t i = 0; i < entries->size(); ++i)
        scores.push_back(std::make_shared<DreamloSocialScore>(
            board_->PublicCode(), std::move((*entries)[i]), int(i) + 1));
    return scores;
}

std::shared_ptr<rf::Score> DreamloSocialLeaderboard::LocalUserScore() const {
    DreamloSocialPlatform* platform = DreamloSocialPlatform::Instance();
    std::shared_ptr<DreamloLocalUser> user = platform ? platform->LocalPlayer() : nullptr;
    std::string id = user ? user->Id() : std::string();
    auto scores = BuildScores();
    int rank = kNoAnswerRank;
    if (scores) {
        rank = kNotListedRank;
        for (auto& s : *scores)
            if (s->Entry().playerName == id) return s;
    }
    DreamloScoreEntry placeholder;
    placeholder.playerName = id;
    placeholder.shortText = user ? user->UserName() : std::string();
    placeholder.dateString = DreamloDate::LongDate(rf::DateTime::Now());
    return std::make_shared<DreamloSocialScore>(board_ ? board_->PublicCode() : std::string(),
                                                std::move(placeholder), rank);
}

int DreamloSocialLeaderboard::MaxRange() const {
    if (!board_) return 0;
    auto entries = board_->ToScoreArray();
    return entries ? int(entries->size()) : 0;
}

std::optional<rf::ScoreList> DreamloSocialLeaderboard::Scores() const {
    auto scores = BuildScores();
    if (!scores) return std::nullopt;
    return rf::ScoreList(scores->begin(), scores->end());
}

std::string DreamloSocialLeaderboard::Title() const {
    return board_ ? board_->leaderboardName : std::string();
}

}  // namespace ringfall
