#pragma once
// The one place that talks to the web game portal's hosting page: outbound page calls, and the
// page's answers read into small records and raised as class-level events.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/common/JsonHelper.h"
#include "game/social/portal/ZelmoEvent.h"

namespace ringfall {

/// The portal's page bridge. All its state is class-level (kept per run of the engine); the
/// component only carries the page's inbound calls, and removes its object when created.
class GameZelmoBridge : public rf::Component {
public:
    /// The answer code that means success.
    static constexpr std::int32_t kSuccessCode = 10000;
    /// Sent with "FromKilnarMessage" on the first frame.
    static constexpr const char* kGreetingText = "Hello H5, I am Kilnar!";
    /// Prefix of the log line of a page message.
    static constexpr const char* kFromPageLogText = "From H5:{0}";
    /// Sent to the page console when a rank answer finds no subscriber.
    static constexpr const char* kNoRankSubscriberText = "null get rank callback";
    /// Sent to the page console when a report answer finds no subscriber.
    static constexpr const char* kNoReportSubscriberText = "null report score callback";

    /// Page script functions the bridge calls.
    static constexpr const char* kPageGreeting = "FromKilnarMessage";
    static constexpr const char* kPageGetRank = "getRank";
    static constexpr const char* kPageMoreGame = "moreGame";
    static constexpr const char* kPageReportScore = "reportScore";
    static constexpr const char* kPageConsoleLog = "console.log";

    /// One ranking entry of an answer.
    struct RankInfo {
        std::int32_t rank = 0;
        std::int64_t score = 0;
        static void DescribeJson(JsonFields<RankInfo>& f);
    };
    /// What every answer carries.
    struct GameZelmoJsonParam {
        std::int32_t code = 0;
        std::optional<std::string> message;
    };
    /// The answer to "getRank": the ranking entries, none when the page sent none; an entry
    /// the page sent as null stays in its place as none.
    struct GetRankResult : GameZelmoJsonParam {
        std::optional<std::vector<std::optional<RankInfo>>> data;
        static void DescribeJson(JsonFields<GetRankResult>& f);
    };
    /// The answer to "reportScore": the player's entry, none when the page sent none.
    struct ReportScoreResult : GameZelmoJsonParam {
        std::optional<RankInfo> data;
        static void DescribeJson(JsonFields<ReportScoreResult>& f);
    };

    /// Receives (ok, the record read or nullptr) of a rank answer.
    using GetRankEvent = ZelmoEvent<bool, const GetRankResult*>;
    /// Receives (ok, the record read or nullptr) of a report answer.
    using ReportScoreEvent = ZelmoEvent<bool, const ReportScoreResult*>;

    /// Raised with the answer to "getRank".
    static GetRankEvent& getRankingCallback();
    /// Raised with the answer to "reportScore".
    static ReportScoreEvent& reportScoreCallback();

    /// Asks the page for the ranking; the answer comes through getRankingCallback.
    static void GetRank();
    /// Asks the page to show more games; nothing answers.
    static void MoreGame();
    /// Reports a score, cut to its low 32 bits as a signed integer; the first argument is not
    /// used. The answer comes through reportScoreCallback.
    static void ReportZelmoScore(std::int32_t unused, std::int64_t score);
    /// The score as the page receives it: its low 32 bits, two's complement.
    static std::int32_t CutScore(std::int64_t score);

    /// Handles a rank answer text (what the page's call of FromH5GetRankCallback does).
    static void HandleGetRankAnswer(const std::string& text);
    /// Handles a report answer text (what the page's call of FromH5ReportScoreCallback does).
    static void HandleReportScoreAnswer(const std::string& text);

    /// Inbound: logs "From H5:" and the text.
    void FromH5Message(std::string text);
    /// Inbound: the answer to "getRank".
    void FromH5GetRankCallback(std::string text);
    /// Inbound: the answer to "reportScore".
    void FromH5ReportScoreCallback(std::string text);

    /// Removes its object: this build takes no answers from the page.
    void Awake() override;
    /// Greets the page once.
    void Start() override;
};

}  // namespace ringfall
