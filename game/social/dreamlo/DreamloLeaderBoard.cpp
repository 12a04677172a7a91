/*
 * Sends the add and read requests of one board and keeps the latest answers in members. The
 * settings must be in place, through Awake or ApplySettings, before a request can go out. Adds and
 * reads first pass the same rate guard, then go through SendAdd or StartRead, whose reply lambdas
 * store the result. A read has no callback: callers poll ReadState until it leaves Loading, then
 * use the list methods, which parse the board text anew on each call.
 */
#include "game/social/dreamlo/DreamloLeaderBoard.h"

#include <algorithm>

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/scene/FieldTraits.h"
#include "game/social/dreamlo/DreamloUrls.h"

namespace ringfall {

RF_COMPONENT(DreamloLeaderBoard) {
    t.Field("board", &DreamloLeaderBoard::board);
    t.Field("leaderboardName", &DreamloLeaderBoard::leaderboardName);
}

namespace {

constexpr const char* kNotConfiguredText = "Dreamlo Board Not Configured:{0}";
// Names the kind of failure only: the address holds a code and is never logged.
constexpr const char* kRequestFailedText = "Dreamlo Request Failed:{0} {1} {2}";

void LogFailure(const char* what, const rf::WebResponse& r) {
    rf::Log::Warning(kRequestFailedText, what, rf::WebErrorName(r.error), r.status);
}

}  // namespace

// The guard measures from construction, so a first request within two seconds of it already counts
// as rapid.
DreamloLeaderBoard::DreamloLeaderBoard() : rateGuard_(rf::DateTime::Now()) {}

void DreamloLeaderBoard::Awake() {
    ApplySettings(DreamloSettings::Load(board, rf::DataFolder::Path()));
    if (!IsConfigured()) rf::Log::Warning(kNotConfiguredText, board);
}

void DreamloLeaderBoard::Start() {
    if (readState_ != DreamloReadState::Loading) responseText_.clear();
}

void DreamloLeaderBoard::ApplySettings(DreamloBoardSettings settings) {
    settings_ = std::move(settings);
}

void DreamloLeaderBoard::AddScore(const std::string& playerName, std::int32_t totalScore,
                                  AddDone done) {
    SendAdd({playerName, totalScore, std::nullopt, std::nullopt}, std::move(done));
}

void DreamloLeaderBoard::AddScore(const std::string& playerName, std::int32_t totalScore,
                                  std::int32_t totalSeconds, AddDone done) {
    SendAdd({playerName, totalScore, totalSeconds, std::nullopt}, std::move(done));
}

void DreamloLeaderBoard::AddScore(const std::string& playerName, std::int32_t totalScore,
                                  std::int32_t totalSeconds, const std::string& shortText,
                                  AddDone done) {
    SendAdd({playerName, totalScore, totalSeconds, shortText}, std::move(done));
}

void DreamloLeaderBoard::SendAdd(const DreamloAddArgs& args, AddDone done) {
    // The guard is asked first, so attempts on an unconfigured board are counted as well. With
    // adds or reads at 0.5, 1, 1.5 and 2 seconds after construction the count runs 1, 2, 3, 4 and
    // the fourth is refused.
    if (rateGuard_.Exceeded(rf::DateTime::Now()) || !IsConfigured()) {
        if (done) done(false);
        return;
    }
    std::string url = DreamloUrls::Add(settings_.serviceBaseUrl, settings_.privateCode, args);
    // The request handle is not kept, so unlike a read, an add is not cancelled by the next one.
    rf::Web::Send(
        rf::WebRequest::Get(std::move(url)),
        [this, done = std::move(done)](const rf::WebResponse& r) {
            addResponseText_ = r.Succeeded() ? r.Text() : std::string();
            if (!r.Succeeded()) LogFailure("add", r);
            // Runs after the answer text is stored, so done can already read AddResponseText.
            if (done) done(r.Succeeded());
        },
        rf::Ref<rf::Component>(this));
}

bool DreamloLeaderBoard::LoadScores() {
    // A refusal leaves before StartRead, so the state, the text and a read still under way stay as
    // they are.
    if (rateGuard_.Exceeded(rf::DateTime::Now())) return false;
    return StartRead(DreamloUrls::Read(settings_.serviceBaseUrl, settings_.publicCode));
}

bool DreamloLeaderBoard::LoadPlayerScore(const std::string& playerName) {
    if (rateGuard_.Exceeded(rf::DateTime::Now())) return false;
    return StartRead(
        DreamloUrls::ReadPlayer(settings_.serviceBaseUrl, settings_.publicCode, playerName));
}

bool DreamloLeaderBoard::StartRead(std::string url) {
    // A newer read replaces one still under way, so the text always belongs to the latest.
    read_.Cancel();
    responseText_.clear();
    if (!IsConfigured()) {
        readState_ = DreamloReadState::Failed;
        return false;
    }
    readState_ = DreamloReadState::Loading;
    // The lambda keeps its own copy of the serial. If read 1 is replaced by read 2, a late answer
    // to read 1 compares 1 with 2 and returns without touching the text or state of read 2.
    std::uint64_t serial = ++readSerial_;
    read_ = rf::Web::Send(
        rf::WebRequest::Get(std::move(url)),
        [this, serial](const rf::WebResponse& r) {
            if (serial != readSerial_) return;
            // An error status is a failed read: its body is no board.
            if (r.Succeeded()) {
                responseText_ = r.Text();
                readState_ = DreamloReadState::Answered;
            } else {
                responseText_.clear();
                readState_ = DreamloReadState::Failed;
                LogFailure("read", r);
            }
        },
        rf::Ref<rf::Component>(this));
    return true;
}

void DreamloLeaderBoard::CancelRead() {
    if (readState_ != DreamloReadState::Loading) return;
    // Raising the serial makes the reply lambda ignore an answer that still arrives, so the state
    // must be set to Failed here. The text needs no clearing, as StartRead emptied it.
    ++readSerial_;
    read_.Cancel();
    readState_ = DreamloReadState::Failed;
}

std::optional<std::vector<std::string>> DreamloLeaderBoard::ToStringArray() const {
    return DreamloBoardText::Lines(responseText_);
}

std::optional<std::vector<DreamloScoreEntry>> DreamloLeaderBoard::ToScoreArray() const {
    return DreamloBoardText::Entries(responseText_);
}

std::vector<DreamloScoreEntry> DreamloLeaderBoard::ToListHighToLow() const {
    std::vector<DreamloScoreEntry> list = ToScoreArray().value_or(std::vector<DreamloScoreEntry>{});
    // Sorts a fresh copy, so the service's order in the board text is kept: scores 50, 90, 70 come
    // out as 90, 70, 50. Without an answer the list is empty.
    std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.score > b.score; });
    return list;
}

std::vector<DreamloScoreEntry> DreamloLeaderBoard::ToListLowToHigh() const {
    std::vector<DreamloScoreEntry> list = ToScoreArray().value_or(std::vector<DreamloScoreEntry>{});
    std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.score < b.score; });
    return list;
}

DreamloLeaderBoard* DreamloLeaderBoard::GetSceneDreamloLeaderboard() {
    rf::GameObject* object = rf::GameObject::Find(kSceneObjectName);
    // The error line covers a missing object only; callers must check for null in either case.
    if (!object) {
        rf::Log::Error(kNoSceneObjectText);
        return nullptr;
    }
    return object->GetComponent<DreamloLeaderBoard>();
}

}  // namespace ringfall
