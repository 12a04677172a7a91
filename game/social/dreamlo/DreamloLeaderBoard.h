#pragma once
// The client of one dreamlo board: adds scores, reads the board, keeps the latest board text.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/net/NetSystem.h"
#include "game/social/dreamlo/DreamloBoardText.h"
#include "game/social/dreamlo/DreamloRateGuard.h"
#include "game/social/dreamlo/DreamloSettings.h"
#include "game/social/dreamlo/DreamloUrls.h"

namespace ringfall {

/// Where the board's latest read stands.
enum class DreamloReadState {
    Idle,      ///< no read made yet
    Loading,   ///< a read is under way
    Answered,  ///< the latest read was answered; its text is the board text
    Failed,    ///< the latest read failed (no connection, an error status, cancelled)
};

/// One board of the dreamlo service, as a component. Its codes and the service address come
/// from the board's settings (see DreamloSettings), named by the serialized `board` field.
/// Requests go out at once and answer on a later frame; a per-board rate guard refuses requests
/// that come too fast. Add answers are kept apart from the board text.
class DreamloLeaderBoard : public rf::Component {
public:
    using ScoreEntry = DreamloScoreEntry;
    /// Receives whether an add request was answered with a success status.
    using AddDone = std::function<void(bool ok)>;

    static constexpr const char* kSceneObjectName = "dreamloPrefab";
    static constexpr const char* kNoSceneObjectText = "Could not find dreamloPrefab in the scene.";

    /// Serialized: the name of the board in the settings.
    std::string board = "Default";
    /// Serialized: the board's title.
    std::string leaderboardName;

    DreamloLeaderBoard();

    /// Reads the board's settings.
    void Awake() override;
    /// Clears the board text on the first frame.
    void Start() override;

    /// Takes a board's address and codes (Awake reads them from the settings).
    void ApplySettings(DreamloBoardSettings settings);
    /// True when the address and both codes are set.
    bool IsConfigured() const { return settings_.Complete(); }
    /// The read code: the board's id in the game.
    const std::string& PublicCode() const { return settings_.publicCode; }
    /// The service address, ending in "/lb/".
    const std::string& ServiceBaseUrl() const { return settings_.serviceBaseUrl; }

    /// Adds a score (name and score; seconds; seconds and a short text). done, when given,
    /// runs once: false at once when refused or not configured, else with the answer.
    void AddScore(const std::string& playerName, std::int32_t totalScore, AddDone done = {});
    void AddScore(const std::string& playerName, std::int32_t totalScore, std::int32_t totalSeconds,
                  AddDone done = {});
    void AddScore(const std::string& playerName, std::int32_t totalScore, std::int32_t totalSeconds,
                  const std::string& shortText, AddDone done = {});
    /// Starts a read of the board (the board text is cleared); false when the rate guard
    /// refused it (the text is then unchanged) or the board is not configured.
    bool LoadScores();
    /// Starts a read of one player's entry, which becomes the board text as a read's does.
    bool LoadPlayerScore(const std::string& playerName);
    /// Stops a read under way; it ends as failed.
    void CancelRead();

    /// Where the latest read stands.
    DreamloReadState ReadState() const { return readState_; }
    /// The board text of the latest answered read ("" while a read is under way or failed).
    const std::string& ResponseText() const { return responseText_; }
    /// The body of the latest add answer.
    const std::string& AddResponseText() const { return addResponseText_; }

    /// The board text's non-empty lines; none while the text is empty.
    std::optional<std::vector<std::string>> ToStringArray() const;
    /// The board text's entries in the service's order; none without lines.
    std::optional<std::vector<ScoreEntry>> ToScoreArray() const;
    /// The entries by score, highest first (ties in no fixed order).
    std::vector<ScoreEntry> ToListHighToLow() const;
    /// The entries by score, lowest first.
    std::vector<ScoreEntry> ToListLowToHigh() const;

    /// The board on the active object named "dreamloPrefab"; nullptr (with an error line when
    /// there is no such object) otherwise.
    static DreamloLeaderBoard* GetSceneDreamloLeaderboard();

    /// The rate guard of this board.
    const DreamloRateGuard& RateGuard() const { return rateGuard_; }

private:
    void SendAdd(const DreamloAddArgs& args, AddDone done);
    bool StartRead(std::string url);

    DreamloBoardSettings settings_;
    std::string responseText_;
    std::string addResponseText_;
    DreamloRateGuard rateGuard_;
    DreamloReadState readState_ = DreamloReadState::Idle;
    rf::WebRequestHandle read_;
    std::uint64_t readSerial_ = 0;
};

}  // namespace ringfall
