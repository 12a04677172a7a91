/*
 * Carries messages between the game and the web page that hosts it. Outbound calls go through one
 * helper that looks up the platform and calls a page function by name. Inbound answers go through
 * one template that parses JSON into a record and raises an event kept per run of the engine. An
 * answer is not stored, so a receiver has to be subscribed before it arrives. What goes wrong
 * while an answer is handled is sent to the page console as text.
 */
#include "game/social/portal/GameZelmoBridge.h"

#include <exception>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/platform/PlatformSystem.h"
#include "game/common/RunState.h"

namespace ringfall {

RF_COMPONENT(GameZelmoBridge) {
    t.Method("FromH5Message", &GameZelmoBridge::FromH5Message);
    t.Method("FromH5GetRankCallback", &GameZelmoBridge::FromH5GetRankCallback);
    t.Method("FromH5ReportScoreCallback", &GameZelmoBridge::FromH5ReportScoreCallback);
}

namespace {

// The class-level events, fresh for every run of the engine.
struct BridgeState {
    GameZelmoBridge::GetRankEvent getRank;
    GameZelmoBridge::ReportScoreEvent reportScore;
};

void CallPage(const char* function, std::vector<rf::PageArg> args = {}) {
    rf::PlatformSystem* platform = rf::PlatformSystem::TryGet();
    if (!platform) {
        rf::Log::Warning("GameZelmoBridge: no platform for the page call {0}", function);
        return;
    }
    platform->Page().Call(function, std::move(args));
}

constexpr const char* kNullAnswerText = "$: the answer is null, not a record";

void ConsoleLog(std::string text) {
    CallPage(GameZelmoBridge::kPageConsoleLog, {rf::PageArg(std::move(text))});
}

// Steps 1 to 5 of an answer: no subscriber, read, raise, and every failure to the page console.
template <class Record, class Event>
void HandleAnswer(Event& event, const std::string& text, const char* noSubscriberText) {
    // Empty counts live receivers only, so entries whose objects are gone also lead here, and the
    // text is then not parsed at all.
    if (event.Empty()) {
        ConsoleLog(noSubscriberText);
        return;
    }
    // Covers the handlers as well as the parsing: Raise lets a handler's exception through, so it
    // ends here and later subscribers do not get this answer.
    try {
        bool ok = false;
        std::optional<Record> result;
        // An empty text is not an error: subscribers are still raised, with false and nullptr.
        if (!text.empty()) {
            result = JsonHelper::Deserialize<Record>(text);
            // The JSON null gives no record: a failure, reported like an unreadable answer.
            if (!result) throw rf::JsonError(kNullAnswerText);
            // A readable answer with another code still reaches the subscribers with its record,
            // only with ok false.
            ok = result->code == GameZelmoBridge::kSuccessCode;
        }
        // The pointer refers to the local record, which ends with this call; a handler that wants
        // to keep the data must copy it.
        event.Raise(ok, result ? &*result : nullptr);
    } catch (const std::exception& e) {
        ConsoleLog(e.what());
    } catch (...) {
        ConsoleLog("unknown failure");
    }
}

}  // namespace

void GameZelmoBridge::RankInfo::DescribeJson(JsonFields<RankInfo>& f) {
    f.Field("rank", &RankInfo::rank).Field("score", &RankInfo::score);
}

void GameZelmoBridge::GetRankResult::DescribeJson(JsonFields<GetRankResult>& f) {
    // The code and message members are declared in the base, so their addresses are pointers to
    // members of GameZelmoJsonParam; their value types are therefore spelled out, unlike that of
    // data.
    f.Field<std::int32_t>("code", &GetRankResult::code);
    f.Field<std::optional<std::string>>("message", &GetRankResult::message);
    f.Field("data", &GetRankResult::data);
}

void GameZelmoBridge::ReportScoreResult::DescribeJson(JsonFields<ReportScoreResult>& f) {
    f.Field<std::int32_t>("code", &ReportScoreResult::code);
    f.Field<std::optional<std::string>>("message", &ReportScoreResult::message);
    f.Field("data", &ReportScoreResult::data);
}

GameZelmoBridge::GetRankEvent& GameZelmoBridge::getRankingCallback() {
    return RunState::Of<BridgeState>().getRank;
}

GameZelmoBridge::ReportScoreEvent& GameZelmoBridge::reportScoreCallback() {
    return RunState::Of<BridgeState>().reportScore;
}

void GameZelmoBridge::GetRank() {
    CallPage(kPageGetRank);
}

void GameZelmoBridge::MoreGame() {
    CallPage(kPageMoreGame);
}

std::int32_t GameZelmoBridge::CutScore(std::int64_t score) {
    // Going through the unsigned type drops the high 32 bits: 4294967301 (2^32 + 5) becomes 5, and
    // 3000000000 becomes -1294967296.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(score));
}

void GameZelmoBridge::ReportZelmoScore(std::int32_t, std::int64_t score) {
    // The cut comes before the widening back to 64 bits, so the argument always lies in the signed
    // 32-bit range.
    CallPage(kPageReportScore, {rf::PageArg(static_cast<std::int64_t>(CutScore(score)))});
}

void GameZelmoBridge::HandleGetRankAnswer(const std::string& text) {
    HandleAnswer<GetRankResult>(getRankingCallback(), text, kNoRankSubscriberText);
}

void GameZelmoBridge::HandleReportScoreAnswer(const std::string& text) {
    HandleAnswer<ReportScoreResult>(reportScoreCallback(), text, kNoReportSubscriberText);
}

void GameZelmoBridge::FromH5Message(std::string text) {
    rf::Log::Info(kFromPageLogText, text);
}

void GameZelmoBridge::FromH5GetRankCallback(std::string text) {
    HandleGetRankAnswer(text);
}

void GameZelmoBridge::FromH5ReportScoreCallback(std::string text) {
    HandleReportScoreAnswer(text);
}

void GameZelmoBridge::Awake() {
    rf::Destroy(&GetGameObject());
}

void GameZelmoBridge::Start() {
    CallPage(kPageGreeting, {rf::PageArg(std::string(kGreetingText))});
}

}  // namespace ringfall
